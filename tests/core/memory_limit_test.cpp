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
// them: at the lowest the C++ runtime has no room for an exception (its
// emergency pool is made before main, from what is left then), further up
// each failure falls elsewhere. Each run ends with a status, a failure with
// a word of memory (or the loader's "failed to map": a library with no
// room), never a signal, and a failed one leaves no repository file.
TEST_F(AddressSpaceLimit, ProgramsEndWithAStatusAtEveryTightLimit) {
    struct Case {
        const char *program;
        std::vector<std::string> args;
        std::vector<int> failed;
        bool makes_repository;
    };
    const std::string made = dir + "/tight.db";
    ProgramRun sealed = run_program(kBin + "/encrypt", {"-e", "some text", "key"});
    ASSERT_EQ(sealed.status, 0);
    sealed.out.pop_back();
    const std::vector<Case> cases = {
        {"extproc", {"call", "addrkit", "C_evaluate_expression", "", "x", "1"}, {1, 2}, false},
        {"encrypt", {"-e", "some text", "key"}, {1}, false},
        {"encrypt", {"-d", sealed.out, "key"}, {1}, false},
        {"cfgload", {kExamples + "/network.ndl", "u/p/tight.db"}, {1}, true},
        {"extproc", {"--repository", made, "parse", "--dir", kExamples, "--files", "network.ndl"}, {2}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
        auto at = [&](rlim_t kb) {
            std::filesystem::remove(made);
            std::vector<std::string> sh = {"-c", "cd \"$0\" && ulimit -v $1 && shift && exec \"$@\"", dir,
                                           std::to_string(kb), kBin + "/" + c.program};
            sh.insert(sh.end(), c.args.begin(), c.args.end());
            return run_program("/bin/sh", sh);
        };
        // The loader ends what it cannot start with 127, or a signal.
        auto started = [&](rlim_t kb) {
            int status = at(kb).status;
            return status != 127 && status != -1;
        };
        // The least limit (in KB) at which PRED holds, in (lo, hi].
        auto least = [](rlim_t lo, rlim_t hi, auto pred) {
            while (hi - lo > 4) {
                rlim_t mid = lo + (hi - lo) / 2;
                (pred(mid) ? hi : lo) = mid;
            }
            return hi;
        };
        constexpr rlim_t kLow = 1024, kHigh = 1 << 18;
        ASSERT_FALSE(started(kLow));
        ASSERT_EQ(at(kHigh).status, 0);
        rlim_t good = least(kLow, kHigh, [&](rlim_t kb) { return at(kb).status == 0; });
        rlim_t start = least(kLow, good, started);
        // Page by page around where main starts (an abort there reads as the
        // loader's failure to the search), then 64 steps up to the whole run.
        std::vector<rlim_t> limits;
        for (rlim_t kb = std::max(kLow, start - 256); kb < std::min(good, start + 256); kb += 4) limits.push_back(kb);
        rlim_t step = std::max<rlim_t>(4, (good - std::min(good, start + 256)) / 64);
        for (rlim_t kb = start + 256; kb < good; kb += step) limits.push_back(kb);
        std::string wrong;
        for (rlim_t kb : limits) {
            ProgramRun r = at(kb);
            const std::string said = r.out + r.err;
            std::string why;
            // Below main: the loader's 127 with its own words, or its crash
            // in setting up thread-local storage, which says nothing.
            bool loader = r.status == 127 && r.out.empty() &&
                          (r.err.find("while loading shared libraries") != std::string::npos ||
                           r.err == "out of memory\n" || r.err.find("cannot allocate") != std::string::npos);
            if (loader || (r.status == -1 && said.empty())) continue;
            if (r.status == -1)
                why = "a signal";
            else if (r.status != 0 && std::find(c.failed.begin(), c.failed.end(), r.status) == c.failed.end())
                why = "status " + std::to_string(r.status);
            else if (r.status != 0 && said.find("memory") == std::string::npos &&
                     said.find("failed to map") == std::string::npos)
                why = "a failure that does not say memory";
            else if (r.status != 0 && c.makes_repository && std::filesystem::exists(made))
                why = "a failure that left its repository file";
            if (!why.empty()) wrong += "\n" + std::to_string(kb) + " KB: " + why + ": " + said.substr(0, 300);
        }
        EXPECT_EQ(wrong, "") << limits.size() << " limits from " << start << " KB (the loader starts it) to " << good
                             << " KB (it ends well)";
    }
}

}  // namespace
