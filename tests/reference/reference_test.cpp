// The reference against the loader: the keywords it marks mandatory in a
// NETWORK block are those a load asks for, one after another, in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "repo_test.h"
#include "run_program.h"

namespace {

using Rows = std::vector<std::string>;

struct keyword_row {
    std::string name, mandatory, value;
};

// The rows of the table under a heading ("### BLOCK", "#### BLOCK › ENTRY")
// up to the next heading.
std::vector<keyword_row> table_rows(const std::string &reference, const std::string &heading) {
    std::vector<keyword_row> rows;
    size_t at = reference.find("\n" + heading + "\n");
    if (at == std::string::npos) return rows;
    std::istringstream in(reference.substr(at + 1));
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line) && line.rfind("#", 0) != 0) {
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream cols(line.substr(1));
        for (std::string cell; std::getline(cols, cell, '|');) {
            size_t from = cell.find_first_not_of(" `"), to = cell.find_last_not_of(" `");
            cells.push_back(from == std::string::npos ? "" : cell.substr(from, to - from + 1));
        }
        if (cells.size() < 3) continue;
        rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// The table under `heading` has a row for `keyword`.
bool has_row(const std::string &reference, const std::string &heading, const std::string &keyword) {
    for (const keyword_row &row : table_rows(reference, heading))
        if (row.name == keyword) return true;
    return false;
}

class Reference : public RepoTest {
protected:
    std::string reference() {
        ProgramRun run = run_program(NDL_REFERENCE_TOOL, {});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
};

TEST_F(Reference, NetworkAsksForItsMandatoryKeywordsInTheReferencesOrder) {
    std::vector<keyword_row> rows = table_rows(reference(), "### NETWORK");
    std::vector<keyword_row> mandatory;
    for (const keyword_row &row : rows)
        if (row.mandatory.rfind("yes", 0) == 0) mandatory.push_back(row);
    ASSERT_FALSE(mandatory.empty()) << "no mandatory NETWORK keyword in the reference";

    // Each file gives the keywords before the k-th: the load names the k-th.
    for (size_t k = 0; k <= mandatory.size(); ++k) {
        std::string text = "NETWORKNAME = LAB, SECTION = TOPOLOGY\nNETWORK LAB BEGIN\n";
        for (size_t i = 0; i < k; ++i)
            text += "  " + mandatory[i].name + " = " + (mandatory[i].value == "quoted text" ? "\"v\"" : "v") + "\n";
        write_file("network.ndl", text + "END\n");
        int ret = parse(dir, "network.ndl").ret;
        if (k < mandatory.size()) {
            EXPECT_NE(log.find("ERROR: Mandatory variable '" + mandatory[k].name + "' not given in NETWORK block"),
                      std::string::npos)
                << "with " << k << " keywords:\n" << log;
        } else {
            EXPECT_EQ(ret, 0) << log;
            EXPECT_EQ(log.find("not given"), std::string::npos) << log;
        }
    }
}

// Every section the driver knows has its heading, in the driver's order,
// and every block keyword of the README's list has its own.
TEST_F(Reference, ListsEverySectionInOrder) {
    std::string text = reference();
    size_t at = 0;
    for (const char *section : {"TOPOLOGY", "CUSTOMER", "ROUTING", "FIREWALL", "QOS"}) {
        size_t next = text.find("\n## " + std::string(section) + "\n", at);
        ASSERT_NE(next, std::string::npos) << section;
        at = next;
    }
    for (const char *block : {"NETWORK", "CUSTOMER-TYPE", "ROUTING-BGP", "ACCESSLIST", "QOSPOLICY"})
        EXPECT_NE(text.find("\n### " + std::string(block) + "\n"), std::string::npos) << block;
}

// An entry that a keyword's own code reads (not the attribute loop) is
// listed with its keywords, as the loop's entries are.
TEST_F(Reference, ListsTheEntriesThatKeywordsReadThemselves) {
    std::vector<keyword_row> rows = table_rows(reference(), "#### ACCESSLIST › DESCRIPTION");
    bool acltype = false;
    for (const keyword_row &row : rows) acltype |= row.name == "ACL-TYPE" && row.mandatory == "yes";
    EXPECT_TRUE(acltype) << "ACCESSLIST's DESCRIPTION entry without its mandatory ACL-TYPE";
}

// The QoS rule blocks read their lists with tables of their own; the
// reference names each list under the keyword that opens it, and what a
// drop rule's list may be followed by.
TEST_F(Reference, QosBlocksListTheirOwnLists) {
    std::string text = reference();
    const std::pair<const char *, const char *> lists[] = {
        {"#### QOSMARKRULES › DESCRIPTION", "VALUE"},
        {"#### QOSPOLICERULES › DESCRIPTION", "EXCEEDACTION"},
        {"#### QOSSHAPERULES › DESCRIPTION", "BITRATETYPE"},
        {"#### QOSDROPRULES › DESCRIPTION", "DROPSUBRULE"},
        {"#### QOSDROPRULES › DESCRIPTION › DROPSUBRULE", "PARAM1"},
        {"#### QOSPOLICY › DESCRIPTION", "QUEUEGROUPNAME"},
        {"#### QOSPOLICY › CLASS", "FAIRQUEUECOUNT"},
        {"#### QOSPOLICY › ACCESSLIST", "FORMAT"},
    };
    for (const auto &[heading, keyword] : lists)
        EXPECT_TRUE(has_row(text, heading, keyword)) << heading << " without " << keyword;
}

// The TOPOLOGY and CUSTOMER blocks read their groups with tables of their
// own; each group is named under the keyword (or word) that opens it, with
// a keyword of its table where it has one.
TEST_F(Reference, TopologyBlocksListTheirOwnLists) {
    std::string text = reference();
    const std::pair<const char *, const char *> lists[] = {
        {"#### LOGICALINTERFACE › IPADDRESS", "ADDRESSTYPE"},
        {"#### LOGICALINTERFACE › DEPENDENCY", "MINVALUE"},
        {"#### LOGICALINTERFACE › SELECTIONMETHOD", "POOLOWNER"},
        {"#### LOGICALINTERFACE › INSTANCEID", nullptr},
        {"#### CONNECTIONTYPE › MEMBER", "MINCONN"},
        {"#### CONNECTIONTYPE › INTERFACETYPES", "SUBINTERFACE"},
        {"#### CONNECTIONTYPE › HSRP", "TRACKPRIORITY"},
        {"#### CONNECTIONTYPE › APS", "MODE"},
        {"#### CONNECTIONTYPE › VARIABLE", nullptr},
        {"#### LOGICAL-PATH › MEMBER", "MEMBERTYPE"},
        {"#### LOGICAL-PATH › MEMBERFILTER", nullptr},
        {"#### POOL-TYPE › POOLTYPEMAP", "COMMUNICATION-TYPE"},
        {"#### NODES › *word*", nullptr},
        {"#### GLOBALLISTS › *word*", nullptr},
        {"#### CUSTOMER-TYPE › CONNECTION", "INTERFACETYPE"},
    };
    for (const auto &[heading, keyword] : lists) {
        EXPECT_NE(text.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
        if (keyword) {
            EXPECT_TRUE(has_row(text, heading, keyword)) << heading << " without " << keyword;
        }
    }
}

// The part of the reference from `heading` to the next heading of its
// level or above.
std::string part(const std::string &text, const std::string &heading) {
    size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return "";
    std::string level = heading.substr(0, heading.find(' ') + 1);
    size_t end = at + heading.size() + 2;
    for (;;) {
        end = text.find("\n#", end);
        if (end == std::string::npos) break;
        size_t hashes = text.find(' ', end + 1) - end - 1;
        if (hashes <= level.size() - 1) break;
        ++end;
    }
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The rows of a family's table of the index, each its message as the
// index shows it and as the pattern of a message as the log gives it (line
// breaks as blanks): "%s" any text, "%d" a number.
struct family_row {
    std::string cell;
    std::regex format;
    bool other_cause;  // listed here too, its own family being another
};
std::vector<family_row> family_rows(const std::string &family) {
    std::vector<family_row> rows;
    std::istringstream in(family);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        size_t from = line.find_first_not_of('`', 2), to = line.find(" | ", from);
        if (to == std::string::npos) continue;
        std::string cell = line.substr(from, to - from);
        while (!cell.empty() && cell.back() == '`') cell.pop_back();
        std::string pattern;
        for (size_t i = 0; i < cell.size(); ++i) {
            if (cell[i] == '%' && i + 1 < cell.size() && (cell[i + 1] == 's' || cell[i + 1] == 'd')) {
                pattern += cell[++i] == 's' ? ".*?" : "-?[0-9]+";
            } else if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') {
                pattern += "\\|";
                ++i;
            } else {
                if (std::strchr("\\^$.|?*+()[]{}", cell[i])) pattern += '\\';
                pattern += cell[i];
            }
        }
        // A last "%s" that is empty leaves a blank that the log trims.
        if (cell.size() > 3 && cell.compare(cell.size() - 3, 3, " %s") == 0)
            pattern.replace(pattern.size() - 4, 4, "(?: .*?)?");
        pattern += "(?: +: @ [0-9]+)?";  // the line a vendor value's check adds
        rows.push_back({cell, std::regex(pattern), line.find("other cause: [") != std::string::npos});
    }
    return rows;
}

// The messages of a log, each as the index shows it: its line breaks as
// blanks, without the blanks at its ends.
std::vector<std::string> messages_of(const std::string &log) {
    std::vector<std::string> messages;
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find("<br>", at);
        if (end == std::string::npos) end = log.size();
        std::string m = log.substr(at, end - at);
        at = end + 4;
        for (char &c : m)
            if (c == '\n' || c == '\t') c = ' ';
        size_t from = m.find_first_not_of(' '), to = m.find_last_not_of(' ');
        if (from != std::string::npos) messages.push_back(m.substr(from, to - from + 1));
    }
    return messages;
}

// The first message of a log that is no line of the load's own frame nor
// a warning.
std::string first_error(const std::string &log) {
    for (const std::string &m : messages_of(log))
        if (m.rfind("--- FILE:", 0) != 0 && m.rfind("WARNING", 0) != 0 && m.rfind("<left>", 0) != 0) return m;
    return "";
}

// Whether a message as the log gives it is a row of the family under
// `heading` in the reference `text`.
bool listed_under(const std::string &text, const std::string &heading, const std::string &message) {
    for (const family_row &row : family_rows(part(text, heading)))
        if (std::regex_match(message, row.format)) return true;
    return false;
}

// The families of the index that list a message as the log gives it, by
// their headings: a test that gives the message for a cause expects that
// cause's family, and the index to list it under no other.
using Causes = std::set<std::string>;
Causes causes_of(const std::string &text, const std::string &message) {
    Causes causes;
    const std::string messages = part(text, "## Messages");
    for (size_t at = messages.find("\n### "); at != std::string::npos; at = messages.find("\n### ", at + 1)) {
        std::string heading = messages.substr(at + 1, messages.find('\n', at + 1) - at - 1);
        if (listed_under(messages, heading, message)) causes.insert(heading);
    }
    return causes;
}

// The index of messages is made from the sources: a message that none of
// its families explains stops the reference, one that a family explains
// is listed under it with what gives it; the messages that name the wrong
// thing say what they mean.
TEST_F(Reference, IndexesEveryLoggedMessage) {
    if (on_server_backend()) GTEST_SKIP() << "made from the sources: no repository";
    namespace fs = std::filesystem;
    const fs::path source = NDL_SOURCE_TREE, tree = fs::path(dir) / "tree";
    fs::create_directories(tree / "core");
    for (const fs::directory_entry &e : fs::directory_iterator(source))
        if (e.is_directory() && e.path().filename() != "core" && e.path().filename().string()[0] != '.')
            fs::create_directory_symlink(e.path(), tree / e.path().filename());
    for (const fs::directory_entry &e : fs::directory_iterator(source / "core"))
        fs::create_symlink(e.path(), tree / "core" / e.path().filename());
    auto with_source = [&](const std::string &source) {
        std::ofstream(tree / "core" / "added.cpp") << "// A new check.\n" << source;
        return run_program(NDL_REFERENCE_TOOL, {"--root", tree.string()});
    };
    // The messages, each logged by a call of its own.
    auto with_message = [&](std::initializer_list<std::string> texts) {
        std::string calls;
        for (const std::string &text : texts) calls += " logmsg(\"" + text + " @ %d\\n\", Line);";
        return with_source("void added() {" + calls + " }\n");
    };
    // A text a log call takes by its name, and one written to standard
    // error, are messages too.
    for (const char *source : {"const char kAdded[] = \"Zebra crossing\\n\";\nvoid added() { print_log(\"%s\", kAdded); }\n",
                               "#define ADDED \"Zebra \" \\\n  \"crossing\\n\"\nvoid added() { fail(ADDED); }\n",
                               "void added() { std::fprintf(stderr, \"Zebra crossing %s\\n\", where); }\n"}) {
        ProgramRun named = with_source(source);
        EXPECT_NE(named.status, 0) << source;
        EXPECT_NE(named.err.find("a message without an entry in tools/ndlref/messages.txt: Zebra crossing"),
                  std::string::npos)
            << source << named.err;
    }
    ProgramRun unknown = with_message({"ERROR: Zebra crossing at the junction"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.err.find("a message without an entry in tools/ndlref/messages.txt: ERROR: Zebra crossing"),
              std::string::npos)
        << unknown.err;
    // A check's message that a format puts in its place is one; a format
    // that adds only the line is none.
    ProgramRun wrapped = with_source("void added() { r.fail(\"%s , in ZEBRA for CROSSING: @ %d\\n\", m, Line); }\n");
    EXPECT_NE(wrapped.err.find("a message without an entry in tools/ndlref/messages.txt: %s , in ZEBRA"),
              std::string::npos)
        << wrapped.err;
    EXPECT_EQ(with_source("void added() { r.fail(\"%s : @ %d\\n\", m, Line); }\n").status, 0);
    ProgramRun known = with_message({"ERROR: Mandatory zebra not given", "ERROR: Domain undefined for the zebra"});
    ASSERT_EQ(known.status, 0) << known.err;
    std::string missing = part(known.out, "### A mandatory keyword or part is missing");
    EXPECT_NE(missing.find("| `ERROR: Mandatory zebra not given @ %d` | `core/added.cpp` |"), std::string::npos)
        << missing.substr(0, 2000);
    // A repeat, or a name not defined, needs a cause of its own: a
    // uniqueness row of its block, or a line of its family.
    ProgramRun bare = with_message({"ERROR: Duplicate zebra", "ERROR: Zebra not defined"});
    EXPECT_NE(bare.status, 0);
    EXPECT_NE(bare.err.find("messages without a cause of their own"), std::string::npos) << bare.err;
    for (const char *own : {"ERROR: Duplicate zebra", "ERROR: Zebra not defined"})
        EXPECT_NE(bare.err.find(own), std::string::npos) << own << bare.err;
    EXPECT_NE(known.out.find("| `ERROR: Domain undefined for the zebra @ %d` | `core/added.cpp` | A domain that no "
                              "[DOMAIN](#domain) block defined before it |"),
              std::string::npos);

}

// The messages that a load gives are rows of the family of their cause,
// and a repeat's row points to the uniqueness it breaks.
TEST_F(Reference, AMessageALoadGivesIsListedUnderItsCause) {
    const std::string examples = std::string(NDL_SOURCE_TREE) + "/docs/examples";
    const std::string text = reference();
    const std::string topology = read_text(examples + "/1-topology.ndl");
    auto with = [&](const std::string &from, const std::string &to) {
        std::string changed = topology;
        size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        write_file("changed.ndl", at == std::string::npos ? changed : changed.replace(at, from.size(), to));
        renew_repository();
        extproc::Session fresh(db);
        EXPECT_EQ(parse(dir, "changed.ndl").ret, 2) << log;
        return first_error(log);
    };
    // LINKID is a name the loader defines for every connection.
    std::string linkid = with("VARIABLE = ( NAME = CIRCUIT", "VARIABLE = ( NAME = LINKID");
    EXPECT_NE(linkid.find("Duplicate variable defined for  connection : PE-CPE LINKID"), std::string::npos) << log;
    EXPECT_EQ(causes_of(text, linkid), Causes{"### A connection variable that the loader defines itself"}) << linkid;
    // A domain defined twice: its row links the DOMAIN block's uniqueness.
    size_t from = topology.find("DOMAIN NORTH BEGIN"), to = topology.find("END\n", from) + 4;
    std::string domain = with(topology.substr(from, to - from), topology.substr(from, to - from) + topology.substr(from, to - from));
    EXPECT_EQ(domain, "ERROR : Duplicate definition of domain: NORTH @82") << log;
    EXPECT_EQ(causes_of(text, domain), Causes{"### Something defined twice"}) << domain;
    std::string twice = part(text, "### Something defined twice");
    size_t row = twice.find("| `ERROR : Duplicate definition of domain: %s @%d` |");
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(twice.substr(row, twice.find('\n', row) - row).find("](#domain-what-must-be-unique)"), std::string::npos);
    EXPECT_NE(text.find("\n#### DOMAIN: what must be unique\n"), std::string::npos);

    // Two policies of a node type with one QUEUEGROUPNAME.
    renew_repository();
    extproc::Session fresh(db);
    ASSERT_EQ(parse(examples, "1-topology.ndl,2-customer.ndl").ret, 0) << log;
    std::string policy = "QOSPOLICY NORTH.PE M BEGIN\n"
                         "  DESCRIPTION = ( NAME = %s , OWNER = \"NORTH\" , QUEUEGROUPNAME = SHARED ,\n"
                         "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = CLASS-BASED )\n"
                         "  CLASS # 1 = ( NAME = VOICE , MATCHRULENAME = VOICE )\n"
                         "END\n";
    auto named = [&](const std::string &name) {
        std::string p = policy;
        return p.replace(p.find("%s"), 2, name);
    };
    write_file("qos.ndl", "NETWORKNAME = LABNET, SECTION = QOS\n"
                          "QOSMATCHRULES NORTH.PE BEGIN\n"
                          "  DESCRIPTION = ( NAME = VOICE , USAGE = CLASS )\n"
                          "  MATCH # 1 = ( TYPE = \"ip dscp\" , VALUE = \"ef\" )\n"
                          "END\n" + named("FIRST") + named("SECOND"));
    EXPECT_EQ(parse(dir, "qos.ndl").ret, 2) << log;
    std::string queues = first_error(log);
    EXPECT_EQ(queues, "Error: duplicate QOSPOLICY description: 'SECOND' @ 13") << log;
    EXPECT_EQ(causes_of(text, queues), Causes{"### Two QoS policies with one queue group"}) << queues;

    // A vendor value's message, where PRECEDENCE puts it.
    write_file("acl.ndl", "NETWORKNAME = LABNET, SECTION = FIREWALL\n"
                          "ACCESSLIST NORTH.PE BEGIN\n"
                          "  DESCRIPTION = ( ACL-TYPE = extended , NAME-TYPE = STRING , USAGE = snmp ,\n"
                          "                  OWNER = \"NORTH.PE\" )\n"
                          "  FORMAT = ( TYPE = permit , SOURCE = \"IP(INTERFACE)\" , PRECEDENCE = zebra )\n"
                          "END\n");
    EXPECT_EQ(parse(dir, "acl.ndl").ret, 2) << log;
    std::string precedence = first_error(log);
    EXPECT_EQ(precedence.find("ERROR: Wrong value: 'zebra'"), 0u) << log;
    // The file's end, cut after "PRECEDENCE =", gives it too.
    EXPECT_EQ(causes_of(text, precedence),
              (Causes{"### A value that the place does not take", "### The file ends inside a block"}))
        << precedence;
}

// A value read in any case is not always stored as written, and a number
// may be written as a word (AUTO): each keyword row that reads one says what
// is stored, or that it is not.
TEST_F(Reference, EachValueReadInAnyCaseOrAsANumbersWordSaysWhatIsStored) {
    static const std::regex said(
        "stored (as written|in upper case|in lower case|as 1 for `TRUE`|as a number: )|read, not stored");
    std::istringstream in(reference());
    std::string heading, unsaid;
    int rows = 0, number_words = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) heading = line;
        std::vector<std::string> cells;
        std::istringstream cols(line.substr(std::min<size_t>(1, line.size())));
        for (std::string cell; std::getline(cols, cell, '|');) cells.push_back(cell);
        // A keyword's row: keyword, mandatory, value, longest, notes.
        if (line.rfind("| `", 0) != 0 || cells.size() != 5) continue;
        bool number_word = cells[3] == " 32-bit " && cells[2].find("AUTO") != std::string::npos;
        if (line.find("any case") == std::string::npos && !number_word) continue;
        ++rows;
        number_words += number_word;
        // An entry read by its own code says it of each part, in its value.
        if (!std::regex_search(cells[2] + cells[4], said)) unsaid += "\n" + heading + ": " + cells[0];
    }
    EXPECT_GT(rows, 40);
    EXPECT_GE(number_words, 8);  // the prefixes of PREFIXLIST and ACCESSLIST
    EXPECT_TRUE(unsaid.empty()) << "read in any case or as a word, and nothing said of what is stored:" << unsaid;
}

