// The host through its C++ API and through the extproc program, on the
// exports of libhosttest.so.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fault_hook.h"
#include "host.h"
#include "oci.h"
#include "repo_test.h"
#include "run_program.h"

// The test's own environment, which extproc() copies as the base of each child's environment
// before applying the entries a test passes.
extern char **environ;

namespace fs = std::filesystem;
using extproc::CallResult;
using extproc::Session;

namespace {

// The folder of built programs and libraries: extproc, libhosttest.so, libcfgproc.so and the
// others are looked up here, and a missing libcfgproc.so makes several tests skip or stop early.
const std::string kBin = NDL_BIN_DIR;

// The first column of the first row, as another connection reads it.
std::string query_value(const std::string &db_path, const char *query) {
    // An empty result gives "", so callers can compare without a check for no rows.
    std::vector<std::string> rows = query_rows(db_path, query);
    return rows.empty() ? "" : rows[0];
}

// Each test gets its own folder under /tmp and the name of a fresh repository in it. TearDown
// drops that repository and every one made by another(), then removes the folder.
class ExtprocHost : public ::testing::Test {
protected:
    fs::path dir;
    std::string repo;

    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array
        // rather than a string literal.
        char t[] = "/tmp/extproc_testXXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
        if (on_server_backend() && !pg_server_available()) GTEST_SKIP() << "no test server (PGHOST, PGPORT)";
        // Several tests expect repository_exists(repo) to be false after runs that only print
        // usage or fail. The repository named here is therefore not yet made, and it appears only
        // when a run commits into it.
        repo = fresh_repository(dir.string(), "repo.db");
    }
    void TearDown() override {
        // Clears any fault armed by inject_fault before the drops, so an armed fault does not
        // outlive the test.
        clear_faults();
        drop_repository(repo);
        for (const std::string &other : others) drop_repository(other);
        fs::remove_all(dir);
    }
    // Another new repository, gone with the test's.
    std::string another(const std::string &name) { return others.emplace_back(fresh_repository(dir.string(), name)); }
    // The names another() returned. TearDown drops each of them along with repo.
    std::vector<std::string> others;
    // Writes CONTENT byte for byte to NAME under the test folder, making any parent folders first.
    // Returns the full path, which tests pass as an "@path" argument.
    std::string file(const std::string &name, const std::string &content) {
        fs::path p = dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    // The rows of HOSTROWS as another connection sees them.
    std::vector<std::string> rows() { return query_rows(repo, "SELECT VAL FROM HOSTROWS ORDER BY VAL"); }

    // status stays -1 when the spawn fails or the child ends by a signal. The tests expect only 0,
    // 1 or 2, so -1 cannot pass for any of them.
    struct Run {
        int status = -1;
        std::string out, err;
    };
    // Runs extproc on the test repository; ENV entries "NAME=value" set a
    // variable, "NAME" removes it.
    Run extproc(std::vector<std::string> args, const std::vector<std::string> &env = {},
                bool with_repo = true) {
        // with_repo false lets a case give --repository itself, elsewhere or not at all.
        if (with_repo) args.insert(args.begin(), {"--repository", repo});
        std::vector<std::string> envs;
        // Drops each inherited variable that ENV names, whether ENV sets it or removes it. A bare
        // "NAME" has no '=', so substr(0, npos) is the whole entry and matches the name. For
        // example, {"NDL_LIBDIR"} drops NDL_LIBDIR and adds nothing back.
        for (char **e = environ; *e; ++e) {
            std::string kv = *e, name = kv.substr(0, kv.find('='));
            bool replaced = false;
            for (const std::string &c : env) replaced |= c.substr(0, c.find('=')) == name;
            if (!replaced) envs.push_back(kv);
        }
        // Only entries with '=' are added back, so "NDL_LIBDIR=/x" replaces the inherited value
        // and "NDL_LIBDIR" just removes it.
        for (const std::string &c : env)
            if (c.find('=') != std::string::npos) envs.push_back(c);
        // Output goes to two files in the test folder, truncated on each run, and both are read
        // back after the child ends.
        std::string exe = kBin + "/extproc", out = (dir / "out").string(), err = (dir / "err").string();
        // argv and envp point into the strings of args and envs, so those locals must outlive
        // posix_spawn, which they do.
        std::vector<char *> argv{exe.data()}, envp;
        for (std::string &a : args) argv.push_back(a.data());
        for (std::string &e : envs) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The file actions open the two files as descriptors 1 and 2 in the child only, leaving
        // the test's own streams alone.
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid;
        Run r;
        // posix_spawn takes the built envp rather than environ, which is how the ENV removals take
        // effect.
        if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0) {
            int ws = 0;
            waitpid(pid, &ws, 0);
            r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
        }
        posix_spawn_file_actions_destroy(&fa);
        // A file that cannot be opened reads as an empty string.
        auto slurp = [](const std::string &p) {
            std::stringstream s;
            s << std::ifstream(p).rdbuf();
            return s.str();
        };
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
};

// Both tables end at an entry whose library is null. Each library/procedure pair may appear once
// across both tables, and nparams must lie in 0..kMaxParams.
TEST(ExtprocCallSpecs, EveryLineIsWellFormed) {
    std::set<std::string> seen;
    for (const extproc::CallSpec *table : {extproc::kCallSpecs, extproc::kTestCallSpecs})
    for (const extproc::CallSpec *s = table; s->library; ++s) {
        SCOPED_TRACE(std::string(s->library) + " " + s->procedure);
        EXPECT_TRUE(seen.insert(std::string(s->library) + "/" + s->procedure).second) << "listed twice";
        ASSERT_GE(s->nparams, 0);
        ASSERT_LE(s->nparams, extproc::kMaxParams);
        // A count that disagrees with the list would shift every argument.
        for (int i = 0; i < extproc::kMaxParams; ++i)
            EXPECT_EQ(s->params[i].name != nullptr, i < s->nparams) << "parameter " << i;
        // Text and buffer outputs need a positive size, because the declared size is the buffer
        // the host passes, as T_echo's 4000 shows below.
        for (int i = 0; i < s->nparams; ++i) {
            if (s->params[i].kind == extproc::ParamKind::TextOut || s->params[i].kind == extproc::ParamKind::BufOut) {
                EXPECT_GT(s->params[i].size, 0);
            }
        }
    }
}

TEST(ExtprocFormat, LogBreaksAndCallLines) {
    // Without raw, each complete "<br>" becomes a newline: "a<br>b \n<br><br>c<br" gives "a\nb
    // \n\n\nc<br", and the trailing "<br" lacks its '>' so it stays. With raw, the text is
    // unchanged.
    EXPECT_EQ(extproc::format_log("a<br>b \n<br><br>c<br", false), "a\nb \n\n\nc<br");
    EXPECT_EQ(extproc::format_log("a<br>b", true), "a<br>b");
    CallResult r;
    r.ret = 2;
    // Each output holds its name, its kind, a null flag and a value. A null output prints <null>
    // whatever its value, here "stale".
    r.outs = {{"result", extproc::ParamKind::TextOut, true, "stale"}, {"n", extproc::ParamKind::IntOut, false, "7"}};
    // The format is "return: N", then one "name: value" line per output in declared order.
    EXPECT_EQ(extproc::format_call(r), "return: 2\nresult: <null>\nn: 7\n");
}

TEST_F(ExtprocHost, TextIntAndIndicatorsRoundTrip) {
    Session s(repo);
    ASSERT_TRUE(s.ok()) << s.error();
    // T_echo repeats the text COUNT times: "ab" with 3 gives "ababab", of length 6, and the error
    // stays null.
    CallResult r = s.call("hosttest", "T_echo", {"ab", "3"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(extproc::format_call(r), "return: 0\nresult: ababab\nlength: 6\nerror: <null>\n");

    // An empty text repeated twice gives a null result, yet the call still returns 0.
    r = s.call("hosttest", "T_echo", {"", "2"});  // NULL result on success
    EXPECT_EQ(r.ret, 0);
    EXPECT_TRUE(r.out("result")->null);

    // A negative count returns 2 with a null result and the error text set.
    r = s.call("hosttest", "T_echo", {"x", "-1"});
    EXPECT_EQ(r.ret, 2);
    EXPECT_TRUE(r.out("result")->null);
    EXPECT_FALSE(r.out("error")->null);
    EXPECT_EQ(r.out("error")->value, "Error : negative count -1\n");

    // The buffer and the length passed are the declared 4000.
    r = s.call("hosttest", "T_echo", {"x", "3999"});
    EXPECT_EQ(r.ret, 0);
    EXPECT_EQ(r.out("result")->value, std::string(3999, 'x'));
    // 3999 characters fit and 4000 do not, so the limit lies one below the declared size.
    r = s.call("hosttest", "T_echo", {"x", "4000"});
    EXPECT_EQ(r.ret, 2);
    EXPECT_EQ(r.out("error")->value, "Error : result longer than 4000\n");
    // close() returns true only when the session ended without error. Otherwise error() says why.
    EXPECT_TRUE(s.close()) << s.error();
}

TEST_F(ExtprocHost, ClobsInAndOut) {
    Session s(repo);
    ASSERT_TRUE(s.ok()) << s.error();
    // T_clob drops leading spaces and squeezes each run of spaces into one, keeping one trailing:
    // "  a bb   c " becomes "a bb c ". The length 11 is that of the input.
    CallResult r = s.call("hosttest", "T_clob", {"  a bb   c "});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.out("output")->value, "a bb c ");
    EXPECT_EQ(r.out("length")->value, "11");

    std::string big;
    // 3000 addresses make a text of tens of kilobytes, far past the 4000 of a text parameter. It
    // is already single-spaced, so the output must equal it exactly. The library is named here by
    // its full path rather than by "hosttest".
    for (int i = 0; i < 3000; ++i) big += "10.0.0." + std::to_string(i % 256) + " ";
    r = s.call(kBin + "/libhosttest.so", "T_clob", {"@" + file("in.txt", big)});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.out("output")->value, big);

    r = s.call("hosttest", "T_clob", {""});
    EXPECT_EQ(r.ret, 0);
    EXPECT_EQ(r.out("output")->value, "");

    // A missing file and a folder are both refused before the call, so called stays false.
    for (const fs::path &unreadable : {dir / "absent", dir}) {
        r = s.call("hosttest", "T_clob", {"@" + unreadable.string()});
        EXPECT_FALSE(r.called);
        EXPECT_NE(r.error.find("cannot read"), std::string::npos) << r.error;
    }

    // The host's own CLOB write failing stops the call; the export's failing
    // comes back as its error text.
    inject_fault("lobwrite", 1, OCI_ERROR);
    r = s.call("hosttest", "T_clob", {"a b"});
    EXPECT_FALSE(r.called);
    inject_fault("lobwrite", 2, OCI_ERROR);
    r = s.call("hosttest", "T_clob", {"a b"});
    EXPECT_EQ(r.ret, 2);
    // rfind(x, 0) == 0 is a prefix test, used this way throughout the file.
    EXPECT_EQ(r.out("error")->value.rfind("Error in OCILobWrite -- -1 ", 0), 0u) << r.out("error")->value;
}

TEST_F(ExtprocHost, RefusesWhatItCannotCall) {
    Session s(repo);
    ASSERT_TRUE(s.ok()) << s.error();
    // The cases are too few arguments, too many, a number with trailing text, an empty number, and
    // 2147483648, one past the int range. Each is refused before the call.
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"a"}, {"a", "1", "2"}, {"a", "1x"}, {"a", ""}, {"a", "2147483648"}}) {
        CallResult r = s.call("hosttest", "T_echo", args);
        EXPECT_FALSE(r.called) << args.size();
        EXPECT_FALSE(r.error.empty());
    }
    // -2147483648 is the least int: it is accepted and passed on, and T_echo refuses it as a
    // negative count with return 2.
    EXPECT_EQ(s.call("hosttest", "T_echo", {"a", "-2147483648"}).ret, 2);
    EXPECT_NE(s.call("hosttest", "T_nope", {}).error.find("unknown procedure"), std::string::npos);
    EXPECT_NE(s.call("/no/such/libhosttest.so", "T_echo", {"a", "1"}).error.find("cannot load"), std::string::npos);

    // A repository path inside missing folders fails the session, and its calls are refused.
    Session bad((dir / "no" / "such" / "x.db").string());
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().empty());
    EXPECT_FALSE(bad.call("hosttest", "T_echo", {"a", "1"}).called);

    // Without a repository: CLOB work runs, database work is refused, and
    // no file is made.
    std::string unused = (dir / "unused.db").string();
    // Attach::None gives a session with no repository. A CLOB-only procedure runs in it, a writing
    // one is refused with the text below, and the path is never created.
    Session bare(unused, extproc::Attach::None);
    ASSERT_TRUE(bare.ok()) << bare.error();
    EXPECT_EQ(bare.call("hosttest", "T_clob", {"a  b"}).out("output")->value, "a b ");
    CallResult r = bare.call("hosttest", "T_write", {"a", "0"});
    EXPECT_FALSE(r.called);
    EXPECT_EQ(r.error, "T_write needs a repository, and the session has none");
    EXPECT_TRUE(bare.close()) << bare.error();
    EXPECT_FALSE(fs::exists(unused));
}

