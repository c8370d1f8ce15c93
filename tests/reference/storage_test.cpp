// What the reference says each block stores, held to the repositories the
// programs make: every table and column it names is in the versioned layout
// and, unless it says the versioned layout alone has it, in the older one
// that cfgload writes; and loading every block kind stores rows in the
// table each block's paragraph names first.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "doc_examples.h"
#include "driver.h"
#include "repo_test.h"
#include "run_program.h"
#include "table_desc.h"

namespace {

using namespace doc_examples;

struct named_column {
    std::string table, column, where;
    bool row = false;             // a block's storage row, which says its layout
    bool versioned_only = false;  // ... and says the versioned layout alone has it
};

// What a block's paragraph names: its rows' tables in order, and every
// column.
struct block_storage {
    std::string block;  // "SECTION BLOCK"
    std::vector<std::string> tables;
};

struct storage_text {
    std::vector<block_storage> blocks;
    std::vector<named_column> columns;
};

const std::string kTableHead = "| Table | Column | Holds |";
const std::string kVersionedOnly = "(versioned layout only)";

std::vector<std::string> cells_of(const std::string &line) {
    std::vector<std::string> cells;
    std::istringstream in(line.substr(1));
    for (std::string c; std::getline(in, c, '|');) {
        size_t from = c.find_first_not_of(' '), to = c.find_last_not_of(' ');
        cells.push_back(from == std::string::npos ? "" : c.substr(from, to - from + 1));
    }
    return cells;
}

// Each `TABLE.column` of `text`.
void add_mentions(const std::string &text, const std::string &where, std::vector<named_column> &out) {
    static const std::regex pair("`([A-Z][A-Z0-9]+)\\.([a-z][a-z0-9_]*)`");
    for (std::sregex_iterator m(text.begin(), text.end(), pair), end; m != end; ++m)
        out.push_back({(*m)[1], (*m)[2], where});
}

// The storage rows under each block's heading, and the `TABLE.column`s of
// the storage paragraphs and of the chapters on storage.
storage_text read_storage(const std::string &reference) {
    storage_text s;
    std::istringstream in(reference);
    std::string section, chapter;
    bool in_rows = false;
    const std::set<std::string> chapters = {"Where the loader stores what a block gives", "Names the loader makes",
                                            "How a value left out is stored"};
    std::set<std::string> sections;
    for (int i = 0; const char *name = section_name(i); ++i) sections.insert(name);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            chapter = chapters.count(section) ? section : "";
            continue;
        }
        if (line.rfind("### ", 0) == 0 && sections.count(section)) {
            s.blocks.push_back({section + " " + line.substr(4), {}});
            continue;
        }
        if (!chapter.empty()) add_mentions(line, chapter, s.columns);
        if (line.rfind("**Stored in:**", 0) == 0 && !s.blocks.empty())
            add_mentions(line, s.blocks.back().block, s.columns);
        if (line == kTableHead) {
            in_rows = true;
            continue;
        }
        if (in_rows && line.rfind("|---", 0) == 0) continue;
        if (in_rows && line.rfind("| ", 0) == 0) {
            std::vector<std::string> cells = cells_of(line);
            if (cells.size() != 3 || s.blocks.empty()) {
                ADD_FAILURE() << "a storage row of other than three cells: " << line;
                continue;
            }
            block_storage &b = s.blocks.back();
            bool only = cells[2].find(kVersionedOnly) != std::string::npos;
            s.columns.push_back({cells[0], cells[1], b.block, true, only});
            add_mentions(cells[2], b.block, s.columns);
            if (std::find(b.tables.begin(), b.tables.end(), cells[0]) == b.tables.end()) b.tables.push_back(cells[0]);
            continue;
        }
        in_rows = false;
    }
    return s;
}

