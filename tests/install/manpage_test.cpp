// Each program's manual page names every option, command and mode that the
// program's own usage names (for extproc, whose usage lists them all, the
// page documents nothing the usage does not), the variables the programs
// read, and examples that run as written once installed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pg_server.h"
#include "run_program.h"
#include "temp_tree.h"

namespace {

namespace fs = std::filesystem;

struct Page {
    std::string program;
    std::vector<std::vector<std::string>> usage_runs;  // argument lists that print the usage
    bool usage_lists_all;                              // the reverse check holds
};

const Page kPages[] = {
    {"extproc", {{"--help"}}, true},
    // Too few arguments, and a mode it does not know, print two usages.
    {"cfgload", {{}, {"a.ndl", "u/p/r.db", "nomode"}, {"--help"}}, false},
    {"encrypt", {{}, {"--help"}}, false},
};

// A roff line as text: font changes, the macro name and quotes gone.
std::string plain(std::string line) {
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex(R"(^\.[A-Za-z]+ ?)"), "");
    return std::regex_replace(line, std::regex("\""), "");
}

// The page as text; TAGS gets the first word of every .TP tag (the line
// after a .TP) of the sections that list commands, modes and options.
std::string page_text(const std::string &roff, std::set<std::string> &tags) {
    std::istringstream in(roff);
    std::string text, prev, section;
    for (std::string line; std::getline(in, line); prev = line) {
        std::string words = plain(line);
        if (line.rfind(".SH ", 0) == 0) section = words;
        std::smatch m;
        if (prev == ".TP" && (section == "COMMANDS" || section == "MODES" || section == "OPTIONS") &&
            std::regex_search(words, m, std::regex(R"([^\s,]+)")))
            tags.insert(m.str());
        text += words + "\n";
    }
    return text;
}

// What a usage names: options (-x, --xx), the words of a "<a/b/c>" choice,
// the commands on its "usage: PROGRAM ..." lines (bare lowercase words), and
// the values of a "NAME is a, b or c" list.
std::set<std::string> usage_names(const std::string &program, const std::string &usage) {
    std::set<std::string> names;
    auto each = [&](const std::string &pattern, auto &&take) {
        std::regex re(pattern);
        for (std::sregex_iterator it(usage.begin(), usage.end(), re), end; it != end; ++it) take(*it);
    };
    each(R"((?:^|[\s\[|<(])(--?[a-z][a-z-]*))", [&](const std::smatch &m) { names.insert(m[1]); });
    each(R"(<([a-z]+(?:/[a-z]+)+)>)", [&](const std::smatch &m) {
        std::istringstream words(m[1].str());
        for (std::string w; std::getline(words, w, '/');) names.insert(w);
    });
    each(R"(\bis ((?:[a-z]+, )*[a-z]+ or [a-z]+))", [&](const std::smatch &m) {
        std::string list = std::regex_replace(m[1].str(), std::regex(",| or "), " ");
        std::istringstream words(list);
        for (std::string w; words >> w;) names.insert(w);
    });
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, std::regex("^(?:usage:)? *" + program + " (.*)$"))) continue;
        // Bracketed parts are options and their values.
        std::string bare = std::regex_replace(m[1].str(), std::regex(R"(\[[^\]]*\])"), " ");
        std::istringstream words(bare);
        for (std::string w; words >> w;)
            if (std::regex_match(w, std::regex("[a-z]+"))) names.insert(w);
    }
    return names;
}

std::string whole_words(const std::string &text, const std::string &word) {
    std::regex re("(^|[^A-Za-z0-9-])" + std::regex_replace(word, std::regex("-"), "\\-") + "($|[^A-Za-z0-9-])");
    return std::regex_search(text, re) ? word : "";
}