TEST_F(ExtprocHost, CommitsOnZeroRollsBackOtherwise) {
    Session s(repo);
    ASSERT_TRUE(s.ok()) << s.error();
    // T_write's second argument is the return it gives: 0 keeps the row and 2 discards it. "it's"
    // carries a quote into the stored value.
    EXPECT_TRUE(s.call("hosttest", "T_write", {"it's", "0"}).ok());
    EXPECT_TRUE(s.call("hosttest", "T_write", {"dropped", "2"}).ok());
    // The first row is already visible to another connection, so each call that returns 0 is
    // committed before the next call.
    EXPECT_EQ(rows(), std::vector<std::string>{"it's"});  // visible while the session is open
    EXPECT_TRUE(s.call("hosttest", "T_write", {"later", "0"}).ok());
    EXPECT_TRUE(s.close()) << s.error();
    EXPECT_EQ(rows(), (std::vector<std::string>{"it's", "later"}));

    // The same through the program, one session per run: a procedure that
    // returned other than 0 failed.
    EXPECT_EQ(extproc({"call", "hosttest", "T_write", "x", "2"}).status, 1);
    // extproc exits 1 when the procedure returned non-zero and 0 when it returned 0. Only "y"
    // joins the rows.
    EXPECT_EQ(extproc({"call", "hosttest", "T_write", "y", "0"}).status, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"it's", "later", "y"}));
}

