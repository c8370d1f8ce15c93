// A COMMIT whose answer is lost, end to end: the server holds it (a
// synchronous standby that never connects) and is stopped at once, as a
// crash would, while it waits. Back within the busy timeout, the load is
// read back as stored and succeeds, saying so; away for longer, the load
// ends with the status of an outcome that cannot be known. These stop
// their server, so they have a cluster of their own (scripts/pg-cluster.sh),
// not the one the other server tests share; so does a name whose first
// host is a standby of theirs.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "pg_proxy.h"
#include "pg_server.h"
#include "repo_test.h"
#include "run_program.h"

namespace {

// One file keeps the tests short: what is held is the COMMIT, whatever it
// stores.
const std::string kSample = "network.ndl";
const std::string kScript = std::string(NDL_SOURCE_DIR) + "/scripts/pg-cluster.sh";
const char kReadBack[] =
    "COMMIT's answer was lost (the connection to the server was lost) and read back on a new connection: the "
    "transaction committed";
// The loads held: they wait for the standby. Everyone else commits
// locally (the test's own connections take PGOPTIONS from its setting).
const char kHeld[] = "PGOPTIONS=-c synchronous_commit=on";

class HeldCommit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/ndl-held-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir_ = tmpl;
        // The cluster's folder is made by the script.
        std::filesystem::remove(dir_);
        FILE *p = popen((kScript + " start " + dir_ + " 2>&1").c_str(), "r");
        std::string out;
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        if (!p || pclose(p) != 0) {
            why_ = "no cluster of its own: " + out;
            return;
        }
        // "export PGHOST=... PGPORT=... NDL_TEST_PG_USER=... NDL_TEST_PG_PASSWORD=..."
        size_t at = out.rfind("export ");
        if (at == std::string::npos) {
            why_ = "the cluster named nothing: " + out;
            return;
        }
        std::string line = out.substr(at + 7);
        line = line.substr(0, line.find('\n'));
        for (size_t from = 0; from < line.size();) {
            size_t sp = line.find(' ', from);
            if (sp == std::string::npos) sp = line.size();
            std::string kv = line.substr(from, sp - from);
            size_t eq = kv.find('=');
            if (eq != std::string::npos) setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
            from = sp + 1;
        }
        setenv("PGOPTIONS", "-c synchronous_commit=local", 1);
        pg_run_sql(pg_server_detail::uri_for("postgres"),
                   "ALTER SYSTEM SET synchronous_standby_names = 'ndl_nobody'; ");
        pg_run_sql(pg_server_detail::uri_for("postgres"), "SELECT pg_reload_conf()");
        ready_ = true;
    }
    static void TearDownTestSuite() {
        forget_all();
        if (!dir_.empty()) std::system((kScript + " stop " + dir_).c_str());
    }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << why_;
    }

    // The test's own connections die with the server.
    static void forget_all() {
        for (auto &kept : pg_server_detail::connections()) {
            PQfinish(kept.second);
            kept.second = nullptr;
        }
    }

    // Waits until a COMMIT waits for the standby.
    static bool commit_held() {
        std::string uri = pg_server_detail::uri_for("postgres");
        for (int i = 0; i < 1500; ++i) {
            PGconn *c = PQconnectdb(uri.c_str());
            PGresult *r = PQexec(c, "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
            bool held = PQresultStatus(r) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(r, 0, 0)) > 0;
            PQclear(r);
            PQfinish(c);
            if (held) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Runs PROGRAM with ARGS, its COMMIT held, and stops the server while
    // it waits; the server is started again after DOWN_MS, once the
    // program ended (`after_exit`) or while it still runs.
    static ProgramRun crash_during_commit(const std::string &program, const std::vector<std::string> &args,
                                          int busy_ms, int down_ms, bool after_exit) {
        ProgramRun r;
        std::thread load([&] {
            r = run_program(std::string(NDL_BIN_DIR) + "/" + program, args, Stdout::Captured,
                            {kHeld, "NDL_BUSY_TIMEOUT_MS=" + std::to_string(busy_ms)});
        });
        bool held = commit_held();
        EXPECT_TRUE(held) << "the COMMIT was never held";
        forget_all();
        EXPECT_EQ(std::system((kScript + " halt " + dir_).c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(down_ms));
        if (after_exit) load.join();
        EXPECT_EQ(std::system((kScript + " resume " + dir_).c_str()), 0);
        if (!after_exit) load.join();
        return r;
    }

    static std::vector<std::string> parse_args(const std::string &db) {
        return {"--repository", db, "parse", "--dir", NDL_EXAMPLES, "--files", kSample};
    }
    static std::vector<std::string> cfgload_args(const std::string &db) {
        return {NDL_EXAMPLES "/network.ndl",
                pg_server_detail::env("NDL_TEST_PG_USER") + "/" + pg_server_detail::env("NDL_TEST_PG_PASSWORD") +
                    "/pg:" + pg_server_detail::dbname_of(db)};
    }

    // What the same load stores when nothing goes wrong.
    static std::string whole(const std::string &program, bool cfgload) {
        std::string db = pg_fresh_database("held_reference");
        ProgramRun r = run_program(std::string(NDL_BIN_DIR) + "/" + program,
                                   cfgload ? cfgload_args(db) : parse_args(db));
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        std::string dump = mask_dates(repository_dump(db));
        pg_drop_database(db);
        return dump;
    }

    static bool ready_;
    static std::string dir_, why_;
};

bool HeldCommit::ready_ = false;
std::string HeldCommit::dir_, HeldCommit::why_;

bool has(const std::string &s, const std::string &what) { return s.find(what) != std::string::npos; }

// The server back a second later, within the busy timeout: the load is
// read back as stored, succeeds, and says how, in every form it is run.
TEST_F(HeldCommit, ALoadWhoseAnswerWasLostIsReadBackAsStored) {
    for (const char *form : {"parse", "call", "cfgload"}) {
        bool cfgload = form == std::string("cfgload");
        std::string program = cfgload ? "cfgload" : "extproc";
        std::string db = pg_fresh_database("held_readback");
        std::vector<std::string> args = cfgload ? cfgload_args(db) : parse_args(db);
        if (form == std::string("call"))
            args = {"--repository", db, "call", "cfgproc", "NDL_parsefile", NDL_EXAMPLES, kSample, ""};
        ProgramRun r = crash_during_commit(program, args, 20000, 1000, false);
        EXPECT_EQ(r.status, 0) << program << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.out, std::string("NOTE: ") + kReadBack)) << program << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.out, cfgload ? "file  successfully loaded" : "successfully")) << r.out;
        EXPECT_FALSE(has(r.out + r.err, "nothing was stored")) << r.out << r.err;
        // Stored whole.
        EXPECT_EQ(mask_dates(repository_dump(db)), whole(program, cfgload)) << program;
        pg_drop_database(db);
    }
}

