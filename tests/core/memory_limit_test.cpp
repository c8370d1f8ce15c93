// Loads that run out of address space: the load fails as any failed load,
// with its one message, nothing of it is stored, and the process that ran
// it loads again. An address-space limit needs a build without
// AddressSanitizer (which reserves terabytes of address space, and whose
// allocator aborts rather than throws): these skip themselves in one, and
// test.sh runs them in a plain build of their own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "generated_network.h"
#include "repo_test.h"
#include "run_program.h"

#if defined(__SANITIZE_ADDRESS__)
#define NDL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NDL_ASAN 1
#endif
#endif

namespace {

const std::string kBin = NDL_BIN_DIR;
const std::string kExamples = NDL_EXAMPLES;
const std::string kSample = "network.ndl,customer.ndl,routing.ndl,firewall.ndl,qos.ndl";
const std::string kStopped =
    "ERROR: Out of memory, the load is stopped\n<br>EXITING DUE TO ERRORS, DATABASE TABLES ARE NOT CHANGED\n<br>";
const std::string kLoaded = "files  successfully loaded \n<br>";
// A network of 16 MB, whose load needs some 30 MB more than a process has
// before it.
constexpr int kBigDomains = 10000;

// The address space the process has mapped, in bytes.
rlim_t mapped_now() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    return 0;
}

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class AddressSpaceLimit : public RepoTest {
protected:
    void SetUp() override {
        RepoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
#ifdef NDL_ASAN
        GTEST_SKIP() << "an address-space limit needs a build without AddressSanitizer (test.sh runs one)";
#endif
        write_file("big.ndl", generate(kBigDomains));
    }
};

// Runs BODY in a child process and returns what it wrote to its pipe.
template <class Body>
std::string in_child(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The child never returns into the test program.
        std::string report;
        try {
            report = body();
        } catch (...) {
            report = "the call threw";
        }
        for (size_t at = 0; at < report.size();) {
            ssize_t n = write(fds[1], report.data() + at, report.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int ws = 0;
    waitpid(pid, &ws, 0);
    if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0) report += "\nthe child died, wait status " + std::to_string(ws);
    return report;
}

std::string log_of(const extproc::CallResult &r) {
    const extproc::OutValue *log = r.out("log");
    return log ? log->value : "<no log>";
}

TEST_F(AddressSpaceLimit, HostGetsAFailedLoadAndLoadsAgain) {
    ASSERT_EQ(parse(kExamples, kSample, "updateversion").ret, 0) << log;
    const std::string stored = repository_dump(db);

    // One process, as the agent: a load too big for its address space, then
    // the sample again under the same limit, in the same session.
    std::string report = in_child([&] {
        extproc::Session s(db);
        if (!s.ok()) return "logon failed: " + std::string(s.error());
        // 16 MB more than the child has mapped: the sample loads in that.
        rlimit limit{mapped_now() + (rlim_t{16} << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
        extproc::CallResult big = s.call("cfgproc", "NDL_parsefile", {dir, "big.ndl", ""});
        const extproc::OutValue *message = big.out("message");
        std::string out = "return " + std::to_string(big.ret) + (big.error.empty() ? "" : " " + big.error) +
                          "\nmessage " + (message && !message->null ? "'" + message->value + "'" : "NULL") +
                          "\nlog " + log_of(big);
        out += repository_dump(db) == stored ? "\nstored rows unchanged" : "\nstored rows changed";
        extproc::CallResult again = s.call("cfgproc", "NDL_parsefile", {kExamples, kSample, "updateversion"});
        out += "\nagain return " + std::to_string(again.ret) +
               (ends_with(log_of(again), kLoaded) ? " loaded" : "\n" + log_of(again));
        return out;
    });
    EXPECT_EQ(report, "return 2\nmessage ''\nlog \n --- FILE:  " + dir + "\\big.ndl --- \n<br>" + kStopped +
                          "\nstored rows unchanged\nagain return 0 loaded");
}

// A logon to the server whose libpq has no room to load is refused for
// memory, and the same host logs on and loads once it has room (a process
// of its own: the tests have libpq loaded already).
TEST_F(AddressSpaceLimit, ServerLogonWithoutRoomForLibpqIsRefusedForMemoryThenTriedAgain) {
    if (!pg_server_available()) GTEST_SKIP() << "no test server (PGHOST, PGPORT)";
    const std::string server = pg_fresh_database("libpq_room");
    // libpq and the libraries it needs map some 14 MB: 4 MB is too little.
    ProgramRun r = run_program(kBin + "/logon_again", {server, "4", kExamples, "network.ndl"});
    pg_drop_database(server);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1)), "refused: logon failed: out of memory\nagain return 0")
        << r.out;
    EXPECT_TRUE(ends_with(r.out, kLoaded)) << r.out;
}