TEST_F(ExtprocHost, ProgramPrintsCalls) {
    // extproc prints the same text that format_call gives for the same call.
    Run r = extproc({"call", "hosttest", "T_echo", "ab", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "return: 0\nresult: ababab\nlength: 6\nerror: <null>\n");

    // {"NDL_LIBDIR"} removes the variable. The output ends with "\n\n" because the error text's
    // own newline comes before the line break of the format.
    r = extproc({"call", "hosttest", "T_echo", "x", "-1"}, {"NDL_LIBDIR"});  // found beside extproc
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "return: 2\nresult: <null>\nlength: 0\nerror: Error : negative count -1\n\n");

    r = extproc({"call", kBin + "/libhosttest.so", "T_clob", "@" + file("l.txt", "1.2.3.4  5.6.7.8")});
    EXPECT_EQ(r.out, "return: 0\noutput: 1.2.3.4 5.6.7.8 \nlength: 16\nerror: <null>\n");

    // The file list splits on commas, and each file is joined to the folder with a backslash, as
    // d\a and d\b show.
    r = extproc({"call", "hosttest", "T_parsefile", "d", "a,b", "m"});
    EXPECT_EQ(r.out,
              "return: 0\nlog: \n --- FILE:  d\\a --- \n<br>\n --- FILE:  d\\b --- \n<br>mode m\n<br>\n"
              "message: <null>\n");
}