// The server away for longer than the busy timeout: the outcome cannot be
// known, and the load says so with a status of its own, never that nothing
// was stored. What a reader finds afterwards is the load whole or nothing.
TEST_F(HeldCommit, ALoadWhoseAnswerStaysLostEndsUnknown) {
    for (bool cfgload : {false, true}) {
        std::string program = cfgload ? "cfgload" : "extproc";
        std::string db = pg_fresh_database("held_unknown");
        ProgramRun r = crash_during_commit(program, cfgload ? cfgload_args(db) : parse_args(db), 600, 300, true);
        EXPECT_EQ(r.status, 3) << program << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.out, OCIX_COMMIT_UNKNOWN)) << program << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.out, cfgload ? "EXITING, THE OUTCOME IS UNKNOWN" : "look for its rows in the repository"))
            << r.out;
        EXPECT_TRUE(has(r.err + r.out, "no new connection within the busy timeout")) << r.out << r.err;
        // extproc's log says the files were loaded before the commit.
        for (const char *never : {"nothing was stored", "NOT CHANGED", "rolled back", cfgload ? "successfully" : "NOTE"})
            EXPECT_FALSE(has(r.out + r.err, never)) << never << "\n" << r.out << r.err;
        std::string found = mask_dates(repository_dump(db));
        EXPECT_TRUE(found.empty() || found == whole(program, cfgload)) << found;
        pg_drop_database(db);
    }
}

