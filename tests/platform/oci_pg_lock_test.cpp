// The repository's lock on a server: a load that finds it held waits, then
// names the holder and the statement that ends it, and never ends it
// itself, whatever the holder does; a load that stalls ends its own
// session, so that the lock it held is free, or says how to end it.
#include "oci_pg_client.h"
#include "pg_proxy.h"
#include "run_program.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kBin = NDL_BIN_DIR, kExamples = NDL_EXAMPLES;
const char kRow1[] = "INSERT INTO networks VALUES (1, 'N1', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";
const char kRow2[] = "INSERT INTO networks VALUES (2, 'N2', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";

std::string env(const char *name) { return std::getenv(name) ? std::getenv(name) : ""; }
int server_port() { return std::atoi(env("PGPORT").c_str()); }

// The same database through 127.0.0.1:PORT, as WHO (the test account by
// default).
std::string over_tcp(const std::string &repo, int port, const std::string &who = "",
                     const std::string &secret = "") {
    return "postgresql://" + (who.empty() ? env("NDL_TEST_PG_USER") : who) + ":" +
           (who.empty() ? env("NDL_TEST_PG_PASSWORD") : secret) + "@127.0.0.1:" + std::to_string(port) + "/" +
           pg_server_detail::dbname_of(repo);
}

// A load of the sample network into REPO through extproc.
std::vector<std::string> parse_args(const std::string &repo) {
    return {"--repository", repo, "parse", "--dir", kExamples, "--files", "network.ndl"};
}