std::string lower(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Table -> its columns, lower case, as the repository has them.
std::map<std::string, std::set<std::string>> layout_of(const std::string &repository) {
    std::map<std::string, std::set<std::string>> tables;
    for (const std::string &t : repository_tables(repository))
        for (const TableColumn &c : table_columns(repository, t)) tables[lower(t)].insert(lower(c.name));
    return tables;
}

// The tables a load writes, lower case: those of the writers' descriptions,
// and those the writers' own routines fill (PROJECT, POLICYVERSIONS), which
// hold rows after any load. Each writes every column of its table; a table
// outside them (one the inventory check only counts) no load writes.
std::set<std::string> written_tables(const std::string &loaded) {
    std::set<std::string> tables;
    auto add = [&](const ndldb::writer_desc &d) { tables.insert(lower(std::string(d.label).substr(6))); };
    for (size_t i = 0; i < ndldb::kAllWritersCount; ++i) add(*ndldb::kAllWriters[i]);
    add(ndldb::k_w_networks);
    for (const std::string &t : repository_tables(loaded))
        if (query_rows(loaded, "SELECT count(*) FROM " + t) != std::vector<std::string>{"0"}) tables.insert(lower(t));
    return tables;
}

class Storage : public RepoTest {
protected:
    // cfgload's connection id names a file of the working folder.
    void SetUp() override {
        RepoTest::SetUp();
        home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        if (!home.empty()) std::filesystem::current_path(home);
        if (!older.empty()) drop_repository(older);
        RepoTest::TearDown();
    }
    storage_text storage() {
        ProgramRun run = run_program(NDL_REFERENCE_TOOL, {});
        EXPECT_EQ(run.status, 0) << run.err;
        return read_storage(run.out);
    }
    // A repository of its own for the test's n-th load, and a load of `files` into it.
    std::string fresh_repository(int n) {
        return on_server_backend() ? pg_fresh_database(current_test_name() + std::to_string(n))
                                   : dir + "/case" + std::to_string(n) + ".db";
    }
    ProgramRun parse(const std::string &repository, const std::string &files) {
        return run_program(std::string(NDL_BIN_DIR) + "/extproc",
                           {"--repository", repository, "parse", "--dir", dir, "--files", files});
    }
    std::filesystem::path home;
    std::string older;
};

// A name that the reference gives a designer to look for in the
// repository is one the repository has, in the layout it says, and one
// that a load writes.
TEST_F(Storage, EveryTableAndColumnItNamesIsInTheLayoutsItSays) {
    storage_text s = storage();
    ASSERT_FALSE(s.columns.empty()) << "the reference names no column";

    // The versioned layout: the repository a load makes.
    expect_clean(run_program(std::string(NDL_BIN_DIR) + "/extproc",
                             {"--repository", db, "parse", "--dir", kExamples, "--files", "1-topology.ndl"}),
                 "extproc");
    // The older layout: the repository cfgload makes.
    older = on_server_backend() ? pg_fresh_database(current_test_name() + "_older") : dir + "/older.db";
    ProgramRun cli = run_program(std::string(NDL_BIN_DIR) + "/cfgload", {kExamples + "/1-topology.ndl", login_for(older)});
    ASSERT_EQ(cli.status, 0) << cli.out << cli.err;

    std::map<std::string, std::set<std::string>> versioned = layout_of(db), old = layout_of(older);
    ASSERT_FALSE(old.empty());
    const std::set<std::string> written = written_tables(db);
    size_t rows = 0;
    for (const named_column &c : s.columns) {
        SCOPED_TRACE(c.where + ": " + c.table + "." + c.column);
        std::string table = lower(c.table);
        ASSERT_TRUE(versioned.count(table)) << "no such table";
        EXPECT_TRUE(versioned[table].count(c.column)) << "no such column";
        EXPECT_TRUE(written.count(table)) << "a column that no load writes";
        // A name in a sentence says no layout: only a row does.
        if (!c.row) continue;
        ++rows;
        bool in_older = old.count(table) && old[table].count(c.column);
        if (c.versioned_only) EXPECT_FALSE(in_older) << "the older layout has it too";
        else EXPECT_TRUE(in_older) << "the older layout lacks it";
    }
    EXPECT_GT(rows, 300u);
}

// Every block kind loads in one run: each block's paragraph names first the
// table it fills, and that table holds rows. A block that says it stores
// nothing names none.
TEST_F(Storage, LoadingEveryBlockKindFillsTheTableEachParagraphNamesFirst) {
    storage_text s = storage();
    std::string files = write_every_block_kind(dir);
    expect_clean(run_program(std::string(NDL_BIN_DIR) + "/extproc",
                             {"--repository", db, "parse", "--dir", dir, "--files", files}),
                 "every block kind");
    ASSERT_GT(s.blocks.size(), 40u);
    int without = 0;
    for (const block_storage &b : s.blocks) {
        SCOPED_TRACE(b.block);
        if (b.tables.empty()) {
            ++without;
            continue;
        }
        std::vector<std::string> n = query_rows(db, "SELECT count(*) FROM " + b.tables.front());
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NE(n[0], "0") << b.tables.front() << " holds no row";
    }
    // VRF alone stores nothing.
    EXPECT_EQ(without, 1);
}

struct stored_case {  // a keyword row that says what its value is stored as, in which column
    std::string block, entry, keyword, form, table, column;  // entry: the last of "#### BLOCK › A › B (`when`)"
    bool own_case = false;  // a flag whose other words, in any case, give 0: written as its row gives it
};

std::vector<stored_case> stored_cases(const std::string &reference) {
    static const std::regex note("^\\| `([A-Z0-9-]+)` \\|.* stored (as written|in upper case|in lower case|as 1 for "
                                 "`TRUE`, 0 for `FALSE`|as a number: [^(]*) \\(`([A-Z0-9]+)\\.([a-z0-9_]+)`\\)");
    std::vector<stored_case> cases;
    std::istringstream in(reference);
    std::smatch m;
    for (std::string line, block, entry; std::getline(in, line);) {
        if (line.rfind("### ", 0) == 0) block = line.substr(4), entry.clear();
        if (line.rfind("#### ", 0) == 0 && line.find(" › ") != std::string::npos)
            entry = std::regex_replace(line, std::regex(".* › |\\*word\\*| \\(.*"), "");
        if (std::regex_search(line, m, note))
            cases.push_back({block, entry, m[1], m[2], m[3], m[4], line.find("any other word (`True` too) does not") != line.npos});
    }
    return cases;
}

// The case's value written in mixed case ("Manual") in the first block of
// its kind in `text` that writes it (false: none does); `stored`, what its
// row says the column then holds. `exact`: the word as its row gives it,
// for a flag or a number whose words are read only in their own case.
bool write_mixed(std::string &text, const stored_case &c, std::string &stored, std::string &written,
                 bool exact = false) {
    auto cased = [](std::string t, int (*to)(int)) { return std::transform(t.begin(), t.end(), t.begin(), to), t; };
    auto mixed = [&](const std::string &v) { return cased(v.substr(0, 1), std::toupper) + cased(v.substr(1), std::tolower); };
    auto word = [](const std::string &w) { return std::regex("(^|[^A-Za-z0-9_-])" + w + "(?![A-Za-z0-9_-])"); };
    std::smatch m;
    for (size_t at = 0; (at = text.find("\n" + c.block + " ", at + 1)) != std::string::npos;) {
        size_t end = text.find("\nEND", at);
        if (!c.entry.empty() && !std::regex_search(text.cbegin() + at, text.cbegin() + end, m, word(c.entry))) continue;
        size_t from = at + (c.entry.empty() ? 0 : m.position(0));
        // `LOOPBACK # 1 # 1 = TRUE`: the instances between the keyword and "=".
        if (!std::regex_search(text.cbegin() + from, text.cbegin() + end, m,
                               word(c.keyword + "(?:\\s*#[\\s#0-9A-Z-]*)?\\s*=\\s*(\"[^\"]*\"|[^\\s,()\"]+)")))
            continue;
        std::string value = m[2], inner = value[0] == '"' ? value.substr(1, value.size() - 2) : value;
        written = exact ? inner : mixed(inner);
        stored = c.form == "in upper case"   ? cased(inner, std::toupper)
                 : c.form == "in lower case" ? cased(inner, std::tolower)
                                             : written;
        // A word's number: the value's own word, else the first the row names.
        std::regex pair("(-?[0-9]+) for `([^`]+)`");
        for (std::sregex_iterator p(c.form.begin(), c.form.end(), pair), none; p != none; ++p)
            if (stored == written || cased(inner, std::toupper) == (*p)[2])
                stored = (*p)[1], written = exact ? std::string((*p)[2]) : mixed((*p)[2]);
        text.replace(from + m.position(2), value.size(), value[0] == '"' ? "\"" + written + "\"" : written);
        return true;
    }
    return false;
}

// Each keyword row that says what its value is stored as, and where: the
// value, written in mixed case in an example, loads, and its column holds
// what the row says, in no other case.
TEST_F(Storage, EachValueIsStoredAsItsKeywordRowSays) {
    std::vector<stored_case> cases = stored_cases(run_program(NDL_REFERENCE_TOOL, {}).out);
    ASSERT_GT(cases.size(), 80u);
    const std::vector<block_storage> blocks = storage().blocks;
    std::string files = write_every_block_kind(dir), stored, written;
    int n = 0;
    for (stored_case c : cases) {
        SCOPED_TRACE(c.block + " " + c.keyword + ": stored " + c.form + " in " + c.table + "." + c.column);
        // A shared entry may name the column of another block, where its own stores none: written there.
        auto name = [](const block_storage &b) { return b.block.substr(b.block.find(' ') + 1); };
        auto fills = [&](const block_storage &b) { return std::count(b.tables.begin(), b.tables.end(), c.table) > 0; };
        if (std::none_of(blocks.begin(), blocks.end(), [&](auto &b) { return name(b) == c.block && fills(b); })) {
            auto other = std::find_if(blocks.begin(), blocks.end(), fills);
            ASSERT_NE(other, blocks.end()) << "no block fills " << c.table;
            c.block = name(*other);
        }
        std::string file, text, changed;
        for (const std::string &f : example_files())
            if (file.empty() && write_mixed(changed = text = read_text(dir + "/" + f), c, stored, written, c.own_case))
                file = f;
        ASSERT_FALSE(file.empty()) << "no example writes it";
        std::string repo = fresh_repository(++n);
        std::ofstream(dir + "/" + file, std::ios::binary) << changed;
        ProgramRun run = parse(repo, files);
        // A flag or a number may take its words in their own case only: a
        // word in another case is refused.
        if (run.status != 0 && c.form.rfind("as ", 0) == 0 && c.form != "as written") {
            write_mixed(changed = text, c, stored, written, true);
            std::ofstream(dir + "/" + file, std::ios::binary) << changed;
            run = parse(repo, files);
        }
        expect_clean(run, written);
        std::ofstream(dir + "/" + file, std::ios::binary) << text;
        std::vector<std::string> column = query_rows(repo, "SELECT " + c.column + " FROM " + c.table);
        EXPECT_NE(std::find(column.begin(), column.end(), stored), column.end()) << "no row holds " << stored;
        for (const std::string &v : column)
            EXPECT_TRUE(v == stored || strcasecmp(v.c_str(), stored.c_str()) != 0) << v << ", written " << written;
        drop_repository(repo);
    }
}

// Each reserved NODES name that fills the DOMAINNODES column of its name is stored as its row says, its value
// in mixed case (a flag's or a number's: the first word the row gives a number other than 0).
TEST_F(Storage, EachReservedNodeNameIsStoredAsItsRowSays) {
    std::string reference = run_program(NDL_REFERENCE_TOOL, {}).out;
    size_t at = reference.find("#### NODES: values and names");
    ASSERT_NE(at, std::string::npos);  // the table, then its example
    size_t from = reference.find("```\nNODES ", at) + 4;
    std::string block = std::regex_replace(reference.substr(from, reference.find("```", from) - from),
                                           std::regex("^NODES \\S+"), "NODES NORTH.ALL");
    std::string files = write_every_block_kind(dir), topology = read_text(dir + "/1-topology.ndl");
    static const std::regex row("\\| `([A-Z]+)` \\|[^|]*\\|[^|]*\\((stored [^)]*)\\)");
    int n = 0;
    for (std::sregex_iterator m(reference.begin() + at, reference.begin() + from, row), end; m != end; ++m) {
        std::string name = (*m)[1], form = (*m)[2], repo = fresh_repository(++n);
        SCOPED_TRACE(name + ": " + form);
        std::smatch v, pair;
        ASSERT_TRUE(std::regex_search(block, v, std::regex("NAME = " + name + " ,[^)]*VALUE = \"?([A-Za-z]+)")));
        std::string word = v[1], stored = word;
        std::transform(stored.begin(), stored.end(), stored.begin(), ::toupper);
        if (std::regex_search(form, pair, std::regex("([1-9]) for `([A-Z]+)`"))) stored = pair[1], word = pair[2];
        std::string mixed = static_cast<char>(std::toupper(word[0])) + lower(word.substr(1));
        std::ofstream(dir + "/1-topology.ndl", std::ios::binary)
            << topology << "\n" << std::string(block).replace(v.position(1), v.length(1), mixed);
        expect_clean(parse(repo, files), mixed);
        EXPECT_EQ(query_rows(repo, "SELECT " + lower(name) + " FROM domainnodes WHERE nodetype = 'ALL'"),
                  std::vector<std::string>{stored});
        drop_repository(repo);
    }
    EXPECT_EQ(n, 8);
}

}  // namespace