// A COMMIT the server holds past the busy timeout and the quiet margin
// (waiting for a standby that never comes) is given up as unanswered, not
// as a connection lost; still in progress on new connections, its outcome
// cannot be known.
TEST_F(HeldCommit, ACommitTheServerNeverAnswersEndsUnknownAndSaysSo) {
    std::string db = pg_fresh_database("held_silent");
    ProgramRun r = run_program(std::string(NDL_BIN_DIR) + "/extproc", parse_args(db), Stdout::Captured,
                               {kHeld, "NDL_BUSY_TIMEOUT_MS=500", "NDL_OCI_QUIET_MARGIN_MS=1000"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_TRUE(has(r.err + r.out, "COMMIT's outcome is unknown: the server did not answer it within the busy "
                                   "timeout and a minute, and no new connection"))
        << r.out << r.err;
    EXPECT_FALSE(has(r.err + r.out, "connection to the server was lost")) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "a new version in POLICYVERSIONS")) << r.out;
    // The held session is let go; its COMMIT stands, locally committed.
    pg_run_sql(pg_server_detail::uri_for("postgres"),
               "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
    pg_drop_database(db);
}

// The sample network loaded by extproc through PROXY, its busy timeout
// BUSY_MS, in a thread of its own; `ended` is set when it has.
struct LoadThrough {
    LoadThrough(const CommitCutProxy &proxy, const std::string &db, int busy_ms) {
        std::string through = "postgresql://" + pg_server_detail::env("NDL_TEST_PG_USER") + ":" +
                              pg_server_detail::env("NDL_TEST_PG_PASSWORD") + "@127.0.0.1:" +
                              std::to_string(proxy.port) + "/" + pg_server_detail::dbname_of(db);
        load = std::thread([this, through, busy_ms] {
            run = run_program(std::string(NDL_BIN_DIR) + "/extproc",
                              {"--repository", through, "parse", "--dir", NDL_EXAMPLES, "--files", kSample},
                              Stdout::Captured, {"NDL_BUSY_TIMEOUT_MS=" + std::to_string(busy_ms)});
            ended = true;
        });
    }
    ~LoadThrough() {
        if (load.joinable()) load.join();
    }
    // Waits up to LIMIT for WHAT.
    template <class F> static bool wait_for(F what, std::chrono::seconds limit) {
        for (auto until = std::chrono::steady_clock::now() + limit; !what();) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    std::thread load;
    std::atomic<bool> ended{false};
    ProgramRun run;
};

// Runs its action when the test leaves, however it leaves.
struct AtExit {
    std::function<void()> action;
    ~AtExit() { action(); }
};

// The postmaster stopped (as a signal stops it) as COMMIT goes out, and the
// answer lost: new connections wait in its backlog, never answered, and the
// load ends with the status of an unknown outcome within the busy timeout
// and a second or two.
TEST_F(HeldCommit, ASettleWhileThePostmasterIsStoppedEndsWithinTheWait) {
    std::string db = pg_fresh_database("held_stopped");
    pid_t postmaster = 0;
    std::ifstream(dir_ + "/data/postmaster.pid") >> postmaster;
    ASSERT_GT(postmaster, 0);
    AtExit go_on{[postmaster] { kill(postmaster, SIGCONT); }};
    CommitCutProxy proxy(std::atoi(pg_server_detail::env("PGPORT").c_str()), CommitCutProxy::Later::Pass,
                         [postmaster] { kill(postmaster, SIGSTOP); });
    ASSERT_GT(proxy.port, 0);
    LoadThrough l(proxy, db, 3000);
    ASSERT_TRUE(LoadThrough::wait_for([&] { return proxy.cut || l.ended; }, std::chrono::seconds(60)));
    EXPECT_TRUE(LoadThrough::wait_for([&] { return bool(l.ended); }, std::chrono::seconds(20)))
        << "the load still waits for the stopped server";
    auto waited = proxy.since_cut();
    kill(postmaster, SIGCONT);
    l.load.join();
    EXPECT_TRUE(proxy.cut) << l.run.out << l.run.err;
    EXPECT_EQ(l.run.status, 3) << l.run.out << l.run.err;
    EXPECT_TRUE(has(l.run.out + l.run.err, "no new connection within the busy timeout")) << l.run.out << l.run.err;
    EXPECT_LT(waited, std::chrono::milliseconds(5500));
    pg_drop_database(db);
}

// Runs the cluster script with ARGS; what it printed, and the port of the
// cluster it made (0 when it made none).
int made_cluster(const std::string &args, std::string &out) {
    FILE *p = popen((kScript + " " + args + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    std::smatch port;
    if (!p || pclose(p) != 0 || !std::regex_search(out, port, std::regex("PGPORT=([0-9]+)"))) return 0;
    return std::atoi(port[1].str().c_str());
}

// A connection to DB on 127.0.0.1:PORT with the test account.
std::unique_ptr<PGconn, decltype(&PQfinish)> connect_to(int port, const std::string &db,
                                                        const std::string &password = pg_server_detail::env("NDL_TEST_PG_PASSWORD")) {
    std::string name = "postgresql://" + pg_server_detail::uri_encode(pg_server_detail::env("NDL_TEST_PG_USER")) + ":" +
                       pg_server_detail::uri_encode(password) + "@127.0.0.1:" + std::to_string(port) + "/" + db;
    return {PQconnectdb(name.c_str()), &PQfinish};
}

// The first value SQL gives on C, or the error.
std::string value(PGconn *c, const std::string &sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c, sql.c_str()), &PQclear);
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK ? std::string(PQgetvalue(r.get(), 0, 0)) : PQerrorMessage(c);
}

// On C's server, sessions take transaction ids up to XID: the one with
// XID commits there. Empty when done, else what went wrong.
std::string commit_under_id(PGconn *c, long xid) {
    long taken = 0;
    for (int i = 0; i < 10000 && taken < xid; ++i) taken = std::atol(value(c, "SELECT txid_current()").c_str());
    if (taken != xid) return "the server never gave out the load's id " + std::to_string(xid);
    std::string status = value(c, "SELECT txid_status(" + std::to_string(xid) + ")");
    return status == "committed" ? "" : status;
}

// The load, through PROXY, has committed and lost the answer: its
// transaction id, read where it committed.
long lost_load_id(const CommitCutProxy &proxy, LoadThrough &l, const std::string &db) {
    if (!LoadThrough::wait_for([&] { return proxy.cut || l.ended; }, std::chrono::seconds(60)) || !proxy.cut) return 0;
    std::vector<std::string> id = pg_query_rows(db, "SELECT DISTINCT xmin FROM networks");
    return id.size() == 1 ? std::atol(id[0].c_str()) : 0;
}

// The settle then reaches the server at PORT: a load that committed
// elsewhere ends with the status of an unknown outcome, at once.
void ends_unknown_through(CommitCutProxy &proxy, LoadThrough &l, int port) {
    proxy.target = port;
    proxy.later = CommitCutProxy::Later::Pass;
    auto asked = std::chrono::steady_clock::now();
    l.load.join();
    EXPECT_EQ(l.run.status, 3) << l.run.out << l.run.err;
    EXPECT_TRUE(has(l.run.out, OCIX_COMMIT_UNKNOWN)) << l.run.out << l.run.err;
    EXPECT_TRUE(has(l.run.out + l.run.err, "and the server now answering has another history than the one the transaction was "
                               "sent to (a standby promoted, or another cluster behind the address), so it cannot "
                               "tell: " OCIX_COMMIT_UNKNOWN "; the load's rows may have gone with the old primary: "
                               "check them once it is back, or load again"))
        << l.run.out << l.run.err;
    EXPECT_FALSE(has(l.run.out + l.run.err, "NOTE")) << l.run.out << l.run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)) << "the settle waited out its time";
}