// The session holding REPO's lock: its process and its transaction's
// virtual id, or empty ones.
struct Holding {
    std::string pid, vxid;
};
Holding holding(const std::string &repo) {
    auto rows = pg_query_rows(repo, "SELECT pid || ' ' || virtualtransaction FROM pg_locks WHERE locktype = "
                                    "'advisory' AND granted AND database = (SELECT oid FROM pg_database WHERE "
                                    "datname = current_database())");
    if (rows.size() != 1) return {};
    return {rows[0].substr(0, rows[0].find(' ')), rows[0].substr(rows[0].find(' ') + 1)};
}
Holding held_within(const std::string &repo, std::chrono::milliseconds limit) {
    Holding h;
    for (auto until = Clock::now() + limit; (h = holding(repo)).pid.empty() && Clock::now() < until;)
        std::this_thread::sleep_for(10ms);
    return h;
}
bool alive(const std::string &repo, const std::string &pid) {
    return pg_query_rows(repo, "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid).at(0) == "1";
}
// Whether process PID has gone within a few seconds.
bool gone_within(const std::string &repo, const std::string &pid) {
    for (auto until = Clock::now() + 3s; alive(repo, pid) && Clock::now() < until;) std::this_thread::sleep_for(20ms);
    return !alive(repo, pid);
}
// What SAID holds between HEAD and TAIL (its end when TAIL is empty), or
// "<none>".
std::string between(const std::string &said, const std::string &head, const std::string &tail = "") {
    size_t at = said.find(head), to = at == std::string::npos ? at : said.find(tail, at + head.size());
    if (to == std::string::npos) return "<none>";
    return said.substr(at + head.size(), tail.empty() ? std::string::npos : to - at - head.size());
}
// What a refusal gives as the statement that ends the holder.
std::string ending(const Holding &h) {
    return "SELECT pg_terminate_backend(pid) FROM pg_locks WHERE pid = " + h.pid + " AND virtualxid = '" + h.vxid +
           "'";
}

// A session of the layer, logged on with this busy timeout.
std::unique_ptr<Logon> waiting_logon(const std::string &repo, const char *busy_ms) {
    setenv("NDL_BUSY_TIMEOUT_MS", busy_ms, 1);
    auto l = pg_logon(repo);
    unsetenv("NDL_BUSY_TIMEOUT_MS");
    return l;
}

// Whatever the holder does while a load waits, it is never ended: one idle
// in its transaction past the wait, one that resumes just before its end,
// one inside a statement longer than the wait, and one that commits during
// it (the waiter then takes the lock). A superuser's session, told so.
TEST_F(PgTest, AHolderIsNamedAndNeverEndedWhateverItDoes) {
    made();
    struct Case {
        const char *what;
        std::function<void(Logon &)> meanwhile;  // run by the holder as the load begins its 600 ms wait
        const char *said;                        // in the refusal; null: the waiter takes the lock
    } cases[] = {
        {"idle", [](Logon &) {}, ", idle in its transaction for "},
        {"resumes", [](Logon &a) {
             std::this_thread::sleep_for(500ms);
             EXPECT_EQ(a.value("SELECT count(*) FROM networks"), "1");
         }, ", idle in its transaction for 0 s"},
        // A row after the first of its table goes by COPY: the server waits
        // for the load inside it.
        {"copies", [](Logon &a) { EXPECT_EQ(a.exec(kRow2), OCI_SUCCESS) << a.error(); },
         ", waiting now for its client inside it"},
        {"sleeps", [](Logon &a) {
             EXPECT_EQ(a.value("SELECT 'slept' || pg_sleep(1.2)::text"), "slept");
             EXPECT_EQ(a.exec(kRow2), OCI_SUCCESS) << a.error();
         }, ", waiting now on Timeout:PgSleep"},
        {"commits", [](Logon &a) {
             std::this_thread::sleep_for(300ms);
             EXPECT_EQ(a.end(), OCI_SUCCESS) << a.error();
         }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pg_run_sql(repo, "DELETE FROM networks");
        auto a = pg_logon(repo);
        ASSERT_EQ(a->exec(kRow1), OCI_SUCCESS) << a->error();
        Holding h = holding(repo);
        ASSERT_FALSE(h.pid.empty());
        auto b = waiting_logon(repo, "600");
        ASSERT_EQ(b->begin_status, OCI_SUCCESS) << b->begin_error;
        std::thread holder([&] { c.meanwhile(*a); });
        if (std::string(c.what) != "resumes") std::this_thread::sleep_for(100ms);
        sword got = b->exec("DELETE networks WHERE networkid = 0");
        std::string said = b->error();
        holder.join();
        if (!c.said) {
            EXPECT_EQ(got, OCI_SUCCESS) << said;
            EXPECT_EQ(b->end(), OCI_SUCCESS) << b->error();
            EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
            continue;
        }
        EXPECT_EQ(got, OCI_ERROR);
        EXPECT_NE(said.find("is locked by another session; gave up after waiting 600 ms: held by the server process " +
                            h.pid + " (user " + env("NDL_TEST_PG_USER") + ", from the local socket, \"oci_pg_test "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("; only a superuser may end it: " + ending(h)), std::string::npos) << said;
        EXPECT_EQ(b->end(), OCI_SUCCESS);
        EXPECT_TRUE(alive(repo, h.pid));
        EXPECT_EQ(a->end(), OCI_SUCCESS) << a->error();
        EXPECT_EQ(one("SELECT count(*) FROM networks"), std::string(c.what) == "idle" || std::string(c.what) == "resumes" ? "1" : "2");
    }
}

// A plain role's holder may be ended by its role too, and the statement
// given holds only while the transaction named lasts: once the holder has
// committed and taken the lock again, it ends nothing.
TEST_F(PgTest, WhoMayEndAPlainRolesHolderAndOnlyItsTransaction) {
    made();
    const std::string plain = "ndl_plain_" + std::to_string(getpid());
    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE ROLE " + plain + " LOGIN PASSWORD 'plain'");
    PGconn *c = pg_server_detail::connect(over_tcp(repo, server_port(), plain, "plain"));
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    auto take = [&] {
        PQclear(PQexec(c, "BEGIN; SELECT pg_advisory_xact_lock(hashtext('ndl repository public'))"));
        return holding(repo);
    };
    Holding first = take();
    ASSERT_FALSE(first.pid.empty());
    auto b = waiting_logon(repo, "0");
    EXPECT_EQ(b->exec(kRow1), OCI_ERROR);
    EXPECT_NE(b->error().find("held by the server process " + first.pid + " (user " + plain + ", from 127.0.0.1:"),
              std::string::npos)
        << b->error();
    EXPECT_NE(b->error().find("; a superuser, a member of pg_signal_backend or of the role " + plain +
                              " may end it: " + ending(first)),
              std::string::npos)
        << b->error();
    EXPECT_EQ(b->end(), OCI_SUCCESS);
    PQclear(PQexec(c, "COMMIT"));
    Holding second = take();
    ASSERT_EQ(second.pid, first.pid);
    ASSERT_NE(second.vxid, first.vxid);
    EXPECT_TRUE(pg_query_rows(repo, ending(first)).empty());
    EXPECT_TRUE(alive(repo, first.pid));
    // Its own role ends it.
    EXPECT_EQ(pg_query_rows(over_tcp(repo, server_port(), plain, "plain"), ending(second)),
              std::vector<std::string>{"t"});
    EXPECT_TRUE(gone_within(repo, first.pid));
    auto d = waiting_logon(repo, "0");
    EXPECT_EQ(d->exec(kRow1), OCI_SUCCESS) << d->error();
    EXPECT_EQ(d->end(), OCI_SUCCESS) << d->error();
    PQfinish(c);
    pg_server_detail::forget(pg_server_detail::dbname_of(repo));
    pg_run_sql(pg_server_detail::uri_for("postgres"), "DROP ROLE " + plain);
}

// A holder that took the lock outside any transaction (an administrator's
// pg_advisory_lock, left idle) is said to hold it so, and the statement
// given is bound to its session: run as printed, by a superuser, it frees
// the lock. A role not shown the holder's start is given one bound to the
// holder's keeping the lock.
TEST_F(PgTest, AHolderOutsideAnyTransactionIsEndedByTheStatementGiven) {
    made();
    const std::string plain = "ndl_viewer_" + std::to_string(getpid());
    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE ROLE " + plain + " LOGIN PASSWORD 'plain'");
    pg_run_sql(repo, "GRANT SELECT ON ndl_layout TO " + plain);
    for (bool start_shown : {true, false}) {
        SCOPED_TRACE(start_shown);
        PGconn *c = pg_server_detail::connect(repo);
        PQclear(PQexec(c, "SELECT pg_advisory_lock(hashtext('ndl repository public'))"));
        Holding h = holding(repo);
        ASSERT_FALSE(h.pid.empty());
        auto b = waiting_logon(start_shown ? repo : over_tcp(repo, server_port(), plain, "plain"), "0");
        EXPECT_EQ(b->exec(kRow1), OCI_ERROR);
        std::string said = b->error();
        EXPECT_NE(said.find("held by the server process " + h.pid + " (user " + env("NDL_TEST_PG_USER")),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(start_shown ? "), outside any transaction, idle since "
                                        : "), outside any transaction, its state not shown to this role; "),
                  std::string::npos)
            << said;
        std::string end = between(said, "; only a superuser may end it: ");
        EXPECT_EQ(end.rfind("SELECT pg_terminate_backend(pid) FROM " +
                                (start_shown ? "pg_stat_activity WHERE pid = " + h.pid + " AND backend_start = '"
                                             : "pg_locks WHERE pid = " + h.pid + " AND locktype = 'advisory'"),
                            0),
                  0u)
            << said;
        EXPECT_EQ(b->end(), OCI_SUCCESS);
        EXPECT_EQ(pg_query_rows(repo, end), std::vector<std::string>{"t"});
        EXPECT_TRUE(gone_within(repo, h.pid));
        PQfinish(c);
        auto d = waiting_logon(repo, "0");
        EXPECT_EQ(d->exec("DELETE networks WHERE networkid = 0"), OCI_SUCCESS) << d->error();
        EXPECT_EQ(d->end(), OCI_SUCCESS) << d->error();
    }
    pg_run_sql(repo, "DROP OWNED BY " + plain);
    pg_run_sql(pg_server_detail::uri_for("postgres"), "DROP ROLE " + plain);
}

// A load whose COPY streams slowly (a throttled network) holds the lock
// for seconds; a load beside it is refused naming it, and it is never
// ended: it commits.
TEST_F(PgTest, ASlowLoadBesideAWaitingOneIsNeverEnded) {
    made();
    SilentProxy slow(server_port(), 0, SilentProxy::At::Never, false, 512);
    ASSERT_GT(slow.port, 0);
    auto p = start_program(kBin + "/extproc", parse_args(over_tcp(repo, slow.port)), {});
    ASSERT_GT(p->pid, 0);
    Holding h = held_within(repo, 20s);
    ASSERT_FALSE(h.pid.empty()) << "the slow load never took the lock";
    ProgramRun waiter = run_program(kBin + "/extproc", parse_args(repo), Stdout::Captured,
                                    {"NDL_BUSY_TIMEOUT_MS=500"});
    EXPECT_EQ(waiter.status, 2) << waiter.out << waiter.err;
    EXPECT_NE(waiter.out.find("gave up after waiting 500 ms: held by the server process " + h.pid + " ("),
              std::string::npos)
        << waiter.out;
    EXPECT_TRUE(p->running()) << "the slow load had ended before the other gave up: throttle it more";
    ProgramRun holder = p->finish();
    EXPECT_EQ(holder.status, 0) << holder.out << holder.err;
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
}

// The refusal reaches the log whole through every form of load, however
// long the repository's name and the holder's program: what it drops first
// is what tells least. The statement that ends the holder stays whole.
TEST_F(PgTest, TheRefusalReachesEveryLogWhole) {
    const std::string user = env("NDL_TEST_PG_USER"), password = env("NDL_TEST_PG_PASSWORD");
    const std::string padding(60, 'p');
    for (const char *form : {"parse", "call", "cfgload"}) {
        SCOPED_TRACE(form);
        bool cfgload = std::string(form) == "cfgload";
        std::string db = cfgload ? pg_fresh_database("refusal_cfgload") : repo;
        {
            auto l = pg_logon(db, cfgload ? OCIX_LAYOUT_UNVERSIONED : OCIX_LAYOUT_VERSIONED);
            ASSERT_EQ(l->exec("DELETE networks WHERE networkid = 0"), OCI_SUCCESS) << l->error();
            ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
        }
        PGconn *c = pg_server_detail::connect(db);
        PQclear(PQexec(c, ("SET application_name = '" + padding + "'; BEGIN; "
                           "SELECT pg_advisory_xact_lock(hashtext('ndl repository public'))").c_str()));
        Holding h = holding(db);
        ASSERT_FALSE(h.pid.empty());
        std::string name = pg_server_detail::dbname_of(db);
        ProgramRun r;
        const std::vector<std::string> vars{"NDL_BUSY_TIMEOUT_MS=100"};
        if (cfgload) {
            r = run_program(kBin + "/cfgload",
                            {kExamples + "/network.ndl",
                             user + "/" + password + "/pg:dbname=" + name + " application_name=" + padding},
                            Stdout::Captured, vars);
        } else {
            std::string long_name = over_tcp(db, server_port()) + "?application_name=" + padding;
            std::vector<std::string> args{"--repository", long_name};
            if (std::string(form) == "parse")
                args.insert(args.end(), {"parse", "--dir", kExamples, "--files", "network.ndl"});
            else
                args.insert(args.end(), {"call", "cfgproc", "NDL_parsefile", kExamples, "network.ndl", ""});
            r = run_program(kBin + "/extproc", args, Stdout::Captured, vars);
        }
        EXPECT_NE(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("is locked by another session; gave up after waiting 100 ms: held by the server "
                             "process " + h.pid + " (user " + user),
                  std::string::npos)
            << r.out << r.err;
        EXPECT_NE(r.out.find("only a superuser may end it: " + ending(h)), std::string::npos) << r.out << r.err;
        EXPECT_TRUE(alive(db, h.pid));
        PQfinish(c);
        if (cfgload) pg_drop_database(db);
    }
}

// A load through PROXY under NAME that stalls there (short timeouts keep it
// to seconds: the busy timeout 500 ms, the silence allowed beyond it
// 1.5 s): the session that held the lock, what the load said, and how long
// it took to say it once stalled.
struct Stalled {
    Holding h;
    ProgramRun run;
    std::string said;
    Clock::duration took{};
};
Stalled stalled_load(SilentProxy &proxy, const std::string &name, const std::string &repo) {
    Stalled s;
    auto p = start_program(kBin + "/extproc", parse_args(name),
                           {"NDL_BUSY_TIMEOUT_MS=500", "NDL_OCI_QUIET_MARGIN_MS=1500"});
    EXPECT_GT(p->pid, 0);
    for (auto until = Clock::now() + 20s; !proxy.silent && Clock::now() < until;) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(proxy.silent) << "the load never stalled where it should";
    s.h = holding(repo);
    EXPECT_FALSE(s.h.pid.empty());
    auto stalled = Clock::now();
    s.run = p->finish();
    s.took = Clock::now() - stalled;
    s.said = s.run.out + s.run.err;
    EXPECT_EQ(s.run.status, 2) << s.said;
    return s;
}
// What a stalled load says when it could not end its session reached at
// 127.0.0.1:PORT, up to the statement that ends it.
std::string may_be_held(const std::string &pid, int port) {
    return "the repository's lock may still be held by its server process " + pid + " on 127.0.0.1 port " +
           std::to_string(port) + ": this load's role or a superuser ends it there with ";
}
std::string ended(const std::string &pid) { return "its server session (process " + pid + ") was ended"; }
void loads(const std::string &repo) {
    ProgramRun r = run_program(kBin + "/extproc", parse_args(repo), Stdout::Captured, {"NDL_BUSY_TIMEOUT_MS=0"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// A load that stalls inside its transaction (between statements, inside a
// pipeline, inside a COPY: the server then waits for it with the lock held,
// where no idle timeout runs and whatever keeps TCP up answers keepalives)
// ends its own server session from a new connection before it reports;
// the next load takes the lock at once. Between statements the server's
// own idle timeout, as long as the silence allowed, may end it first: the
// load then says it found no such session, and the lock is free too. The
// proxy shows another live session's id in the protocol, as a pooler shows
// its own: that session is never ended.
TEST_F(PgTest, ALoadThatStallsEndsItsOwnSessionAndFreesTheLock) {
    PGconn *other = pg_server_detail::connect(repo);
    for (SilentProxy::At at : {SilentProxy::At::Ready, SilentProxy::At::Pipeline, SilentProxy::At::CopyData}) {
        SCOPED_TRACE(static_cast<int>(at));
        std::string db = pg_fresh_database("stall");
        {
            auto l = pg_logon(db);
            ASSERT_EQ(l->exec("DELETE networks WHERE networkid = 0"), OCI_SUCCESS) << l->error();
            ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
        }
        SilentProxy proxy(server_port(), 1, at);
        ASSERT_GT(proxy.port, 0);
        proxy.shown_pid = PQbackendPID(other);
        Stalled s = stalled_load(proxy, over_tcp(db, proxy.port), db);
        EXPECT_LT(s.took, 6s);
        if (at != SilentProxy::At::Ready || s.said.find(ended(s.h.pid)) != std::string::npos) {
            EXPECT_NE(s.said.find("the server sent nothing for 2000 ms; " + ended(s.h.pid) +
                                  ", and the repository's lock is free"),
                      std::string::npos)
                << s.said;
        }
        EXPECT_FALSE(alive(db, s.h.pid));
        EXPECT_TRUE(holding(db).pid.empty());
        loads(db);
        pg_drop_database(db);
    }
    EXPECT_TRUE(alive(repo, std::to_string(PQbackendPID(other))));
    PQfinish(other);
}

// The load could not end its session: the network stays down; the name's
// other host, where a new connection would go, is another server (here a
// standby); or the proxy showed another live session's id even in the rows
// the load read it from, which the start read with it binds; or the address
// leads now to a server of another history (the standby promoted). It ends
// nothing, says the lock may still be held, names the process and where,
// and gives the statement that ends it, bound to the session; run there,
// that statement ends it, and never the other session.
TEST_F(PgTest, AStalledLoadThatCannotEndItsSessionSaysHow) {
    made();
    const std::string cluster = env("PGHOST"), standby = "/tmp/ndl-stall-standby-" + std::to_string(getpid());
    struct Stop {
        std::string dir;
        ~Stop() { std::system((kExamples + "/../scripts/pg-cluster.sh stop " + dir + " >/dev/null 2>&1").c_str()); }
    } stop{standby};
    std::string standby_port;
    if (access((cluster + "/env").c_str(), R_OK) == 0) {
        std::string make = kExamples + "/../scripts/pg-cluster.sh standby " + standby + " " + cluster + " 2>&1";
        FILE *f = popen(make.c_str(), "r");
        char line[512];
        while (f && fgets(line, sizeof line, f))
            if (const char *at = std::strstr(line, " PGPORT=")) standby_port = std::to_string(std::atoi(at + 8));
        if (f) pclose(f);
    }
    EXPECT_FALSE(standby_port.empty()) << "no standby of the tests' cluster (scripts/pg-cluster.sh standby)";
    PGconn *other = pg_server_detail::connect(repo);
    std::string other_pid = std::to_string(PQbackendPID(other));
    struct Case {
        bool two_hosts, shown_in_rows, promoted;
        const char *why;
    } cases[] = {{false, false, false, " (no new connection: "},
                 {true, false, false, " (no new connection: "},
                 {false, true, false, " (the server there shows no session of that process begun at that time)"},
                 {false, false, true, " (the server answering there now has another history: nothing was ended)"}};
    // A second try where the ids straddled a power of ten: the proxy shows an
    // id in the rows only as long as the true one.
    for (int tries = 0; const Case &c : cases) {
        SCOPED_TRACE(c.why + std::to_string(c.two_hosts));
        if ((c.two_hosts || c.promoted) && standby_port.empty()) continue;
        ASSERT_TRUE(!c.promoted ||
                    std::system((kExamples + "/../scripts/pg-cluster.sh promote " + standby).c_str()) == 0);
    again:
        pg_run_sql(repo, "DELETE FROM networks");
        SilentProxy proxy(server_port(), 1, SilentProxy::At::CopyData, !c.shown_in_rows && !c.promoted);
        ASSERT_GT(proxy.port, 0);
        proxy.shown_pid = c.shown_in_rows ? std::atoi(other_pid.c_str()) : 0;
        proxy.shown_in_rows = c.shown_in_rows;
        proxy.later = c.promoted ? std::atoi(standby_port.c_str()) : 0;
        std::string name = !c.two_hosts ? over_tcp(repo, proxy.port)
                                        : "pg:host=127.0.0.1,127.0.0.1 port=" + std::to_string(proxy.port) + "," +
                                              standby_port + " dbname=" + pg_server_detail::dbname_of(repo) +
                                              " user=" + env("NDL_TEST_PG_USER") + " password=" +
                                              env("NDL_TEST_PG_PASSWORD");
        Stalled s = stalled_load(proxy, name, repo);
        if (c.shown_in_rows && s.h.pid.size() != other_pid.size() && tries++ == 0) {
            PQfinish(other);
            other = pg_server_detail::connect(repo);
            other_pid = std::to_string(PQbackendPID(other));
            goto again;
        }
        const std::string named = c.shown_in_rows ? other_pid : s.h.pid;
        EXPECT_EQ(s.said.find(" (process "), std::string::npos) << s.said;
        std::string end =
            between(s.said, "the server sent nothing for 2000 ms; " + may_be_held(named, proxy.port), c.why);
        EXPECT_EQ(end.rfind("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = " + named +
                                " AND backend_start = '",
                            0),
                  0u)
            << s.said;
        EXPECT_TRUE(alive(repo, s.h.pid));
        EXPECT_EQ(pg_query_rows(repo, end).size(), c.shown_in_rows ? 0u : 1u);
        if (c.shown_in_rows) pg_query_rows(repo, "SELECT pg_terminate_backend(" + s.h.pid + ")");
        EXPECT_TRUE(gone_within(repo, s.h.pid));
        EXPECT_TRUE(alive(repo, other_pid));
        loads(repo);
    }
    PQfinish(other);
}

// The new connection is made, but its role may not end the session (a
// database that took the right from everyone): the load says so, with the
// statement for one who may.
TEST_F(PgTest, AStalledLoadWhoseRoleMayNotEndItsSessionSaysWhy) {
    const std::string plain = "ndl_stall_" + std::to_string(getpid());
    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE ROLE " + plain + " LOGIN PASSWORD 'plain'");
    std::string db = pg_fresh_database("denied");
    pg_run_sql(pg_server_detail::uri_for("postgres"),
               "ALTER DATABASE \"" + pg_server_detail::dbname_of(db) + "\" OWNER TO " + plain);
    pg_run_sql(db, "REVOKE EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) FROM PUBLIC");
    const std::string as_plain = over_tcp(db, server_port(), plain, "plain");
    {
        auto l = pg_logon(as_plain);
        ASSERT_EQ(l->begin_status, OCI_SUCCESS) << l->begin_error;
        ASSERT_EQ(l->exec("DELETE networks WHERE networkid = 0"), OCI_SUCCESS) << l->error();
        ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
    }
    {
        // A superuser holds the lock: this role is not shown where it is
        // from nor what it does, and is told who may end it.
        PGconn *c = pg_server_detail::connect(over_tcp(db, server_port()));
        ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        PQclear(PQexec(c, "BEGIN; SELECT pg_advisory_xact_lock(hashtext('ndl repository public'))"));
        Holding h = holding(db);
        ASSERT_FALSE(h.pid.empty());
        auto b = waiting_logon(as_plain, "0");
        EXPECT_EQ(b->exec(kRow1), OCI_ERROR);
        EXPECT_NE(b->error().find("held by the server process " + h.pid + " (user " + env("NDL_TEST_PG_USER") +
                                  "), its state not shown to this role; only a superuser may end it: " + ending(h)),
                  std::string::npos)
            << b->error();
        EXPECT_EQ(b->end(), OCI_SUCCESS);
        PQfinish(c);
    }
    {
        SilentProxy proxy(server_port(), 1, SilentProxy::At::CopyData);
        ASSERT_GT(proxy.port, 0);
        Stalled s = stalled_load(proxy, over_tcp(db, proxy.port, plain, "plain"), db);
        EXPECT_NE(s.said.find(may_be_held(s.h.pid, proxy.port) + "SELECT pg_terminate_backend(pid) FROM "
                              "pg_stat_activity WHERE pid = " + s.h.pid + " AND backend_start = '"),
                  std::string::npos)
            << s.said;
        EXPECT_NE(s.said.find("(the new connection could not end it: permission denied for function "
                              "pg_terminate_backend)"),
                  std::string::npos)
            << s.said;
        EXPECT_EQ(s.said.find(":plain@"), std::string::npos) << s.said;
        EXPECT_TRUE(alive(db, s.h.pid));
        EXPECT_EQ(pg_query_rows(db, "SELECT pg_terminate_backend(" + s.h.pid + ")"), std::vector<std::string>{"t"});
        EXPECT_TRUE(gone_within(db, s.h.pid));
    }
    pg_drop_database(db);
    pg_run_sql(pg_server_detail::uri_for("postgres"), "DROP ROLE " + plain);
}

}  // namespace
