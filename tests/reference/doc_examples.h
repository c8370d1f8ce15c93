// The reference's example files (docs/examples) and the own examples of
// the blocks they leave out: what the reference's tests load.
#ifndef NDL_TESTS_REFERENCE_DOC_EXAMPLES_H
#define NDL_TESTS_REFERENCE_DOC_EXAMPLES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "block.h"
#include "driver.h"
#include "repo_test.h"
#include "run_program.h"
#include "sections.h"

namespace doc_examples {

namespace fs = std::filesystem;

inline const std::string kExamples = NDL_DOC_EXAMPLES;

// The example files, in the order of their names.
inline std::vector<std::string> example_files() {
    std::vector<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(kExamples))
        if (e.path().extension() == ".ndl") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first word of every line that is not a comment, upper-cased.
inline std::set<std::string> first_words(const std::string &text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream cols(line);
        std::string word;
        if (!(cols >> word) || word.rfind("--", 0) == 0) continue;
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
        words.insert(word);
    }
    return words;
}

// The own examples of the blocks of section `i` whose keyword opens no line
// of `text`, each after its `before` and under its own keyword; empty when
// the file shows every block. Fails the test for a block without one.
inline std::string examples_left_out(int i, const std::string &text) {
    std::set<std::string> words = first_words(text);
    const section_def *def = registered_section(section_name(i));
    std::string more;
    EXPECT_TRUE(def && def->blocks) << section_name(i);
    if (!def || !def->blocks) return more;
    for (const block_entry *b = def->blocks; b->kind; ++b) {
        EXPECT_NE(b->keyword, nullptr) << "block kind " << b->kind;
        if (!b->keyword || words.count(b->keyword)) continue;
        const block_doc *doc = b->keys ? b->keys().doc : nullptr;
        EXPECT_TRUE(doc && doc->example) << "no " << b->keyword << " block, nor an example of its own";
        if (!doc || !doc->example) continue;
        std::string example = doc->example;
        more += std::string("\n") + doc->before + b->keyword + example.substr(example.find_first_of(" \n"));
    }
    return more;
}

// What a log says that a clean load must not.
inline void expect_clean(const ProgramRun &run, const std::string &what) {
    EXPECT_EQ(run.status, 0) << what << "\n" << run.out << run.err;
    for (const char *mark : {"ERROR", "Error", "WARNING"})
        EXPECT_EQ(run.out.find(mark), std::string::npos) << what << " logs " << mark << ":\n" << run.out;
    EXPECT_NE(run.out.find("files  successfully loaded"), std::string::npos) << what << "\n" << run.out;
}

// The example files written into DIR, each with the own examples of the
// blocks it leaves out: every block kind, loaded in one run by the list
// this gives ("1-topology.ndl,...").
inline std::string write_every_block_kind(const std::string &dir) {
    std::string all;
    std::vector<std::string> names = example_files();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string text = read_text(kExamples + "/" + names[i]);
        std::ofstream(dir + "/" + names[i], std::ios::binary) << text + examples_left_out(static_cast<int>(i), text);
        all += (all.empty() ? "" : ",") + names[i];
    }
    return all;
}

}  // namespace doc_examples

#endif