// The load commits on a primary whose streaming standby never receives it;
// the primary fails, the standby is promoted and gives the load's
// transaction id to another session, which commits. The settle, reaching
// the promoted standby, cannot be fooled by that id. A restart of the same
// server still settles (ALoadWhoseAnswerWasLostIsReadBackAsStored).
TEST_F(HeldCommit, ALoadLostOnAPrimaryThatFailedOverEndsUnknown) {
    std::string db = pg_fresh_database("held_failover");
    const std::string standby = dir_ + "-standby";
    AtExit restore{[&] {
        std::system((kScript + " stop " + standby + " >/dev/null 2>&1").c_str());
        std::system((kScript + " resume " + dir_ + " >/dev/null 2>&1").c_str());
    }};
    std::string out;
    int port = made_cluster("standby " + standby + " " + dir_, out);
    ASSERT_GT(port, 0) << out;
    // Stopped, it receives nothing of what the primary commits next.
    ASSERT_EQ(std::system((kScript + " halt " + standby).c_str()), 0);

    CommitCutProxy proxy(std::atoi(pg_server_detail::env("PGPORT").c_str()), CommitCutProxy::Later::Close);
    ASSERT_GT(proxy.port, 0);
    LoadThrough l(proxy, db, 20000);
    long xid = lost_load_id(proxy, l, db);
    ASSERT_GT(xid, 0) << "the primary holds no load";
    forget_all();
    ASSERT_EQ(std::system((kScript + " halt " + dir_).c_str()), 0);
    ASSERT_EQ(std::system((kScript + " resume " + standby).c_str()), 0);
    ASSERT_EQ(std::system((kScript + " promote " + standby).c_str()), 0);

    auto c = connect_to(port, pg_server_detail::dbname_of(db));
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    EXPECT_EQ(value(c.get(), "SELECT count(*) FROM pg_tables WHERE tablename = 'networks'"), "0")
        << "the standby got the load";
    ASSERT_EQ(commit_under_id(c.get(), xid), "");
    ends_unknown_through(proxy, l, port);
}