// The picture of what comes before what joins the blocks that the examples
// need, within a section and across sections.
TEST_F(Reference, PicturesWhatIsDefinedBeforeWhat) {
    std::string picture = part(reference(), "## What is defined before what");
    EXPECT_NE(picture.find("```mermaid\nflowchart LR\n"), std::string::npos) << picture;
    for (const char *edge : {"TOPOLOGY_DOMAIN --> TOPOLOGY_NODES", "TOPOLOGY_NODES --> ROUTING_ROUTING_OSPF",
                             "TOPOLOGY_SERVICE_TYPE --> CUSTOMER_CUSTOMER_TYPE", "TOPOLOGY_NODES --> QOS_QOSPOLICY"})
        EXPECT_NE(picture.find(edge), std::string::npos) << edge << "\n" << picture;
}

// The reference's table of changes to a stored topology, change by change:
// each loads onto a fresh store of the example files as the table says.
TEST_F(Reference, StoredTopologyChangesDoWhatTheReferenceSays) {
    namespace fs = std::filesystem;
    const std::string examples = std::string(NDL_SOURCE_TREE) + "/docs/examples";
    std::ifstream in(examples + "/1-topology.ndl");
    std::stringstream topology;
    topology << in.rdbuf();
    fs::copy_file(examples + "/2-customer.ndl", dir + "/2-customer.ndl");
    auto changed = [&](const std::string &from, const std::string &to, bool with_customer) {
        std::string text = topology.str();
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        write_file("changed.ndl", text.replace(at, from.size(), to));
        renew_repository();
        extproc::Session fresh(db);
        EXPECT_EQ(parse(examples, "1-topology.ndl,2-customer.ndl").ret, 0) << log;
        return parse(dir, with_customer ? "changed.ndl,2-customer.ndl" : "changed.ndl", "updateversion").ret;
    };
    auto silent = [&](const std::string &what) {
        EXPECT_EQ(log.find("WARNING"), std::string::npos) << what << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << what << log;
    };
    EXPECT_EQ(changed("MINVALUE = 1 , MAXVALUE = 50 )\nEND", "MINVALUE = 1 , MAXVALUE = 20 )\nEND", false), 0) << log;
    silent("a narrowed NODEID range");
    EXPECT_EQ(changed("TYPE = NUMBER , VALUE = 65010 )", "TYPE = NUMBER , VALUE = 65011 )", false), 0) << log;
    silent("a NETWORKVARS value");
    EXPECT_EQ(changed("NODES SOUTH.CPE BEGIN\n",
                      "NODES SOUTH.CPE BEGIN\n  VARIABLE = ( NAME = EXTRA , MODE = VARIABLE-UNASSIGNED , TYPE = STRING )\n",
                      false),
              0)
        << log;
    silent("an added node variable");
    const std::string warning = "WARNING:Connection 'PE-CPE'  is modified/deleted.";
    EXPECT_NE(changed("TYPE = POINT-TO-POINT", "TYPE = BROADCAST", false), 0) << log;
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: Entried in topology section seems to be modified or deleted"), std::string::npos) << log;
    EXPECT_EQ(changed("TYPE = POINT-TO-POINT", "TYPE = BROADCAST", true), 0) << log;
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

// Lines of a log that a designer looks up are rows of the family of their
// cause: an instance above its node type's count has a family of its own,
// not that of stored topologies; a count left out is a missing keyword; a
// vendor value's message is looked up without the ` : @ N` line that the
// log adds after it; the `)` refused after a LOGICAL-PATH MEMBER that an
// error stopped is a word of no keyword.
TEST_F(Reference, EveryLineOfALogFindsWhatExplainsIt) {
    const std::string examples = std::string(NDL_SOURCE_TREE) + "/docs/examples";
    const std::string text = reference();
    ASSERT_EQ(parse(examples, "1-topology.ndl,2-customer.ndl").ret, 0) << log;
    auto customer_type = [&](const std::string &entries) {
        write_file("instances.ndl", "NETWORKNAME = LABNET, SECTION = CUSTOMER\n"
                                    "CUSTOMER-TYPE MANY BEGIN\n"
                                    "  SERVICETYPE = DIA\n"
                                    "  DOMAIN = SOUTH\n" + entries + "END\n");
        EXPECT_EQ(parse(dir, "instances.ndl").ret, 2) << log;
    };

    customer_type("  NODETYPE = ( NODETYPE = CPE , NOOFINSTANCES = 2 )\n  LOOPBACK # 3 # 1 = TRUE\n");
    const std::string instance = "ERROR: nodeinstance number exceeded max node instances for the nodetype @ 6";
    EXPECT_EQ(first_error(log), instance) << log;
    EXPECT_EQ(causes_of(text, instance), Causes{"### A node instance above the node type's count"});
    customer_type("  NODETYPE = ( NODETYPE = CPE )\n");
    const std::string count = "ERROR :No of nodeinstances not specified  : CPE @ 5";
    EXPECT_NE(log.find(count), std::string::npos) << log;
    EXPECT_EQ(causes_of(text, count), Causes{"### A mandatory keyword or part is missing"});

    write_file("qos.ndl", "NETWORKNAME = LABNET, SECTION = QOS\n"
                          "QOSMATCHRULES NORTH.PE BEGIN\n"
                          "  DESCRIPTION = ( NAME = EXAMPLE , USAGE = POLICERULE )\n"
                          "  MATCH # 1 = ( TYPE = \"dscp\" , VALUE = \"cs1\" )\n"
                          "END\n");
    EXPECT_EQ(parse(dir, "qos.ndl").ret, 2);
    const std::string vendor = "ERROR:  Expression Function name expected:  @ 4";
    EXPECT_NE(log.find(vendor + "\n : @ 4\n<br>"), std::string::npos) << log;
    EXPECT_EQ(causes_of(text, vendor), Causes{"### A value that is no expression function"});

    std::string changed = read_text(examples + "/1-topology.ndl");
    const std::string member = "MEMBERTYPE = INGRESS , CONNECTION = PE-CPE )";
    size_t at = changed.find(member);
    ASSERT_NE(at, std::string::npos);
    std::string line = std::to_string(1 + std::count(changed.begin(), changed.begin() + static_cast<long>(at), '\n'));
    write_file("path.ndl", changed.replace(at, member.size(), "MEMBERTYPE = INGRESS , CONNECTION = NOLINK )"));
    EXPECT_EQ(parse(dir, "path.ndl").ret, 2);
    const std::string stopped = "ERROR: Invalid Connectionname :NOLINK @" + line, left = "ERROR: Invalid attribute name : ) @" + line;
    EXPECT_NE(log.find(stopped + "\n<br>" + left + "\n<br>"), std::string::npos) << log;
    // A file that is not there is no value of a place.
    EXPECT_EQ(parse(dir, "missing.ndl").ret, 2);
    const std::string unopened = first_error(log);
    EXPECT_EQ(unopened.rfind("ERROR: File cannot be opened for parsing: " + dir, 0), 0u) << log;
    EXPECT_NE(unopened.find("missing.ndl"), std::string::npos) << log;
    EXPECT_EQ(causes_of(text, unopened), Causes{"### A file that cannot be opened"});

    // A file that ends at the name gives both too: the cut test shows it.
    const std::string ending = "### The file ends inside a block";
    EXPECT_EQ(causes_of(text, stopped), (Causes{"### A value that the place does not take", ending}));
    EXPECT_EQ(causes_of(text, left), (Causes{"### A word that is no keyword of its place", ending}));
}

// A QoS file that ends inside a CLASS, after a comma: the message names no
// word, stands at the file's last line, and is listed where the file ends
// as well as under the word of no keyword it would be otherwise.
TEST_F(Reference, AQosFileCutInsideAClassIsListedWhereTheFileEnds) {
    const std::string data = std::string(NDL_TEST_DATA) + "/reference";
    ASSERT_EQ(parse(data, "unchecked.ndl").ret, 0) << log;
    EXPECT_EQ(parse(data, "qos_cut_in_class.ndl").ret, 2);
    const std::string cut = "invalid attribute in variable list:  @10";
    EXPECT_EQ(first_error(log), cut) << log;
    const std::string text = reference();
    EXPECT_EQ(causes_of(text, cut),
              (Causes{"### The file ends inside a block", "### A word that is no keyword of its place"}));
}

// Every file of the examples cut short after each word of a block: the
// first error each cut gives is listed under "The file ends inside a
// block" (as its own, or as one of the messages another cause gives too),
// and every message of each log is in the index.
TEST_F(Reference, EveryMessageOfAFileCutShortIsIndexedUnderTheFileEnding) {
    if (on_server_backend()) GTEST_SKIP() << "the loader's messages, not the server's";
    const std::string examples = std::string(NDL_SOURCE_TREE) + "/docs/examples";
    const std::string text = reference();
    std::vector<family_row> ending = family_rows(part(text, "### The file ends inside a block"));
    ASSERT_GT(ending.size(), 100u);
    // Each message listed there for its other cause is met by a cut: the
    // index lists none there that a file ending does not give first.
    std::vector<bool> met(ending.size());
    std::map<std::string, bool> listed_errors;  // first error -> a row of the family
    std::vector<family_row> all = family_rows(part(text, "## Messages"));
    // Every message of every cut's log is in the index: the messages met,
    // with their numbers as 0 (they repeat at every line), and those not.
    std::set<std::string> indexed, not_indexed;
    const std::regex vendor_line(" +: @ [0-9]+$");
    auto in_index = [&](const std::string &message) {
        std::string key;  // its numbers as 0
        for (size_t i = 0; i < message.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(message[i]))) key += message[i];
            else if (i == 0 || !std::isdigit(static_cast<unsigned char>(message[i - 1]))) key += '0';
        if (indexed.count(key)) return;
        // A vendor value's check adds " : @ N" to its message.
        std::string own = std::regex_replace(message, vendor_line, "");
        for (const family_row &row : all)
            if (std::regex_match(message, row.format) || std::regex_match(own, row.format)) {
                indexed.insert(key);
                return;
            }
        not_indexed.insert(message);
    };
    const std::vector<std::string> files = {"1-topology.ndl", "2-customer.ndl", "3-routing.ndl", "4-firewall.ndl",
                                            "5-qos.ndl"};
    std::map<std::string, std::string> unlisted;  // message -> where a cut gave it
    int cuts = 0;
    for (size_t k = 0; k < files.size(); ++k) {
        std::string before;
        for (size_t i = 0; i < k; ++i) before += (i ? "," : "") + files[i];
        auto fresh = [&] {
            renew_repository();
            extproc::Session s(db);
            if (!before.empty()) {
                ASSERT_EQ(parse(examples, before).ret, 0) << log;
            }
        };
        fresh();
        std::string whole = read_text(examples + "/" + files[k]);
        bool in_block = false;
        for (size_t at = 1; at < whole.size(); ++at) {
            // A line that opens a block or closes it.
            if (whole[at - 1] == '\n') {
                size_t eol = whole.find('\n', at);
                std::string line = whole.substr(at, eol - at);
                if (line.size() > 6 && line.compare(line.size() - 6, 6, " BEGIN") == 0) in_block = true;
                if (line == "END") in_block = false;
            }
            if (!in_block || !std::isspace(static_cast<unsigned char>(whole[at])) ||
                std::isspace(static_cast<unsigned char>(whole[at - 1])))
                continue;
            ++cuts;
            write_file("cut.ndl", whole.substr(0, at));
            if (parse(dir, "cut.ndl").ret == 0) {
                fresh();
                continue;
            }
            for (const std::string &m : messages_of(log))
                if (m.rfind("--- FILE:", 0) != 0) in_index(m);
            std::string error = first_error(log);
            auto [seen, first] = listed_errors.emplace(error, false);
            if (first)
                for (size_t r = 0; r < ending.size(); ++r)
                    if (std::regex_match(error, ending[r].format)) seen->second = met[r] = true;
            bool listed = seen->second;
            std::string tail = whole.substr(at > 40 ? at - 40 : 0, at > 40 ? 40 : at);
            std::replace(tail.begin(), tail.end(), '\n', ' ');
            if (!listed) unlisted.emplace(error, files[k] + " cut after \"..." + tail + "\"");
        }
    }
    EXPECT_GT(cuts, 2000);
    std::string listing;
    for (const auto &[message, where] : unlisted) listing += "\n" + message + "\t" + where;
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " messages of a file cut short, not listed there:" << listing;
    std::string missing;
    for (const std::string &m : not_indexed) missing += "\n" + m;
    EXPECT_TRUE(not_indexed.empty()) << "messages of a log that the index lacks:" << missing;
    EXPECT_GT(indexed.size(), 300u);
    std::string unmet;
    for (size_t r = 0; r < ending.size(); ++r)
        if (!met[r] && ending[r].other_cause) unmet += "\n" + ending[r].cell;
    EXPECT_TRUE(unmet.empty()) << "listed where the file ends, but no cut gives them first:" << unmet;
}

