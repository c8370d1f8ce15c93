// What the reference says the loader takes, held against loads of files
// under tests/data/reference: values left out take what the keyword rows
// say; command values are checked only in their <...> parts; interface
// names are not held to the node type's interfaces, though the multicast
// blocks want an interface function; and the reference checks warn at the
// end of the ROUTING section or after the last file, as the log shows.
// Values the rows say go unchecked (a range whose start is above its end,
// a percentage above 100, an HSRP member that is no MEMBER of its
// connection type) are stored as given; an address value wants a function.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "block.h"
#include "driver.h"
#include "repo_test.h"
#include "sections.h"

namespace {

const std::string kData = std::string(NDL_TEST_DATA) + "/reference";

using Rows = std::vector<std::string>;

// The row of KEYWORD in block BLOCK's table, or in the entry of the row
// ENTRY of it.
const keyword_rule *row_of(const char *block, const char *keyword, const char *entry = nullptr) {
    for (int i = 0; const char *name = section_name(i); ++i) {
        const section_def *def = registered_section(name);
        if (!def || !def->blocks) continue;
        for (const block_entry *b = def->blocks; b->kind; ++b) {
            if (std::string(b->keyword) != block || !b->keys) continue;
            const keyword_table *table = b->keys().table;
            if (entry) {
                const keyword_rule *owner = table->row(entry);
                if (!owner || !owner->entry) return nullptr;
                table = owner->entry->keys;
            }
            return table->row(keyword);
        }
    }
    return nullptr;
}

std::string unset_of(const char *block, const char *keyword, const char *entry = nullptr) {
    const keyword_rule *rule = row_of(block, keyword, entry);
    EXPECT_NE(rule, nullptr) << block << " " << keyword;
    return rule && rule->unset ? rule->unset : "<none>";
}

class ReferenceClaims : public RepoTest {
protected:
    void load_topology() {
        ASSERT_EQ(parse(kData, "topology.ndl").ret, 0) << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    }
    std::string file_line(const std::string &name) { return "\n --- FILE:  " + kData + "\\" + name + " --- \n<br>"; }
    // The log's first message after its file's line.
    std::string first_message() const {
        size_t from = log.find("<br>") + 4;
        return log.substr(from, log.find("\n<br>", from) - from);
    }
};

TEST_F(ReferenceClaims, KeywordsLeftOutTakeWhatTheirRowsSay) {
    load_topology();
    EXPECT_EQ(rows("SELECT securitygroup FROM networks"), Rows{unset_of("NETWORK", "SECURITYGROUP")});
    EXPECT_EQ(rows("SELECT maxconn FROM domainconntypes"), Rows{unset_of("CONNECTIONTYPE", "MAXCONNECTIONS")});
    EXPECT_EQ(rows("SELECT DISTINCT nattype || '|' || authserver FROM domainfixedconn"),
              Rows{unset_of("CONNECTIONTYPE", "NATTYPE", "MEMBER") + "|" +
                   unset_of("CONNECTIONTYPE", "AUTHSERVER", "MEMBER")});
    EXPECT_EQ(rows("SELECT authenticationtype || '|' || conntype FROM domaininttypes"),
              Rows{unset_of("CONNECTIONTYPE", "AUTHTYPE", "INTERFACETYPES") + "|" +
                   unset_of("CONNECTIONTYPE", "CONNECTIONTYPE", "INTERFACETYPES")});
    EXPECT_EQ(rows("SELECT pathmode || '|' || pathtype || '|' || maxconn FROM vcclass"),
              Rows{unset_of("LOGICAL-PATH", "MODE") + "|" + unset_of("LOGICAL-PATH", "PATHTYPE") + "|" +
                   unset_of("LOGICAL-PATH", "MAXCONN")});
    EXPECT_EQ(rows("SELECT validation FROM pooltypes"), Rows{unset_of("POOL-TYPE", "VALIDATION", "TYPE")});
    // And they are the values the loader's own description gives.
    EXPECT_EQ(rows("SELECT securitygroup, (SELECT maxconn FROM domainconntypes) FROM networks"), Rows{"ALL|99999"});
    EXPECT_EQ(rows("SELECT conntype FROM domaininttypes"), Rows{"POINT-TO-POINT"});
}

// The customer type's and the QoS rules' and policies': a list stored a
// row each, and flags stored as 1 for TRUE.
TEST_F(ReferenceClaims, CustomerAndQosKeywordsLeftOutTakeWhatTheirRowsSay) {
    load_topology();
    ASSERT_EQ(parse(kData, "defaults.ndl").ret, 0) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    auto flag = [](const std::string &text) { return text == "TRUE" ? "1" : text == "FALSE" ? "0" : "<" + text + ">"; };
    EXPECT_EQ(rows("SELECT addressmode || '|' || routingenabled FROM custconntypes"),
              Rows{unset_of("CUSTOMER-TYPE", "ADDRESSMODE") + "|" + flag(unset_of("CUSTOMER-TYPE", "ROUTINGENABLED"))});
    std::string listed;
    for (const std::string &row : rows("SELECT addrtype FROM custconnaddrtypes ORDER BY sequence"))
        listed += (listed.empty() ? "" : ", ") + row;
    EXPECT_EQ(listed, unset_of("CUSTOMER-TYPE", "ADDRESSTYPE"));
    EXPECT_EQ(rows("SELECT matchdnf FROM qosmatchruleclass"),
              Rows{flag(unset_of("QOSMATCHRULES", "MATCHDNF", "DESCRIPTION"))});
    EXPECT_EQ(rows("SELECT bitratetype FROM qosshaperuleclass"),
              Rows{unset_of("QOSSHAPERULES", "BITRATETYPE", "DESCRIPTION")});
    EXPECT_EQ(rows("SELECT queuetype FROM qospolicyclass"), Rows{unset_of("QOSPOLICY", "QUEUETYPE", "DESCRIPTION")});
    EXPECT_EQ(rows("SELECT count(*) FROM custconnaddrtypes"), Rows{"3"});
    EXPECT_EQ(rows("SELECT matchdnf FROM qosmatchruleclass"), Rows{"1"});
}

// ASN, CLUSTERID, REMOTEAS and OSPF's default METRIC take literal text as
// written; interface names are not looked up in the node type's loopbacks;
// a missing prefix or AS-path list warns when the ROUTING section ends, a
// missing access list under the global validations.
TEST_F(ReferenceClaims, RoutingValuesAndReferenceWarnings) {
    load_topology();
    ASSERT_EQ(parse(kData, "routing.ndl").ret, 0) << log;
    EXPECT_EQ(log, file_line("routing.ndl") +
                       "WARNING: FILTERLIST used for BGP FILTERLIST-IN not defined ::\nDomainname:  D\nNodeType:  R\n"
                       "FilterListName: 77\n<br>"
                       "WARNING: PREFIXLIST used for BGP PREFIXLIST-IN not defined ::\nDomainname:  D\nNodeType:  R\n"
                       "PrefixListName: NO-SUCH-PL\n<br>"
                       "<left>---- Global Validations ----</left><br>"
                       "WARNING: ACL used for DISTRIBUTE LIST not defined :\nDomainname:  D\nNodeType:  R\n"
                       "ACLName: NO-SUCH-ACL\n<br>"
                       "files  successfully loaded \n<br>");
    EXPECT_EQ(rows("SELECT protocol, asn, clusterid FROM domainprotocols WHERE protocol = 'BGP'"),
              Rows{"BGP|sixtyfour|LOCALVAR(NOSUCHVAR)"});
    EXPECT_EQ(rows("SELECT remoteas FROM domainbgpinfo"), Rows{"any text"});
    EXPECT_EQ(rows("SELECT metric FROM domainospfdefault"), Rows{"ten"});
    EXPECT_EQ(rows("SELECT namedinterface FROM pimmemberclass"), Rows{"LOCALINT(INTERFACE.Loopback7)"});
}

// What is checked: a <...> part that does not resolve, and an interface
// written as a bare name.
TEST_F(ReferenceClaims, UnresolvedPartsAndBareInterfaceNamesAreRefused) {
    load_topology();
    const std::string exiting = "EXITING DUE TO ERRORS, DATABASE TABLES ARE NOT CHANGED\n<br>";
    struct Case {
        const char *file;
        std::string message;
    } cases[] = {
        {"bgp_unresolved.ndl", "ERROR : Invalid node/domain/connection attribute  : NOSUCHVAR @2 \n<br>"},
        {"pim_bare_name.ndl", "ERROR : Function name expected : Ethernet0 @ 3\n<br>"},
        {"igmp_bare_name.ndl", "ERROR : Function name expected : Ethernet0 @ 3\n<br>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(parse(kData, c.file).ret, 2);
        EXPECT_EQ(log, file_line(c.file) + c.message + exiting);
    }
    EXPECT_EQ(rows("SELECT count(*) FROM domainprotocols"), Rows{"0"});
}

// The topology of tests/data/reference/unchecked.ndl: each value the
// loader does not compare is stored as written, and the load is clean.
TEST_F(ReferenceClaims, RangesStartingAboveTheirEndAndAForeignHsrpMemberAreStoredAsGiven) {
    ASSERT_EQ(parse(kData, "unchecked.ndl").ret, 0) << log;
    EXPECT_EQ(log, file_line("unchecked.ndl") + "<left>---- Global Validations ----</left><br>files  successfully loaded \n<br>");
    EXPECT_EQ(rows("SELECT addresspoolname, startaddress, endaddress FROM ipaddresspools"),
              Rows{"LANS|10.20.255.255|10.20.0.0"});
    EXPECT_EQ(rows("SELECT variablename, minvalue, maxvalue FROM addressdependency"), Rows{"VLAN|300|200"});
    EXPECT_EQ(rows("SELECT nodeidstart, maxnode FROM domainnodes WHERE nodetype = 'FW'"), Rows{"50|40"});
    EXPECT_EQ(rows("SELECT nodetype, minconn, maxconn FROM vcmemberclass ORDER BY sequence"),
              (Rows{"GW|5|2", "SWITCH|0|4"}));
    // HQ.FW is a member of the LAN's standby group, not of the LAN.
    EXPECT_EQ(rows("SELECT nodetype FROM domainfixedconn ORDER BY nodetype"), (Rows{"GW", "SWITCH"}));
    EXPECT_EQ(rows("SELECT subsequenceno, domainname || '.' || nodetype, trackinterface, trackpriority FROM hsrpmember "
                   "ORDER BY subsequenceno"),
              (Rows{"1|HQ.GW|Gi0/0|20", "2|HQ.FW|Gi0/9|5"}));
}

// What the loader does check beside them: a node type that no NODES block
// defines as an HSRP member, and a connection type's MAXCONN below its
// MINCONN.
TEST_F(ReferenceClaims, AnUndefinedHsrpMemberAndAConnectionTypesMaxconnBelowMinconnAreRefused) {
    const std::string text = read_text(kData + "/unchecked.ndl");
    auto refused = [&](const std::string &from, const std::string &to, const std::string &message) {
        std::string changed = text;
        size_t at = changed.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        write_file("changed.ndl", changed.replace(at, from.size(), to));
        renew_repository();
        extproc::Session fresh(db);
        EXPECT_EQ(parse(dir, "changed.ndl").ret, 2) << log;
        EXPECT_NE(log.find(message), std::string::npos) << log;
    };
    refused("HSRP#1.MEMBER = ( HQ.FW ,", "HSRP#1.MEMBER = ( HQ.NAT ,", "ERROR: Invalid node . Not defined : NAT");
    refused("MEMBER = ( NODE = HQ.SWITCH , MINCONN = 1 , MAXCONN = 1 ,",
            "MEMBER = ( NODE = HQ.SWITCH , MINCONN = 5 , MAXCONN = 2 ,",
            "ERROR: Maximum connections (2) less than minimum connections (5) @");
}

// A class-based policy's percentages are not held to 100, one by one or
// added up.
TEST_F(ReferenceClaims, APercentageAbove100IsStoredAsGiven) {
    ASSERT_EQ(parse(kData, "unchecked.ndl").ret, 0) << log;
    ASSERT_EQ(parse(kData, "qos_percent.ndl").ret, 0) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_EQ(rows("SELECT subqueuename, queuebandwidth, queuebwtype FROM qossubqueueclass ORDER BY sequence"),
              (Rows{"VOICE|400|PERCENT", "DEFAULT|70|PERCENT"}));
}

// An EIGRP SUMMARY-ADDRESS is an address function, stored as written, or
// "0.0.0.0" with no prefix; a bare address is refused.
TEST_F(ReferenceClaims, AnEigrpSummaryAddressIsAnAddressFunction) {
    load_topology();
    ASSERT_EQ(parse(kData, "eigrp_summary.ndl").ret, 0) << log;
    EXPECT_EQ(rows("SELECT namedinterface, summaryaddr, summarmask FROM domainconnareas ORDER BY 1"),
              (Rows{"LOCALINT(INTERFACE.Ethernet0)|EVALIP(172.16.NODEID.0)|24", "LOCALINT(INTERFACE.Ethernet1)|0.0.0.0|0"}));
    EXPECT_EQ(parse(kData, "eigrp_bare_address.ndl").ret, 2);
    EXPECT_EQ(log, file_line("eigrp_bare_address.ndl") + "ERROR : Function name expected : 172.16.0.0 @ 3\n<br>" +
                       "EXITING DUE TO ERRORS, DATABASE TABLES ARE NOT CHANGED\n<br>");
    EXPECT_EQ(rows("SELECT count(*) FROM domainconnareas"), Rows{"2"});
}

// The other address values of the routing blocks, each in a block of its
// own: an address function loads, a bare address is refused with the
// message their rows quote.
TEST_F(ReferenceClaims, ABareAddressIsRefusedWhereAnAddressFunctionIsWanted) {
    load_topology();
    const std::string ospf = "ROUTING-OSPF D.R PROCESS 1 M BEGIN\n"
                             "  AREA # 0 . NETWORK = ( \"LOCALINT(INTERFACE.Loopback7)\" )\n";
    const std::string bgp = "ROUTING-BGP D.R ASN 65000 M BEGIN\n";
    const std::string places[] = {
        ospf + "  AREA # 0 . RANGE = ( ADDRESS = %s , PREFIX = 8 )\n",
        ospf + "  SUMMARY = ( ADDRESS = %s , PREFIX = 8 )\n",
        bgp + "  ROUTERID = %s\n",
        bgp + "  NETWORK = ( NETWORK = %s , PREFIX = 8 )\n",
        bgp + "  AGGREGATE = ( NETWORK = %s , PREFIX = 8 , AS-SET = TRUE )\n",
    };
    for (const std::string &place : places) {
        SCOPED_TRACE(place);
        auto load = [&](const std::string &value) {
            std::string block = place;
            write_file("address.ndl", "NETWORKNAME = REFNET, SECTION = ROUTING\n" +
                                          block.replace(block.find("%s"), 2, value) + "END\n");
            return parse(dir, "address.ndl").ret;
        };
        EXPECT_EQ(load("\"EVALIP(10.0.0.1)\""), 0) << log;
        EXPECT_EQ(load("\"10.0.0.1\""), 2);
        int line = 1 + static_cast<int>(std::count(place.begin(), place.end(), '\n'));
        EXPECT_EQ(first_message(), "ERROR : Function name expected : 10.0.0.1 @ " + std::to_string(line)) << log;
    }
}

}  // namespace