TEST_F(ExtprocHost, ProgramExitsTwoOnErrors) {
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "fake");
    // A real library under the expected name that lacks the hosttest procedures. Loading it
    // succeeds, but the call must still end in status 2.
    fs::copy_file(kBin + "/libndloci.so", dir / "fake" / "libhosttest.so", fs::copy_options::none);
    // A file that exists but is not a database, used as a repository that must be refused and left
    // unchanged.
    std::string notdb = file("notdb.db", "just text\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        bool with_repo;
    };
    std::vector<Case> cases = {
        {{}, {}, true},
        {{"frobnicate"}, {}, true},
        {{"--repository"}, {}, false},
        {{"parse", "--files", "a", "--repository"}, {}, true},
        {{"call", "--repository"}, {}, false},
        {{"parse", "--repository", (dir / "typo.db").string(), "--files", "a"}, {}, true},
        {{"call", "hosttest"}, {"NDL_LIBDIR=" + (dir / "empty").string()}, true},
        {{"call", (dir / "no" / "libhosttest.so").string()}, {}, true},
        {{"--repository", (dir / "typo.db").string(), "call", "hosttest", "T_nope"}, {}, false},
        {{"call", "nolib", "T_echo", "a", "1"}, {}, true},
        {{"call", "hosttest", "T_echo", "a"}, {}, true},
        {{"call", "hosttest", "T_echo", "a", "one"}, {}, true},
        {{"call", "hosttest", "T_echo", "a", "1"}, {"NDL_LIBDIR=" + (dir / "empty").string()}, true},
        {{"call", "hosttest", "T_write", "a", "0"}, {"NDL_LIBDIR=" + (dir / "empty").string()}, true},
        {{"call", (dir / "fake" / "libhosttest.so").string(), "T_echo", "a", "1"}, {}, true},
        {{"--repository", (dir / "no" / "x.db").string(), "call", "hosttest", "T_write", "a", "0"}, {}, false},
        {{"--repository", notdb, "call", "hosttest", "T_write", "a", "0"}, {}, false},
        {{"parse"}, {}, true},
        {{"parse", "--files"}, {}, true},
        {{"parse", "--files", "a", "--bogus"}, {}, true},
        {{"--repository", (dir / "typo.db").string(), "parse", "--files", "a", "--mode", "createversoin"}, {}, false},
    };
    // Each case needs exit status 2, some text on standard error, and nothing on standard output.
    for (const Case &c : cases) {
        Run r = extproc(c.args, c.env, c.with_repo);
        std::string what = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_FALSE(r.err.empty()) << what;
        EXPECT_EQ(r.out, "") << what;
    }
    // Neither a mistyped name or mode nor a refused repository is touched.
    EXPECT_FALSE(fs::exists(dir / "typo.db"));
    // The refused non-database keeps its exact contents.
    std::stringstream s;
    s << std::ifstream(notdb).rdbuf();
    EXPECT_EQ(s.str(), "just text\n");
}