TEST(ManualPage, NamesEverythingTheUsageNames) {
    TempTree tree;
    for (const Page &p : kPages) {
        SCOPED_TRACE(p.program);
        std::ifstream file(std::string(NDL_MAN_DIR) + "/" + p.program + ".1");
        std::stringstream roff;
        roff << file.rdbuf();
        ASSERT_FALSE(roff.str().empty());
        // Dated with the release, beside its version.
        std::string upper = p.program;
        for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(roff.str().rfind(".TH " + upper + " 1 \"" NDL_RELEASE_DATE "\" \"ndl " NDL_VERSION "\" \"User Commands\"\n", 0),
                  0u);
        EXPECT_NE(roff.str().find("\n.SH NAME\n" + p.program + " \\- "), std::string::npos);
        std::set<std::string> tags;
        const std::string text = page_text(roff.str(), tags);

        std::string usage;
        fs::path home = fs::current_path();
        fs::current_path(tree.root());
        for (const std::vector<std::string> &args : p.usage_runs)
            usage += run_program(NDL_BIN_DIR "/" + p.program, args).out;
        fs::current_path(home);
        std::set<std::string> names = usage_names(p.program, usage);
        ASSERT_GE(names.size(), 1u) << usage;
        for (const std::string &name : names) EXPECT_EQ(whole_words(text, name), name) << usage;
        // Every program of ours prints its version.
        EXPECT_EQ(whole_words(text, "--version"), "--version");
        if (p.usage_lists_all) {
            for (const std::string &tag : tags) EXPECT_TRUE(names.count(tag)) << tag << " is not in\n" << usage;
        }
    }
}

// A page's ENVIRONMENT section, as text.
std::string environment_of(const std::string &roff) {
    std::istringstream in(roff);
    std::string text;
    bool in_section = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) in_section = line == ".SH ENVIRONMENT";
        else if (in_section) text += plain(line) + "\n";
    }
    return text;
}

// The variables the product reads: its sources' getenv, but the tests'
// fault hook, which only the layer built for the tests has.
std::set<std::string> variables_read() {
    const fs::path source = NDL_SOURCE_DIR;
    std::set<std::string> read;
    const std::regex getenv_call(R"re(getenv\("([A-Z_]+)"\))re");
    for (const char *dir : {"core", "loader", "topology", "routing", "policy", "database", "cli", "platform",
                            "addrkit", "addrkit-solaris", "folderwalk", "encrypt", "evaluator"})
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(source / dir)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            if (e.path().filename() == "faults.cpp") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            for (std::sregex_iterator it(code.begin(), code.end(), getenv_call), end; it != end; ++it)
                read.insert((*it)[1]);
        }
    return read;
}

// The bytes of the libpq the tests link, which the programs load.
std::string libpq_bytes() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&PQconnectdb), &info) || !info.dli_fname) return "";
    std::ifstream in(info.dli_fname, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The pages' ENVIRONMENT sections name what the programs read: each NDL_
// variable there is one the product reads, and each it reads stands there;
// each PG variable there is one libpq reads.
TEST(ManualPage, EnvironmentNamesWhatTheProgramsRead) {
    const std::set<std::string> read = variables_read();
    ASSERT_TRUE(read.count("NDL_REPOSITORY"));
    std::string environments;
    for (const Page &p : kPages) {
        std::ifstream file(std::string(NDL_MAN_DIR) + "/" + p.program + ".1");
        std::stringstream roff;
        roff << file.rdbuf();
        environments += environment_of(roff.str());
    }
    const std::regex variable(R"(\b(NDL_[A-Z_]+|PG[A-Z]+)\b)");
    std::set<std::string> named;
    for (std::sregex_iterator it(environments.begin(), environments.end(), variable), end; it != end; ++it)
        named.insert((*it)[1]);
    const std::string libpq = libpq_bytes();
    ASSERT_FALSE(libpq.empty());
    for (const std::string &name : named) {
        if (name.rfind("PG", 0) == 0) {
            EXPECT_NE(libpq.find(name + std::string(1, '\0')), std::string::npos) << name << " is not libpq's";
        } else {
            EXPECT_TRUE(read.count(name)) << name << " is read by no program";
        }
    }
    for (const std::string &name : read) {
        if (name.rfind("NDL_", 0) == 0) {
            EXPECT_TRUE(named.count(name)) << name << " is in no page's ENVIRONMENT";
        }
    }
}

// The commands of a page's EXAMPLES, as a reader types them.
std::vector<std::string> examples_of(const std::string &roff) {
    std::istringstream in(roff);
    std::vector<std::string> commands;
    bool in_section = false, filled = true;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) in_section = line == ".SH EXAMPLES";
        else if (line == ".nf") filled = false;
        else if (line == ".fi") filled = true;
        else if (in_section && !filled)
            commands.push_back(std::regex_replace(std::regex_replace(line, std::regex(R"(\\-)"), "-"),
                                                  std::regex(R"(\\e)"), "\\"));
    }
    return commands;
}

