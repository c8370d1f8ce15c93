// Connections to a server that never answers: a host that takes the
// connection and stays silent holds neither a logon nor the settling of a
// lost COMMIT beyond the wait the user gave, and a name's next host is
// tried after it. And the settle on the same server, whatever the account
// may read of its history.
#include "oci_pg_client.h"
#include "pg_proxy.h"
#include "run_program.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string env(const char *name) { return std::getenv(name) ? std::getenv(name) : ""; }

const std::string kExtproc = std::string(NDL_BIN_DIR) + "/extproc";

// Waits for P's end; one still running after LIMIT is ended, so that a
// test of a wait without end fails rather than hangs.
ProgramRun finish_within(RunningProgram &p, std::chrono::seconds limit) {
    std::atomic<bool> ended{false};
    std::thread watchdog([&ended, limit, pid = p.pid] {
        for (auto until = std::chrono::steady_clock::now() + limit; !ended && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(20ms);
        if (!ended) kill(pid, SIGKILL);
    });
    ProgramRun r = p.finish();
    ended = true;
    watchdog.join();
    return r;
}

// Takes connections into its backlog and never accepts or answers them.
struct DeafHost {
    DeafHost() { fd = listen_loopback(8, port); }
    ~DeafHost() { close(fd); }
    int fd = -1, port = 0;
};

// The logon gives up within the busy timeout, or libpq's connect_timeout
// when one is given (from the name or PGCONNECT_TIMEOUT), and says the
// server did not answer. Needs no server.
TEST(PgConnect, ALogonNobodyAnswersFailsWithinTheWait) {
    DeafHost deaf;
    ASSERT_GT(deaf.port, 0);
    std::string name = "postgresql://nobody@127.0.0.1:" + std::to_string(deaf.port) + "/ndl";
    struct Case {
        std::string busy, suffix, connect_timeout;
        long ms;
    } cases[] = {{"1500", "", "", 1500}, {"30000", "?connect_timeout=2", "", 2000}, {"30000", "", "2", 2000}};
    for (const Case &c : cases) {
        std::vector<std::string> vars{"NDL_BUSY_TIMEOUT_MS=" + c.busy};
        if (!c.connect_timeout.empty()) vars.push_back("PGCONNECT_TIMEOUT=" + c.connect_timeout);
        auto start = std::chrono::steady_clock::now();
        auto p = start_program(kExtproc, {"--repository", name + c.suffix, "parse", "--dir", NDL_EXAMPLES, "--files",
                                          "network.ndl"}, vars);
        ASSERT_GT(p->pid, 0);
        ProgramRun r = finish_within(*p, 20s);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.status, 2) << c.ms << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find("cannot log on to the repository \"" + name + c.suffix +
                                       "\": the server did not answer within " + std::to_string(c.ms) + " ms"),
                  std::string::npos)
            << r.out << r.err;
        EXPECT_GE(took, std::chrono::milliseconds(c.ms) - 50ms);
        EXPECT_LT(took, std::chrono::milliseconds(c.ms) + 2000ms);
    }
}

// Sets a variable of this process while it lives.
struct VariableForTest {
    VariableForTest(const char *name, const std::string &value) : name(name) {
        if (const char *old = std::getenv(name)) before = old, had = true;
        setenv(name, value.c_str(), 1);
    }
    ~VariableForTest() {
        if (had)
            setenv(name, before.c_str(), 1);
        else
            unsetenv(name);
    }
    const char *name;
    std::string before;
    bool had = false;
};

