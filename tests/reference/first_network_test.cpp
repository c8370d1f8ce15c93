// The designer's first network: the walk-through's commands run as written,
// in order, from a checkout's root after ./run.sh, into one fresh
// repository; every step's file loads cleanly, and every output shown is
// what the command before it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_tree.h"

namespace {

namespace fs = std::filesystem;

// The Markdown file that holds the walk-through (relative to the checkout),
// and the heading its section starts with.
const std::string kDocument = "docs/guide.md";
const std::string kHeading = "## Your first network";
// The step files, each loaded by one of its commands.
const std::string kStepFiles = "docs/examples/first-network";

std::string read_text(const fs::path &p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The section's text, from its heading up to the next "## " heading outside
// a fenced block; empty when the heading is missing.
std::string section_of(const std::string &doc) {
    std::istringstream in(doc);
    std::string section;
    bool inside = false, fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (!fenced && line == kHeading) inside = true;
        else if (inside && !fenced && line.rfind("## ", 0) == 0) break;
        if (inside) section += line + "\n";
    }
    return section;
}

// A fenced block: its info string ("sh", "text"), its lines, and whether
// only blank lines stand between it and the block before it.
struct Block {
    std::string kind, text;
    bool right_after = false;
};

std::vector<Block> blocks_of(const std::string &section) {
    std::vector<Block> blocks;
    std::istringstream in(section);
    bool fenced = false, blank_since = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            if (!fenced) blocks.push_back({line.substr(3), "", !blocks.empty() && blank_since});
            fenced = !fenced;
            blank_since = true;
        } else if (fenced) {
            blocks.back().text += line + "\n";
        } else if (line.find_first_not_of(" \t") != std::string::npos) {
            blank_since = false;
        }
    }
    return blocks;
}

ProgramRun shell(const std::string &root, const std::string &command) {
    return run_program("/bin/sh", {"-c", "cd '" + root + "' && " + command});
}

// The files a `parse --files A,B` command names.
std::vector<std::string> files_loaded(const std::string &command) {
    std::vector<std::string> files;
    std::smatch m;
    if (!std::regex_search(command, m, std::regex(" --files ([^ ]+)"))) return files;
    std::istringstream list(m[1].str());
    for (std::string f; std::getline(list, f, ',');) files.push_back(f);
    return files;
}

TEST(FirstNetwork, EveryStepLoadsAndShowsWhatItStored) {
    const std::string section = section_of(read_text(fs::path(NDL_SOURCE_DIR) / kDocument));
    ASSERT_FALSE(section.empty()) << kHeading << " is not in " << kDocument;
    const std::vector<Block> blocks = blocks_of(section);

    TempTree tree;
    const std::string root = tree.root();
    fs::create_directory_symlink(fs::path(NDL_SOURCE_DIR) / "docs", root + "/docs");
    fs::create_directory(root + "/build");
    fs::create_directory_symlink(NDL_BIN_DIR, root + "/build/bin");
    unsetenv("NDL_REPOSITORY");
    // A checkout with the project's .gitignore: what the steps write leaves
    // `git status` clean.
    fs::copy_file(fs::path(NDL_SOURCE_DIR) / ".gitignore", root + "/.gitignore");
    const bool git = shell(root, "git init -q && printf '/docs\\n/.gitignore\\n' >> .git/info/exclude").status == 0;

    std::vector<std::string> loaded;
    std::string last_command;
    ProgramRun last;
    size_t shown = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        if (b.kind == "text") {
            ++shown;
            EXPECT_TRUE(i > 0 && blocks[i - 1].kind == "sh" && b.right_after)
                << "output block " << shown << " does not follow a command block:\n" << b.text;
            EXPECT_EQ(b.text, last.out) << "the output shown after: " << last_command;
            continue;
        }
        ASSERT_EQ(b.kind, "sh") << "a block neither sh nor text:\n" << b.text;
        std::istringstream lines(b.text);
        for (std::string command; std::getline(lines, command);) {
            if (command.find_first_not_of(" \t") == std::string::npos) continue;
            last_command = command;
            last = shell(root, command);
            EXPECT_EQ(last.status, 0) << command << "\n" << last.out << last.err;
            EXPECT_EQ(last.err, "") << command;
            if (command.find(" parse ") == std::string::npos) continue;
            for (const char *mark : {"ERROR", "Error", "WARNING"})
                EXPECT_EQ(last.out.find(mark), std::string::npos) << command << " logs " << mark << ":\n" << last.out;
            for (const std::string &f : files_loaded(command)) loaded.push_back(f);
        }
    }
    EXPECT_GT(shown, 0u);

    // Each step's file is loaded once, in the order of the steps' numbers.
    std::vector<std::string> steps;
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(NDL_SOURCE_DIR) / kStepFiles))
        if (e.path().extension() == ".ndl") steps.push_back(e.path().filename().string());
    std::sort(steps.begin(), steps.end());
    EXPECT_FALSE(steps.empty());
    EXPECT_EQ(loaded, steps);

    if (git) {
        EXPECT_EQ(shell(root, "git status --porcelain --untracked-files=all").out, "");
    }
}

// Each link of the section reaches a file beside the document, and a link
// to a heading names one that the file's contents list.
TEST(FirstNetwork, LinksReachTheirTargets) {
    const fs::path document = fs::path(NDL_SOURCE_DIR) / kDocument;
    const std::string section = section_of(read_text(document));
    ASSERT_FALSE(section.empty());
    const std::regex link(R"(\]\(([^)#\s]+)(#[^)\s]*)?\))");
    size_t links = 0;
    for (std::sregex_iterator it(section.begin(), section.end(), link), end; it != end; ++it, ++links) {
        const fs::path target = document.parent_path() / (*it)[1].str();
        ASSERT_TRUE(fs::is_regular_file(target)) << (*it)[0];
        if ((*it)[2].matched) {
            EXPECT_NE(read_text(target).find("(" + (*it)[2].str() + ")"), std::string::npos) << (*it)[0];
        }
    }
    EXPECT_GT(links, 0u);
}

}  // namespace