// The programs, limited as `ulimit -v` does, to 32 MB: each loads the sample
// in some 20 MB, then fails the big network with its failure status.
TEST_F(AddressSpaceLimit, ProgramsExitWithTheirFailureStatus) {
    // cfgload names its repository relative to where it runs.
    const std::string old_db = dir + "/older.db", login = "u/p/older.db";
    struct Case {
        const char *program;
        std::vector<std::string> sample, big;
        int failed;
        std::string db;
        std::string out;  // how the big load's output ends
    };
    const std::string cfgload_out =
        "Connected to ORACLE as u\nERROR: Out of memory, the load is stopped\n\n"
        "EXITING DUE TO ERRORS, DATABASE TABLES ARE NOT CHANGED\n";
    const std::vector<Case> cases = {
        {"cfgload", {kExamples + "/network.ndl", login}, {dir + "/big.ndl", login}, 1, old_db, cfgload_out},
        {"cfgload",
         {kExamples + "/network.ndl", login, "overwrite"},
         {dir + "/big.ndl", login, "createfile", "load"},
         1,
         old_db,
         cfgload_out},
        {"extproc",
         {"--repository", db, "parse", "--dir", kExamples, "--files", kSample, "--mode", "updateversion"},
         {"--repository", db, "parse", "--dir", dir, "--files", "big.ndl"},
         2,
         db,
         "ERROR: Out of memory, the load is stopped\n\nEXITING DUE TO ERRORS, DATABASE TABLES ARE NOT CHANGED\n\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.big.back());
        auto limited = [&](const std::vector<std::string> &args) {
            std::vector<std::string> sh = {"-c", "cd \"$0\" && ulimit -v 32768 && exec \"$@\"", dir,
                                           kBin + "/" + c.program};
            sh.insert(sh.end(), args.begin(), args.end());
            return run_program("/bin/sh", sh);
        };
        ProgramRun sample = limited(c.sample);
        ASSERT_EQ(sample.status, 0) << sample.out << sample.err;
        const std::string stored = repository_dump(c.db);
        ProgramRun big = limited(c.big);
        EXPECT_EQ(big.status, c.failed) << big.err;
        EXPECT_TRUE(ends_with(big.out, c.out)) << big.out;
        EXPECT_EQ(repository_dump(c.db), stored);
        // Nor is a load file left, whole or in part.
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            EXPECT_NE(entry.path().filename().string().rfind("load", 0), 0u) << entry.path();
    }
}

// The programs under every limit from the least at which the loader starts
// them up to 80 MB: at the lowest the C++ runtime has no room for an
// exception (its emergency pool is made before main, from what is left
// then), further up each failure falls elsewhere. Each run ends with a
// status, a failure with a word of memory, never a signal, and a failed
// one leaves no repository file. The loader's own failures come before the program's
// code: a shim preloaded into each run marks where that starts (its static
// constructors, then main; the program itself shows nothing of it), and a
// run that never got there is the loader's, which ends what it cannot start
// with 127 and its words, or with a signal where it crashes mapping
// libraries or setting up thread-local storage. Each case is a test of its
// own, so that ctest runs them side by side.
enum class Repo { None, File, Server };
struct Tight {
    const char *name, *program;
    // "@DB" stands for the repository, "@LOGIN" for cfgload's login to it,
    // "@SEALED" for a text encrypt sealed.
    std::vector<std::string> args;
    std::vector<int> failed;
    Repo repo;
};
void PrintTo(const Tight &t, std::ostream *os) { *os << t.name; }

const Tight kTight[] = {
    {"call", "extproc", {"call", "addrkit", "C_evaluate_expression", "", "x", "1"}, {1, 2}, Repo::None},
    {"encrypt", "encrypt", {"-e", "some text", "key"}, {1}, Repo::None},
    {"decrypt", "encrypt", {"-d", "@SEALED", "key"}, {1}, Repo::None},
    {"cfgload", "cfgload", {kExamples + "/network.ndl", "u/p/tight.db"}, {1}, Repo::File},
    {"file_load", "extproc", {"--repository", "@DB", "parse", "--dir", kExamples, "--files", "network.ndl"}, {2},
     Repo::File},
    {"server_load", "extproc",
     {"--repository", "@DB", "parse", "--dir", kExamples, "--files", "network.ndl", "--mode", "updateversion"}, {2},
     Repo::Server},
    {"server_cfgload", "cfgload", {kExamples + "/network.ndl", "@LOGIN", "overwrite"}, {1}, Repo::Server},
};

class TightLimits : public RepoTest, public ::testing::WithParamInterface<Tight> {
protected:
    void SetUp() override {
        RepoTest::SetUp();
#ifdef NDL_ASAN
        GTEST_SKIP() << "an address-space limit needs a build without AddressSanitizer (test.sh runs one)";
#endif
    }
};

TEST_P(TightLimits, EveryRunEndsWithAStatus) {
    const Tight &c = GetParam();
    std::string made = dir + "/tight.db", login;
    if (c.repo == Repo::Server) {
        // The network stored first, by the program's own layout; each run
        // then loads it again.
        if (!pg_server_available()) GTEST_SKIP() << "no test server (PGHOST, PGPORT)";
        made = pg_fresh_database("tight_limits");
        login = std::string(std::getenv("NDL_TEST_PG_USER")) + "/" + std::getenv("NDL_TEST_PG_PASSWORD") + "/pg:" +
                pg_server_detail::dbname_of(made);
        ProgramRun base = std::string(c.program) == "cfgload"
                              ? run_program(kBin + "/cfgload", {kExamples + "/network.ndl", login})
                              : run_program(kBin + "/extproc", {"--repository", made, "parse", "--dir", kExamples,
                                                                "--files", "network.ndl"});
        ASSERT_EQ(base.status, 0) << base.out << base.err;
    }
    std::vector<std::string> args = c.args;
    for (std::string &a : args) {
        if (a == "@DB") a = made;
        if (a == "@LOGIN") a = login;
        if (a == "@SEALED") {
            ProgramRun sealed = run_program(kBin + "/encrypt", {"-e", "some text", "key"});
            ASSERT_EQ(sealed.status, 0);
            a = sealed.out.substr(0, sealed.out.size() - 1);
        }
    }
    const std::string mark = dir + "/started";
    struct Run {
        ProgramRun r;
        bool started = false;  // the program's own code started
    };
    auto at = [&](rlim_t kb) {
        if (c.repo == Repo::File) std::filesystem::remove(made);
        std::filesystem::remove(mark);
        // The shell is limited and preloaded only for what it execs.
        std::vector<std::string> sh = {"-c",
                                       "cd \"$0\" && ulimit -v $1 && shift && export LD_PRELOAD=$1 NDL_MAIN_MARK=$2 "
                                       "&& shift 2 && exec \"$@\"",
                                       dir, std::to_string(kb), NDL_MAIN_MARK_SHIM, mark, kBin + "/" + c.program};
        sh.insert(sh.end(), args.begin(), args.end());
        Run run{run_program("/bin/sh", sh), false};
        run.started = std::filesystem::exists(mark);
        return run;
    };
    // The least limit (in KB) at which PRED holds, in (lo, hi].
    auto least = [](rlim_t lo, rlim_t hi, auto pred) {
        while (hi - lo > 4) {
            rlim_t mid = lo + (hi - lo) / 2;
            (pred(mid) ? hi : lo) = mid;
        }
        return hi;
    };
    constexpr rlim_t kLow = 1024, kHigh = 80 << 10;
    ASSERT_FALSE(at(kLow).started);
    Run top = at(kHigh);
    ASSERT_EQ(top.r.status, 0) << top.r.out << top.r.err;
    rlim_t good = least(kLow, kHigh, [&](rlim_t kb) { return at(kb).r.status == 0; });
    rlim_t start = least(kLow, good, [&](rlim_t kb) { return at(kb).started; });
    // Page by page around where the program starts, every 32 KB (NDL_LIMIT_STEP_KB)
    // up to the whole run, where a library fails to load a page or two
    // wide, and every MB from there to 80 MB (memory is not monotonic: a
    // failure may fall above the least limit the search found to end well).
    const char *step_kb = std::getenv("NDL_LIMIT_STEP_KB");
    rlim_t step = std::max<rlim_t>(4, step_kb ? std::strtoul(step_kb, nullptr, 10) : 32);
    std::vector<rlim_t> limits;
    for (rlim_t kb = std::max(kLow, start - 256); kb < std::min(good, start + 256); kb += 4) limits.push_back(kb);
    for (rlim_t kb = start + 256; kb < good; kb += step) limits.push_back(kb);
    for (rlim_t kb = good; kb <= kHigh; kb += 1024) limits.push_back(kb);
    std::map<std::string, std::string> wrong;  // the limits of each way of ending wrongly
    int loaders = 0;
    for (rlim_t kb : limits) {
        Run run = at(kb);
        const ProgramRun &r = run.r;
        const std::string said = r.out + r.err;
        std::string why;
        if (!run.started) {
            ++loaders;
            continue;
        }
        if (r.status == -1)
            why = "a signal";
        else if (r.status != 0 && std::find(c.failed.begin(), c.failed.end(), r.status) == c.failed.end())
            why = "status " + std::to_string(r.status);
        else if (r.status != 0 && said.find("memory") == std::string::npos)
            why = "a failure that does not say memory";
        else if (r.status != 0 && c.repo == Repo::File && std::filesystem::exists(made))
            why = "a failure that left its repository file";
        if (why.empty()) continue;
        std::string &limits_of = wrong[why];
        if (limits_of.empty()) limits_of = "the first said: " + said.substr(0, 300) + "\nat (KB):";
        limits_of += " " + std::to_string(kb);
    }
    if (c.repo == Repo::Server) pg_drop_database(made);
    std::printf("%zu limits from %lu KB (the program starts) to %lu KB, the whole run from %lu KB; %d runs did "
                "not start\n", limits.size(), static_cast<unsigned long>(start), static_cast<unsigned long>(kHigh),
                static_cast<unsigned long>(good), loaders);
    for (const auto &[why, at] : wrong) ADD_FAILURE() << why << "; " << at;
}

INSTANTIATE_TEST_SUITE_P(Programs, TightLimits, ::testing::ValuesIn(kTight),
                         [](const ::testing::TestParamInfo<Tight> &i) { return std::string(i.param.name); });

}  // namespace