// A class that names a match rule of another USAGE than its policy's
// QUEUETYPE takes gets a message of its family, and the load goes on and
// stores the policy; a rule of the USAGE its queue type takes gets none.
TEST_F(Reference, AMatchRuleOfAnotherUsageIsLoggedAndTheLoadGoesOn) {
    const std::string examples = std::string(NDL_SOURCE_TREE) + "/docs/examples";
    ASSERT_EQ(parse(examples, "1-topology.ndl,2-customer.ndl").ret, 0) << log;
    auto qos = [&](const char *usage) {
        write_file("qos.ndl", std::string("NETWORKNAME = LABNET, SECTION = QOS\n"
                                          "QOSMATCHRULES NORTH.PE BEGIN\n"
                                          "  DESCRIPTION = ( NAME = VOICE , USAGE = ") + usage + " )\n"
                              "  MATCH # 1 = ( TYPE = \"ip dscp\" , VALUE = \"ef\" )\n"
                              "END\n"
                              "QOSPOLICY NORTH.PE M BEGIN\n"
                              "  DESCRIPTION = ( NAME = PE-CUSTOMER-IN , OWNER = \"NORTH\" , QUEUEGROUPNAME = PE-CUSTOMER ,\n"
                              "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = PRIORITY )\n"
                              "  CLASS # 1 = ( NAME = VOICE , MATCHRULENAME = VOICE )\n"
                              "END\n");
        return parse(dir, "qos.ndl").ret;
    };
    EXPECT_EQ(qos("CLASS"), 0) << log;
    const std::string wrong = "ERROR: Wrong USAGE for referred MATCHRULE 'VOICE' : @ 9";
    EXPECT_EQ(first_error(log), wrong) << log;
    EXPECT_EQ(causes_of(reference(), wrong), Causes{"### A match rule of another USAGE"});
    EXPECT_EQ(rows("SELECT policyname, queuetype FROM qospolicyclass"), Rows{"PE-CUSTOMER-IN|PRIORITY"});
    EXPECT_EQ(qos("PRIORITYQUEUE"), 0) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

}  // namespace