// --help and -h answer on standard output; a mode word the loader does
// not know is a usage error, where the loader would run a plain load.
TEST_F(ExtprocHost, ProgramFollowsCommandLineConventions) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool usage_out;      // the usage on standard output
        std::string err;     // what standard error begins with
    };
    // The last case's mode is misspelt: it ends with status 2, the reason, and the usage on
    // standard error.
    std::vector<Case> cases = {
        {{"--help"}, 0, true, ""},
        {{"-h"}, 0, true, ""},
        {{"--repository", repo, "--help"}, 0, true, ""},
        {{"parse", "--files", "a.ndl", "--mode", "createversoin"}, 2, false,
         "extproc: unknown mode createversoin\nusage: extproc "},
    };
    // run_program is given no repository, so only the explicit --repository case names one. Per
    // the check below, no case may create it.
    for (const Case &c : cases) {
        ProgramRun r = run_program(kBin + "/extproc", c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.usage_out) {
            // The usage must list the modes as "a, b or c", the form the manual page test reads
            // its mode names from.
            EXPECT_EQ(r.out.rfind("usage: extproc [--repository REPO] parse ", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("createversion, updateversion or initializedata"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    EXPECT_FALSE(repository_exists(repo));
}

// call without a procedure lists what can be called, with the parameters in
// order; a wrong count shows them; a misspelt library is told as such.
TEST_F(ExtprocHost, ProgramListsProceduresAndTheirParameters) {
    // The signature line that extproc prints for T_echo. echo.substr(7, size - 8) drops "T_echo("
    // (7 characters) and the closing ")", leaving only the parameter list that the wrong-count
    // message quotes.
    const std::string echo =
        "T_echo(text text in, number int in, result text out(4000), length int out, error text out(4000))";
    // A listing for one library starts with "NAME:" and indents each procedure by two spaces.
    Run r = extproc({"call", "hosttest"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("hosttest:\n  " + echo + "\n  T_clob(context context, input clob in, output clob out, ", 0),
              0u)
        << r.out;
    // A bare call lists every library, and a mangled export name is shown just as it is.
    r = extproc({"call"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string &line : std::vector<std::string>{"cfgproc:\n  NDL_parsefile(context context, log clob out, repository text in, ", "\nhosttest:\n  " + echo,
          "\nfolderwalk:\n  _Z7dirlistPcS_(dir text in, out buffer out(32768))\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The second address build: addrkit's lines it exports, and its own.
    r = extproc({"call", "tmplibaddrkit"});
    // The listing of "tmplibaddrkit" must include these two procedures and must leave out
    // C_check_dir.
    EXPECT_NE(r.out.find("\n  C_compute_mask(prefix int in, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  C_get_ipaddress_natLob("), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("C_check_dir"), std::string::npos) << r.out;

    // A library that cannot be loaded is told, and fails the listing of
    // them all; the others are still listed.
    fs::create_directories(dir / "some");
    // This folder holds hosttest and no other library, so the full listing prints hosttest, then
    // fails on the next library with status 2. Its error names only the library that failed.
    fs::create_symlink(kBin + "/libhosttest.so", dir / "some" / "libhosttest.so");
    r = extproc({"call"}, {"NDL_LIBDIR=" + (dir / "some").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.rfind("hosttest:\n  " + echo + "\n", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("extproc: cannot load library " + (dir / "some").string() + "/libaddrkit.so: "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("libhosttest"), std::string::npos) << r.err;

    r = extproc({"call", "hosttest", "T_echo", "a"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "extproc: wrong number of arguments for T_echo: 1 given, 2 expected; its parameters: " +
                         echo.substr(7, echo.size() - 8) + "\n");
    // A misspelt library gives the same error with or without a procedure, and it lists the known
    // libraries.
    for (std::vector<std::string> args : {std::vector<std::string>{"call", "addrkt"}, {"call", "addrkt", "C_compute_mask", "24"}}) {
        r = extproc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("extproc: unknown library addrkt (the libraries are cfgproc, addrkit, ", 0), 0u) << r.err;
    }
    // Listing and argument errors leave the repository uncreated.
    EXPECT_FALSE(repository_exists(repo));
}

// --repository goes before the command, or after it: among parse's
// options, or right after call; --repository=REPO as well.
TEST_F(ExtprocHost, RepositoryBeforeOrAfterTheCommand) {
    // A second repository that the four placements of --repository write into.
    std::string other = another("other.db");
    EXPECT_EQ(extproc({"call", "--repository", other, "hosttest", "T_write", "after", "0"}, {}, false).status, 0);
    EXPECT_EQ(extproc({"--repository", other, "call", "hosttest", "T_write", "before", "0"}, {}, false).status, 0);
    EXPECT_EQ(extproc({"call", "--repository=" + other, "hosttest", "T_write", "joined", "0"}, {}, false).status, 0);
    EXPECT_EQ(extproc({"--repository=" + other, "call", "hosttest", "T_write", "leading", "0"}, {}, false).status, 0);
    // --repository given twice is refused in either spelling, before or after the command.
    Run twice = extproc({"--repository=" + other, "call", "--repository", other, "hosttest", "T_write", "no", "0"},
                        {}, false);
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err.rfind("extproc: --repository given twice\n", 0), 0u) << twice.err;
    twice = extproc({"--repository", other, "--repository", other, "call", "hosttest", "T_write", "no", "0"}, {},
                    false);
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err.rfind("extproc: --repository given twice\n", 0), 0u) << twice.err;
    // rows() reads repo, so pointing repo here reads the other repository. The two "no" rows are
    // absent because those runs were refused.
    repo = other;
    EXPECT_EQ(rows(), (std::vector<std::string>{"after", "before", "joined", "leading"}));
    // An ARG after LIBRARY is the procedure's, whatever it says.
    Run r = extproc({"call", "hosttest", "T_echo", "--repository=x", "2"});
    // "--repository=x" is T_echo's text, repeated 2 times.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("return: 0\nresult: --repository=x--repository=x\n", 0), 0u) << r.out;
    // An option parse does not know is told by its name alone.
    r = extproc({"parse", "--files", "a", "--repositry=postgresql://u:S3cret@h/db"});
    // The unknown option is reported by its name up to '=', without the value that holds the
    // password.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("extproc: unknown option --repositry\n", 0), 0u) << r.err;
    // A repository name where the command goes: its password is not told.
    r = extproc({"postgresql://u:S3cret@h/db", "parse", "--files", "a"});
    // The command word is echoed only up to the user name, so the password never reaches standard
    // error.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find("S3cret"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("extproc: unknown command postgresql://u:", 0), 0u) << r.err;
    // Nor is a mistyped --repository's, wherever it stands.
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"--repositry=postgresql://u:S3cret@h/db", "parse", "--files", "a"},
             {"call", "--repositry=postgresql://u:S3cret@h/db"},
             {"call", "addrkit", "--repositry=postgresql://u:S3cret@h/db"},
             {"call", "addrkit", "postgresql://u:S3cret@h/db"}}) {
        // Each case must end in status 2, with no password in standard error.
        r = extproc(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.err.find("S3cret"), std::string::npos) << r.err;
    }
    // The rest needs the loader library, and it returns quietly without it.
    if (!fs::exists(kBin + "/libcfgproc.so")) return;
    for (const char *joined : {"", "="}) {
        // Each spelling gets its own new repository, so both runs load into an empty one.
        std::string third = another(*joined ? "fourth.db" : "third.db");
        std::vector<std::string> args{"parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl", "--repository", third,
                                      "--raw"};
        // For "=", the separate value at index 6 is removed and index 5 becomes "--repository="
        // followed by the path.
        if (*joined) args.erase(args.begin() + 6), args[5] += "=" + third;
        r = extproc(args, {}, false);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(query_value(third, "SELECT networkname FROM networks"), "SAMPLENET");
    }
}

// A parse that fails into a repository it made leaves none; one already
// there stays.
TEST_F(ExtprocHost, AFailedParseLeavesNoNewRepository) {
    if (!fs::exists(kBin + "/libcfgproc.so")) GTEST_SKIP() << "the loader is not built yet";
    // mistyped.ndl cannot be loaded, and the repository that the parse would have made must not
    // remain.
    Run r = extproc({"parse", "--files", "mistyped.ndl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(repository_exists(repo));
    // Neither of SQLite's "-wal" and "-shm" side files may remain.
    for (const char *suffix : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(repo + suffix)) << suffix;
    // Once a commit has made the repository, a later failed parse leaves it and its row "x" in
    // place.
    EXPECT_EQ(extproc({"call", "hosttest", "T_write", "x", "0"}).status, 0);
    EXPECT_EQ(extproc({"parse", "--files", "mistyped.ndl"}).status, 2);
    EXPECT_EQ(rows(), std::vector<std::string>{"x"});
}

// A session that committed keeps its repository, whatever fails after; one
// whose only call was refused before it ran leaves none.
TEST_F(ExtprocHost, ASessionThatCommittedKeepsItsRepository) {
    if (!fs::exists(kBin + "/libcfgproc.so")) GTEST_SKIP() << "the loader is not built yet";
    {
        Session s(repo);
        ASSERT_TRUE(s.ok()) << s.error();
        // The first call commits the load, and the failing call after it runs (called is true) yet
        // removes nothing.
        EXPECT_EQ(s.call("cfgproc", "NDL_parsefile", {NDL_EXAMPLES, "network.ndl", ""}).ret, 0);
        CallResult failed = s.call("cfgproc", "NDL_parsefile", {NDL_EXAMPLES, "missing.ndl", ""});
        EXPECT_TRUE(failed.called);
        EXPECT_EQ(failed.ret, 2);
        EXPECT_TRUE(s.close()) << s.error();
    }
    EXPECT_EQ(query_value(repo, "SELECT networkname FROM networks"), "SAMPLENET");

    const std::string fresh = another("fresh.db");
    {
        Session s(fresh);
        ASSERT_TRUE(s.ok()) << s.error();
        // T_write with one argument is refused before it runs, so the session never writes and its
        // repository is not left behind.
        EXPECT_FALSE(s.call("hosttest", "T_write", {"a"}).called);
        EXPECT_TRUE(s.close()) << s.error();
    }
    EXPECT_FALSE(repository_exists(fresh));
}

// A run that fails into a repository it would create leaves no file,
// wherever it fails: before the call (a library that cannot be loaded, a
// wrong count of arguments), at the logon (a refused session, a full disk),
// in the call, at the commit.
TEST_F(ExtprocHost, AFailedRunLeavesNoNewRepository) {
    if (!fs::exists(kBin + "/libcfgproc.so")) GTEST_SKIP() << "the loader is not built yet";
    const std::vector<std::string> load = {"parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"};
    // No file may grow past 64 KiB, short of the schema.
    const std::vector<std::string> full_disk = {"-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\""};
    // env is one "NAME=value" entry, or empty for none, and disk_full runs the program under a
    // file-size limit.
    struct Case {
        std::vector<std::string> args;
        std::string env;
        bool disk_full = false;
    } cases[] = {
        {load, "NDL_LIBDIR=/nonexistent"},
        {{"call", "cfgproc", "NDL_parsefile", "a", "b"}, ""},
        {load, "NDL_OCI_FAULT=sessionbegin:1"},
        {load, "", true},
        {{"parse", "--files", "missing.ndl"}, "NDL_OCI_FAULT=checkpoint:1"},
        {load, "NDL_OCI_FAULT=commit:1,checkpoint:1"},
    };
    for (const Case &c : cases) {
        // On a server backend the client writes no file of the repository, so the size limit has
        // nothing to stop.
        if (c.disk_full && on_server_backend()) continue;  // the client writes no file of the repository
        SCOPED_TRACE(c.args.back() + " " + c.env + (c.disk_full ? "full disk" : ""));
        std::vector<std::string> args = c.disk_full ? full_disk : std::vector<std::string>{};
        if (c.disk_full) args.push_back(kBin + "/extproc");
        args.insert(args.end(), {"--repository", repo});
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Under bash, trap '' XFSZ makes a write past the limit fail instead of killing the
        // process. ulimit -f 64 sets 64 one-kilobyte blocks, and exec "$0" "$@" replaces the shell
        // with extproc, which is why the path of extproc comes right after the script.
        ProgramRun r = run_program(c.disk_full ? "/bin/bash" : kBin + "/extproc", args, Stdout::Captured,
                                   c.env.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.env});
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_FALSE(r.out.empty() && r.err.empty());  // the log or the program says why
        // That phrase belongs to a load that committed (see the SQLite test below), and none of
        // these runs committed.
        EXPECT_EQ(r.err.find("must stay beside it"), std::string::npos) << r.err;
        EXPECT_FALSE(repository_exists(repo));
        for (const char *suffix : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(repo + suffix)) << suffix;
    }
    ProgramRun r = run_program(kBin + "/extproc", {"--repository", repo, "call", "cfgproc", "NDL_parsefile", "a", "b"},
                               Stdout::Captured, {"NDL_LIBDIR=/nonexistent"});
    // The library path is NDL_LIBDIR followed by "/lib", the name and ".so".
    EXPECT_EQ(r.err.rfind("extproc: cannot load library /nonexistent/libcfgproc.so: ", 0), 0u) << r.err;
}

// A load that committed, whose rows cannot leave SQLite's log, says so.
TEST_F(ExtprocHost, ACommittedLoadWhoseLogStaysSaysSoSqlite) {
    SKIP_UNLESS_SQLITE();
    if (!fs::exists(kBin + "/libcfgproc.so")) GTEST_SKIP() << "the loader is not built yet";
    std::vector<std::string> args{"--repository", repo, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"};
    // The commit succeeds and only the checkpoint that follows fails, so the exit status is 0, the
    // message is the one below, and the rows are still there.
    ProgramRun r = run_program(kBin + "/extproc", args, Stdout::Captured, {"NDL_OCI_FAULT=checkpoint:1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "extproc: the repository \"" + repo + "\" could not be closed whole (database or disk is full): "
                     "its committed rows are in \"" + repo + "-wal\", which must stay beside it\n");
    EXPECT_EQ(query_value(repo, "SELECT networkname FROM networks"), "SAMPLENET");
}

// A CLOB's file is a regular file, as an NDL file is: a FIFO, a device or a
// folder is refused at once, by its name (timeout ends a run that hangs).
TEST_F(ExtprocHost, ClobFilesAreRegularFiles) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with no writer would block an open or read, and /dev/zero never ends. timeout's 60
    // seconds ends a run that hangs, and the expected status 2 fails the test if that happens.
    for (const std::string &path : {fifo, std::string("/dev/zero"), dir.string()}) {
        ProgramRun r = run_program("/usr/bin/timeout", {"60", kBin + "/extproc", "call", "hosttest", "T_clob", "@" + path});
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_EQ(r.err, "extproc: cannot read " + path + " for argument input\n");
        EXPECT_EQ(r.out, "");
    }
}

// What extproc call prints is its result: lost, the call failed (status 1).
TEST_F(ExtprocHost, ProgramTellsALostResult) {
    for (Stdout to : {Stdout::Full, Stdout::ClosedPipe}) {
        // The reason texts are the system's messages for a full device and a closed pipe.
        std::string why = to == Stdout::Full ? "(No space left on device)" : "(Broken pipe)";
        // Both the result of a call and the usage count as output: failing to write either gives
        // status 1.
        ProgramRun r = run_program(kBin + "/extproc", {"--repository", repo, "call", "hosttest", "T_echo", "ab", "3"}, to);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "extproc: the result could not be written " + why + "\n");
        r = run_program(kBin + "/extproc", {"--help"}, to);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "extproc: the usage could not be written " + why + "\n");
    }
}

// Every procedure that needs no repository (the address, directory and
// CLOB-only ones) runs without one: no database file appears in the working
// folder, and it answers as it does in a session on a repository.
TEST_F(ExtprocHost, CallsThatNeedNoRepositoryLeaveNone) {
    fs::path bare = dir / "bare", with = dir / "with";
    fs::create_directories(bare);
    fs::create_directories(with);
    // run_program runs in the current folder, so run_in moves there and back, and the default
    // repository is looked for in that folder.
    fs::path home = fs::current_path();
    // Without NDL_REPOSITORY, the default is repository.db in the working folder, as the last
    // lines check.
    unsetenv("NDL_REPOSITORY");
    auto run_in = [&](const fs::path &cwd, std::vector<std::string> args) {
        fs::current_path(cwd);
        ProgramRun r = run_program(kBin + "/extproc", std::move(args));
        fs::current_path(home);
        return r;
    };
    int ran = 0;
    for (const extproc::CallSpec *table : {extproc::kCallSpecs, extproc::kTestCallSpecs})
    for (const extproc::CallSpec *s = table; s->library; ++s) {
        // Procedures that need a repository, and those whose library is not built, are skipped.
        if (s->repository || !fs::exists(kBin + "/lib" + s->library + ".so")) continue;
        std::vector<std::string> args{"call", s->library, s->procedure};
        for (int i = 0; i < s->nparams; ++i) {
            const extproc::ParamSpec &p = s->params[i];
            if (p.kind == extproc::ParamKind::IntIn || std::strstr(p.name, "prefixes"))
                args.push_back("24");
            else if (p.kind == extproc::ParamKind::TextIn || p.kind == extproc::ParamKind::ClobIn)
                args.push_back("10.0.0.0");
        }
        SCOPED_TRACE(std::string(s->library) + " " + s->procedure);
        ProgramRun bare_run = run_in(bare, args);
        args.insert(args.begin(), {"--repository", (with / "repo.db").string()});
        ProgramRun with_run = run_in(with, args);
        // The bare run must not end in 2, the status for a usage or host error. The two runs must
        // agree on status, output and errors.
        EXPECT_NE(bare_run.status, 2) << bare_run.err;
        EXPECT_EQ(bare_run.status, with_run.status);
        EXPECT_EQ(bare_run.out, with_run.out);
        EXPECT_EQ(bare_run.err, with_run.err);
        EXPECT_FALSE(fs::exists(bare / "repository.db"));
        ++ran;
    }
    // More than three procedures must have been run, so an unbuilt set of libraries cannot pass by
    // skipping everything.
    EXPECT_GT(ran, 3);
    // A procedure that writes finds its repository where it always did.
    ProgramRun r = run_in(bare, {"call", "hosttest", "T_write", "kept", "0"});
    // A writing procedure run without --repository makes repository.db in the working folder.
    EXPECT_EQ(r.status, 0) << r.err;
    repo = (bare / "repository.db").string();
    EXPECT_EQ(rows(), std::vector<std::string>{"kept"});
}

TEST_F(ExtprocHost, ProgramParsePrintsTheLog) {
    // Skips unless both the library file exists and NDL_parsefile is in the tables.
    if (!fs::exists(kBin + "/libcfgproc.so") || !extproc::find_procedure("cfgproc", "NDL_parsefile"))
        GTEST_SKIP() << "the loader is not built yet";
    // An empty file list loads nothing and still succeeds. The log's "<br>" breaks become newlines
    // unless --raw is given.
    Run r = extproc({"parse", "--files", ""});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("files  successfully loaded \n\n"), std::string::npos) << r.out;
    r = extproc({"parse", "--files", "", "--raw"});
    EXPECT_NE(r.out.find("files  successfully loaded \n<br>"), std::string::npos) << r.out;
    // A file that cannot be opened makes the parse exit 2, and the loader's own error appears in
    // the log on standard output.
    r = extproc({"parse", "--dir", dir.string(), "--files", "absent.ndl", "--mode", "createversion"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("ERROR: File cannot be opened for parsing: "), std::string::npos) << r.out;
}

}  // namespace
