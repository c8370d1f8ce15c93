// Connections to a server that never answers: a host that takes the
// connection and stays silent holds neither a logon nor the settling of a
// lost COMMIT beyond the wait the user gave. And the settle on the same
// server, whatever the account may read of its history.
#include "oci_pg_client.h"
#include "pg_proxy.h"
#include "run_program.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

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