// Another cluster behind the repository's address, with the same account
// and database, on the same timeline, whose session commits under the
// load's transaction id: its system identifier tells it apart.
TEST_F(HeldCommit, ALoadLostWhereAnotherClusterNowAnswersEndsUnknown) {
    std::string db = pg_fresh_database("held_other");
    const std::string other = dir_ + "-other";
    AtExit restore{[&] { std::system((kScript + " stop " + other + " >/dev/null 2>&1").c_str()); }};
    std::string out;
    int port = made_cluster("start " + other, out);
    std::smatch password;
    ASSERT_TRUE(port > 0 && std::regex_search(out, password, std::regex("NDL_TEST_PG_PASSWORD=([0-9a-f]+)"))) << out;
    {
        auto admin = connect_to(port, "postgres", password[1].str());
        ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK) << PQerrorMessage(admin.get());
        for (const std::string &sql : {"ALTER ROLE " + pg_server_detail::env("NDL_TEST_PG_USER") + " PASSWORD '" +
                                           pg_server_detail::env("NDL_TEST_PG_PASSWORD") + "'",
                                       "CREATE DATABASE " + pg_server_detail::dbname_of(db)})
            PQclear(PQexec(admin.get(), sql.c_str()));
    }
    // The load's id well ahead of the other cluster's next.
    for (int i = 0; i < 100; ++i) pg_query_rows(pg_server_detail::uri_for("postgres"), "SELECT txid_current()");

    CommitCutProxy proxy(std::atoi(pg_server_detail::env("PGPORT").c_str()), CommitCutProxy::Later::Close);
    ASSERT_GT(proxy.port, 0);
    LoadThrough l(proxy, db, 20000);
    long xid = lost_load_id(proxy, l, db);
    ASSERT_GT(xid, 0) << "the server holds no load";
    auto c = connect_to(port, pg_server_detail::dbname_of(db));
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    ASSERT_EQ(commit_under_id(c.get(), xid), "");
    ends_unknown_through(proxy, l, port);
    pg_drop_database(db);
}

// A name of two hosts, a primary and its standby: as written, the logon
// stays on the first, and a load on the standby is refused; held to
// read-write, the standby passes the logon to the primary, where the load
// is stored; preferring a standby, the primary passes it to the standby.
TEST_F(HeldCommit, TheSessionsTargetPicksAmongTheNamesHosts) {
    std::string db = pg_fresh_database("hosts_standby");
    const std::string standby = dir_ + "-standby";
    AtExit restore{[&] { std::system((kScript + " stop " + standby + " >/dev/null 2>&1").c_str()); }};
    std::string out;
    int port = made_cluster("standby " + standby + " " + dir_, out);
    ASSERT_GT(port, 0) << out;
    const std::string secondary = std::to_string(port), primary = pg_server_detail::env("PGPORT");
    auto name = [&](const std::string &first, const std::string &second, const std::string &attrs) {
        return "pg:host=127.0.0.1,127.0.0.1 port=" + first + "," + second + " dbname=" +
               pg_server_detail::dbname_of(db) + " user=" + pg_server_detail::env("NDL_TEST_PG_USER") +
               " password=" + pg_server_detail::env("NDL_TEST_PG_PASSWORD") + attrs;
    };
    struct Case {
        std::string name;
        bool stored;
    } cases[] = {
        {name(secondary, primary, ""), false},
        {name(primary, secondary, " target_session_attrs=prefer-standby"), false},
        {name(secondary, primary, " target_session_attrs=read-write"), true},
    };
    for (const Case &c : cases) {
        ProgramRun r = run_program(std::string(NDL_BIN_DIR) + "/extproc", parse_args(c.name));
        EXPECT_EQ(r.status == 0, c.stored) << c.name << "\n" << r.out << r.err;
        if (!c.stored) {
            EXPECT_TRUE(has(r.out, "cannot open a transaction: cannot execute pg_current_xact_id() during recovery"))
                << r.out << r.err;
        }
    }
    EXPECT_EQ(pg_query_rows(db, "SELECT count(*) FROM networks").at(0), "1");
    pg_drop_database(db);
}

}  // namespace