// After an install into a prefix, each page's EXAMPLES run as written, in
// their order, in an empty working folder, the prefix's bin on the PATH.
// Those that name a server repository (pg:NAME) run on the tests' server,
// when there is one, in a database NAME made for them.
TEST(ManualPage, ExamplesRunAsWrittenAfterAnInstall) {
    TempTree tree;
    const std::string prefix = tree.path("prefix");
    ProgramRun r = run_program(NDL_CMAKE, {"--install", NDL_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    unsetenv("NDL_LIBDIR");
    unsetenv("NDL_REPOSITORY");
    unsetenv("LD_LIBRARY_PATH");
    const char *path = getenv("PATH");
    setenv("PATH", (prefix + "/" NDL_INSTALL_BINDIR ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    std::vector<std::string> env;
    const bool server = pg_server_available();
    if (server) {
        env.push_back("PGUSER=" + pg_server_detail::env("NDL_TEST_PG_USER"));
        env.push_back("PGPASSWORD=" + pg_server_detail::env("NDL_TEST_PG_PASSWORD"));
    }
    const std::regex server_db(R"(pg:([A-Za-z_0-9]+))");
    std::set<std::string> made;
    size_t ran_on_server = 0;
    for (const Page &p : kPages) {
        SCOPED_TRACE(p.program);
        const std::string page = prefix + "/" NDL_INSTALL_MANDIR "/man1/" + p.program + ".1";
        std::ifstream file(page);
        std::stringstream roff;
        roff << file.rdbuf();
        // Installed under this prefix, the page names its documents there.
        EXPECT_NE(roff.str().find(prefix + "/" NDL_INSTALL_DOCDIR), std::string::npos);
        const std::vector<std::string> commands = examples_of(roff.str());
        ASSERT_FALSE(commands.empty());
        const std::string work = tree.dir("work-" + p.program);
        for (const std::string &command : commands) {
            std::smatch db;
            if (std::regex_search(command, db, server_db)) {
                if (!server) continue;
                ++ran_on_server;
                if (made.insert(db[1]).second) {
                    pg_drop_database(pg_server_detail::uri_for(db[1]));
                    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE DATABASE " + db[1].str() + " TEMPLATE template0");
                }
            }
            r = run_program("/bin/sh", {"-c", "cd '" + work + "' && " + command}, Stdout::Captured, env);
            EXPECT_EQ(r.status, 0) << command << "\n" << r.out << r.err;
            EXPECT_EQ(r.err, "") << command;
        }
    }
    for (const std::string &db : made) pg_drop_database(pg_server_detail::uri_for(db));
    if (server) {
        EXPECT_GT(ran_on_server, 0u);
    }
}

// Where groff is at hand, the pages render without a warning.
TEST(ManualPage, RendersWithoutWarnings) {
    if (!fs::exists("/usr/bin/groff")) GTEST_SKIP() << "no groff";
    for (const Page &p : kPages) {
        ProgramRun r = run_program("/usr/bin/groff", {"-man", "-ww", "-z", "-Tutf8",
                                                      std::string(NDL_MAN_DIR) + "/" + p.program + ".1"});
        EXPECT_EQ(r.status, 0) << p.program;
        EXPECT_EQ(r.err, "") << p.program;
    }
}

}  // namespace
