// Every command the README and the guides show runs as written, in its
// order, from a checkout's root after ./run.sh: the documents cannot drift
// from what works. A ```sh block runs; a ```sh server block runs on the
// tests' server when there is one; a ```console block holds what a test
// cannot run (a rebuild, an install for the whole system, a server of its
// own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pg_server.h"
#include "run_program.h"
#include "temp_tree.h"

namespace {

namespace fs = std::filesystem;

const char *const kDocuments[] = {"README.md", "docs/guide.md", "docs/server.md", "docs/install.md",
                                  "CONTRIBUTING.md"};

std::string read_text(const fs::path &p) {
    std::ifstream file(p);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A command line without its trailing comment (a "#" after a blank, outside
// quotes).
std::string without_comment(const std::string &line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '#' && i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, line.find_last_not_of(" \t", i - 1) + 1);
        }
    }
    return line;
}

struct Command {
    std::string line;
    std::string heading;  // the "## " heading it stands under
    bool server;          // from a ```sh server block
};

// The commands of a document's ```sh blocks, in order; a line ending in "\"
// goes on in the next.
std::vector<Command> sh_commands(const std::string &doc) {
    std::vector<Command> commands;
    std::istringstream in(doc);
    bool fenced = false, inside = false, server = false;
    std::string pending, heading;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            inside = !fenced && (line == "```sh" || line == "```sh server");
            server = line == "```sh server";
            fenced = !fenced;
            continue;
        }
        if (!fenced && line.rfind("## ", 0) == 0) heading = line.substr(3);
        if (!inside) continue;
        if (!line.empty() && line.back() == '\\') {
            pending += line.substr(0, line.size() - 1);
            continue;
        }
        std::string command = without_comment(pending + line);
        pending.clear();
        if (command.find_first_not_of(" \t") != std::string::npos) commands.push_back({command, heading, server});
    }
    return commands;
}

ProgramRun shell(const std::string &root, const std::string &command) {
    return run_program("/bin/sh", {"-c", "cd '" + root + "' && " + command});
}

// What ./run.sh leaves, in a fresh folder: the checkout's examples and
// documents, its build's programs, the sample loaded by both loaders.
void lay_out_checkout(const std::string &root) {
    const fs::path source = NDL_SOURCE_DIR;
    fs::create_directory_symlink(source / "examples", root + "/examples");
    fs::create_directory_symlink(source / "docs", root + "/docs");
    fs::create_directory(root + "/build");
    fs::create_directory_symlink(NDL_BIN_DIR, root + "/build/bin");
    // What `cmake --install build` reads of a build folder.
    fs::create_symlink(fs::path(NDL_BIN_DIR).parent_path() / "cmake_install.cmake", root + "/build/cmake_install.cmake");
    for (const char *setup :
         {"build/bin/extproc --repository repository.db parse --dir examples --files "
          "network.ndl,customer.ndl,routing.ndl,firewall.ndl,qos.ndl --mode updateversion",
          "build/bin/cfgload examples/network.ndl ndl/ndl/repository_cli.db overwrite"}) {
        ProgramRun r = shell(root, setup);
        ASSERT_EQ(r.status, 0) << setup << "\n" << r.out << r.err;
    }
}

class Guide : public ::testing::TestWithParam<const char *> {};

TEST_P(Guide, EveryCommandRunsAsWritten) {
    const std::string name = GetParam();
    std::vector<Command> commands = sh_commands(read_text(fs::path(NDL_SOURCE_DIR) / name));
    size_t first = 0;
    if (name == "README.md") {
        // The two that set up and test a checkout come first; the rest run
        // in what ./run.sh leaves, which the test lays out.
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands[0].line, "./run.sh");
        EXPECT_EQ(commands[1].line, "./test.sh");
        first = 2;
    }
    for (size_t i = first; i < commands.size(); ++i)
        EXPECT_TRUE(commands[i].line.rfind("./run.sh", 0) && commands[i].line.rfind("./test.sh", 0))
            << name << ": " << commands[i].line << " belongs in a console block";

    // What starts over after any of them: the designer's guide's last block.
    std::vector<std::string> start_over;
    for (const Command &c : sh_commands(read_text(fs::path(NDL_SOURCE_DIR) / "docs/guide.md")))
        if (c.heading == "Starting over") start_over.push_back(c.line);
    ASSERT_FALSE(start_over.empty());

    TempTree tree;
    const std::string root = tree.root();
    unsetenv("NDL_REPOSITORY");
    lay_out_checkout(root);

    // The tree as a checkout with the project's .gitignore: what the
    // commands write leaves `git status` clean.
    fs::copy_file(fs::path(NDL_SOURCE_DIR) / ".gitignore", root + "/.gitignore");
    const bool git =
        shell(root, "git init -q && printf '/examples\\n/docs\\n/.gitignore\\n' >> .git/info/exclude").status == 0;

    // A server block's account is the tests' server's; a database it makes
    // and a run cut short left behind goes first.
    const bool server = pg_server_available();
    if (server) {
        setenv("PGUSER", pg_server_detail::env("NDL_TEST_PG_USER").c_str(), 1);
        setenv("PGPASSWORD", pg_server_detail::env("NDL_TEST_PG_PASSWORD").c_str(), 1);
        static const std::regex kCreate(R"(CREATE DATABASE ([A-Za-z_0-9]+))");
        for (const Command &c : commands)
            for (std::sregex_iterator it(c.line.begin(), c.line.end(), kCreate), end; c.server && it != end; ++it)
                pg_drop_database(pg_server_detail::uri_for((*it)[1]));
    }
    for (size_t i = first; i < commands.size(); ++i) {
        const std::string &command = commands[i].line;
        if (commands[i].server && !server) continue;
        ProgramRun r = shell(root, command);
        EXPECT_EQ(r.status, 0) << name << ": " << command << "\n" << r.out << r.err;
        EXPECT_EQ(r.err.find("rror"), std::string::npos) << name << ": " << command << "\n" << r.err;
        if (git) {
            EXPECT_EQ(shell(root, "git status --porcelain --untracked-files=all").out, "") << name << ": " << command;
        }
    }
    fs::remove_all(root + "/.git");
    fs::remove(root + "/.gitignore");
    // Starting over leaves nothing that ./run.sh or the commands made.
    for (const std::string &command : start_over) ASSERT_EQ(shell(root, command).status, 0) << command;
    std::vector<std::string> left;
    for (const fs::directory_entry &e : fs::directory_iterator(root)) {
        const std::string file = e.path().filename().string();
        if (file != "examples" && file != "docs" && file != "build") left.push_back(file);
    }
    EXPECT_TRUE(left.empty()) << name << " leaves " << (left.empty() ? "" : left.front());
}

INSTANTIATE_TEST_SUITE_P(Readme, Guide, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string id = fs::path(info.param).stem().string();
                             for (char &c : id)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return id;
                         });

// Every relative link of the README and the guides leads to a file or
// folder of the checkout.
TEST(Readme, EveryLinkHolds) {
    static const std::regex kLink(R"(\]\(([^)#:\s]+)(#[^)]*)?\))");
    for (const char *name : kDocuments) {
        const fs::path doc = fs::path(NDL_SOURCE_DIR) / name;
        const std::string text = read_text(doc);
        for (std::sregex_iterator it(text.begin(), text.end(), kLink), end; it != end; ++it)
            EXPECT_TRUE(fs::exists(doc.parent_path() / (*it)[1].str())) << name << ": " << (*it)[1];
    }
}

}  // namespace