// A name of two hosts whose first takes the connection and never answers:
// each host has a limit of its own (connect_timeout, PGCONNECT_TIMEOUT, else
// the busy timeout), and the logon reaches the second, the tests' server,
// within the two limits, whatever form names the hosts and whether the
// session must be read-write. A load goes there too.
TEST_F(PgTest, ANameOfTwoHostsReachesTheSecondWhenTheFirstNeverAnswers) {
    DeafHost deaf;
    ASSERT_GT(deaf.port, 0);
    const std::string user = env("NDL_TEST_PG_USER"), password = env("NDL_TEST_PG_PASSWORD"), port = env("PGPORT");
    const std::string db = pg_server_detail::dbname_of(repo), silent = std::to_string(deaf.port);
    const std::string uri = "postgresql://" + user + ":" + password + "@127.0.0.1:" + silent + ",127.0.0.1:" + port +
                            "/" + db + "?connect_timeout=2";
    const std::string keys = "host=127.0.0.1,127.0.0.1 port=" + silent + "," + port + " dbname=" + db + " user=" +
                             user + " password=" + password;
    struct Case {
        std::string name, busy;
        std::vector<std::pair<const char *, std::string>> vars;
        long limit_ms;
    } cases[] = {
        {uri, "30000", {}, 2000},
        {uri + "&target_session_attrs=read-write", "30000", {}, 2000},
        {"pg:" + keys + " target_session_attrs=read-write", "1500", {}, 1500},
        {"pg:" + keys + " hostaddr=127.0.0.1,127.0.0.1", "1500", {}, 1500},
        {"pg:" + keys, "30000", {{"PGCONNECT_TIMEOUT", "3"}}, 3000},
        {"pg:" + db, "30000",
         {{"PGHOST", "127.0.0.1,127.0.0.1"}, {"PGPORT", silent + "," + port}, {"PGCONNECT_TIMEOUT", "2"},
          {"PGUSER", user}, {"PGPASSWORD", password}},
         2000},
    };
    for (const Case &c : cases) {
        VariableForTest busy("NDL_BUSY_TIMEOUT_MS", c.busy);
        std::vector<std::unique_ptr<VariableForTest>> vars;
        for (const auto &[name, value] : c.vars) vars.push_back(std::make_unique<VariableForTest>(name, value));
        auto start = std::chrono::steady_clock::now();
        auto l = pg_logon(c.name);
        auto took = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(l->begin_status, OCI_SUCCESS) << c.name << ": " << l->begin_error;
        EXPECT_EQ(l->value("SELECT current_database() || ' ' || inet_server_port()"), db + " " + port) << c.name;
        EXPECT_GE(took, std::chrono::milliseconds(c.limit_ms) - 50ms) << c.name;
        EXPECT_LT(took, std::chrono::milliseconds(2 * c.limit_ms)) << c.name;
    }
    ProgramRun r = run_program(kExtproc, {"--repository", uri, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                               Stdout::Captured, {"NDL_BUSY_TIMEOUT_MS=30000"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
}

// A name none of whose hosts takes the logon says each host's reason, and
// is given up within each host's limit, in all the hosts' together. Needs
// no server.
TEST(PgConnect, ANameWhoseEveryHostFailsSaysEachReason) {
    DeafHost deaf;
    ASSERT_GT(deaf.port, 0);
    const std::string silent = std::to_string(deaf.port);
    const std::string shown = "postgresql://nobody@127.0.0.1:" + silent + ",127.0.0.1:1,127.0.0.1:" + silent +
                              "/ndl?connect_timeout=2";
    std::string name = shown;
    name.insert(name.find('@'), ":Qz7Wk9Jx4");
    auto start = std::chrono::steady_clock::now();
    auto p = start_program(kExtproc, {"--repository", name, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                           {"NDL_BUSY_TIMEOUT_MS=30000"});
    ASSERT_GT(p->pid, 0);
    ProgramRun r = finish_within(*p, 20s);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    const std::string silent_host = "127.0.0.1 port " + silent + ": the server did not answer within 2000 ms";
    EXPECT_NE((r.out + r.err).find("cannot log on to the repository \"" + shown + "\": no host took the logon: " +
                                   silent_host + "; 127.0.0.1 port 1: Connection refused; " + silent_host),
              std::string::npos)
        << r.out << r.err;
    EXPECT_EQ((r.out + r.err).find("Qz7Wk9Jx4"), std::string::npos) << r.out << r.err;
    EXPECT_GE(took, 4000ms - 50ms);
    EXPECT_LT(took, 6000ms);
}

// COMMIT's answer is lost and every later connection is taken and never
// answered (a hung pooler or proxy): the load ends with the status of an
// unknown outcome within the busy timeout and a second or two, though it
// committed.
TEST_F(PgTest, ASettleBehindAHostThatNeverAnswersEndsWithinTheWait) {
    made();
    CommitCutProxy proxy(std::atoi(env("PGPORT").c_str()), CommitCutProxy::Later::Silent);
    ASSERT_GT(proxy.port, 0);
    std::string through = "postgresql://" + env("NDL_TEST_PG_USER") + ":" + env("NDL_TEST_PG_PASSWORD") +
                          "@127.0.0.1:" + std::to_string(proxy.port) + "/" + pg_server_detail::dbname_of(repo);
    auto p = start_program(kExtproc, {"--repository", through, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                           {"NDL_BUSY_TIMEOUT_MS=3000"});
    ASSERT_GT(p->pid, 0);
    ProgramRun r = finish_within(*p, 40s);
    auto waited = proxy.since_cut();
    ASSERT_TRUE(proxy.cut) << "the load's COMMIT never went out\n" << r.out << r.err;
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("no new connection within the busy timeout"), std::string::npos) << r.out << r.err;
    EXPECT_LT(waited, 5500ms);
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
}

// COMMIT's answer is lost, and the name's first host takes later
// connections and never answers: the settle asks the second host, within
// the first's limit, and reads the commit back.
TEST_F(PgTest, ASettleReachesTheNamesSecondHost) {
    made();
    CommitCutProxy proxy(std::atoi(env("PGPORT").c_str()), CommitCutProxy::Later::Silent);
    ASSERT_GT(proxy.port, 0);
    std::string hosts = "postgresql://" + env("NDL_TEST_PG_USER") + ":" + env("NDL_TEST_PG_PASSWORD") + "@127.0.0.1:" +
                        std::to_string(proxy.port) + ",127.0.0.1:" + env("PGPORT") + "/" +
                        pg_server_detail::dbname_of(repo) + "?connect_timeout=2";
    ProgramRun r = run_program(kExtproc, {"--repository", hosts, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                               Stdout::Captured, {"NDL_BUSY_TIMEOUT_MS=5000"});
    auto waited = proxy.since_cut();
    ASSERT_TRUE(proxy.cut) << "the load's COMMIT never went out\n" << r.out << r.err;
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("read back on a new connection: the transaction committed"), std::string::npos) << r.out;
    EXPECT_GE(waited, 2000ms);
    EXPECT_LT(waited, 4500ms);
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
}

// The settle's question takes the history as a value: one read with quotes
// (a proxy rewrites it) is compared as it stands; in the text, it would read the commit back.
TEST_F(PgTest, TheSettleComparesAHistoryWithQuotesAsAValue) {
    const std::string was = one("SELECT (SELECT system_identifier FROM pg_control_system())::text || '/' || "
                                "substr(pg_walfile_name(pg_current_wal_lsn()), 1, 8)");
    const std::string forged = std::string(was.size() - 11, '0') + "' OR 'x'='x";
    CommitCutProxy proxy(std::atoi(env("PGPORT").c_str()), CommitCutProxy::Later::Pass, {}, [=](char *b, size_t n) {
        char *at = std::search(b, b + n, was.begin(), was.end());
        if (at != b + n) std::copy(forged.begin(), forged.end(), at);
    });
    std::string through = "postgresql://" + env("NDL_TEST_PG_USER") + ":" + env("NDL_TEST_PG_PASSWORD") +
                          "@127.0.0.1:" + std::to_string(proxy.port) + "/" + pg_server_detail::dbname_of(repo);
    ProgramRun r = run_program(kExtproc, {"--repository", through, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                               Stdout::Captured, {"NDL_BUSY_TIMEOUT_MS=3000"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.err.find("the server now answering has another history"), std::string::npos) << r.out << r.err;
}

// An account that may not read the system identifier, nor then the
// timeline, still loads; a COMMIT whose answer was lost on the same server
// is still read back as stored.
TEST_F(PgTest, ASettleOnTheSameServerReadsBackWhateverTheAccountMayRead) {
    const std::string role = "ndl_plain_" + std::to_string(getpid()), db = pg_server_detail::dbname_of(repo);
    pg_run_sql(pg_server_detail::uri_for("postgres"),
               "CREATE ROLE " + role + " LOGIN PASSWORD 'plain'; ALTER DATABASE \"" + db + "\" OWNER TO " + role);
    std::string as_role = "postgresql://" + role + ":plain@127.0.0.1:" + env("PGPORT") + "/" + db;
    std::string mode = "initializedata";
    for (const char *revoked : {"pg_control_system()", "pg_walfile_name(pg_lsn)"}) {
        pg_run_sql(repo, std::string("REVOKE EXECUTE ON FUNCTION ") + revoked + " FROM PUBLIC");
        ProgramRun r = run_program(
            kExtproc, {"--repository", as_role, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl", "--mode", mode},
            Stdout::Captured, {"NDL_OCI_FAULT=commitdrop:1"});
        EXPECT_EQ(r.status, 0) << revoked << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("read back on a new connection: the transaction committed"), std::string::npos)
            << revoked << "\n" << r.out << r.err;
        mode = "updateversion";
    }
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
    pg_drop_database(repo);
    repo.clear();
    pg_run_sql(pg_server_detail::uri_for("postgres"), "DROP ROLE " + role);
}

}  // namespace
