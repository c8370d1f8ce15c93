// ROUTING-MSDP: multicast source discovery on a node type. The block's own
// settings (originator interface, border address, what it redistributes)
// become one record at END; each PEER one record of its own.
#include "multicast.h"
#include "validations.h"

namespace {

// ---- PEER ----

using MP = msdp_neighbor_class_rec;

constinit keyword_table_of msdppeertokens{
    {
        mcast_key("NEIGHBOR", NDL_TEXT(MP, neighbor), 1, 100,
                  "the peer's address: " MCAST_KEPT),
        mcast_key("CONNECTSOURCE", NDL_TEXT(MP, connectsource), 0, 100,
                  "the interface whose address the session starts from: " MCAST_INTERFACE "; a PEER without it fails"),
        mcast_key("REMOTEAS", NDL_TEXT(MP, remoteas), 0, 100,
                  "the peer's AS number: " MCAST_KEPT),
        mcast_key("DESCRIPTION", NDL_TEXT(MP, description), 0, 100,
                  "a description of the peer: " MCAST_KEPT),
        mcast_key("ACLIN", NDL_TEXT(MP, safilterinacl), 0, 100,
                  "the access list that filters the SA messages received: " MCAST_KEPT),
        mcast_key("ACLOUT", NDL_TEXT(MP, safilteroutacl), 0, 100,
                  "the access list that filters the SA messages sent: " MCAST_KEPT),
        mcast_key("ROUTEMAPIN", NDL_TEXT(MP, safilterinmap), 0, 100,
                  "the route map that filters the SA messages received: " MCAST_KEPT),
        mcast_key("ROUTEMAPOUT", NDL_TEXT(MP, safilteroutmap), 0, 100,
                  "the route map that filters the SA messages sent: " MCAST_KEPT),
        truth_key<MP, &MP::defaultpeer, truth::latest>("DEFAULTPEER", 100),
        mcast_key("DEFAULTPREFIXLIST", NDL_TEXT(MP, defprefixlist), 0, 100,
                  "the prefix list of a default peer: " MCAST_KEPT),
        mcast_key("MESHGROUP", NDL_TEXT(MP, meshgroup), 0, 100,
                  "the name of the mesh group the peer belongs to: " MCAST_KEPT),
        mcast_context<MP>(),
        MCAST_PUNCTUATION,
    },
    kMcastList};

// The peer's address and filter names are stored unchecked.
int check_peer(block_reader &r, void *entry, void *) {
    // The PEER record is already filled in by the list reader; only the checks after ")" remain.
    MP &e = *static_cast<MP *>(entry);
    // The mandatory keys are checked first, so a PEER without NEIGHBOR is reported with this
    // message before CONNECTSOURCE is looked at.
    if (mcast_mandatory(r, "msdppeertokens",
                        "Error : Mandatory field '%s' for 'PEER' in 'ROUTING-MSDP' block is not defined: %d\n"))
        return 1;
    // CONNECTSOURCE is optional in the table, but an absent value is empty, and kind_of reports 0
    // for empty, which is not an interface kind. So a PEER without it fails here with
    // kInterfaceMsg. The block-level contexts are not used; the peer's own three CONTEXT slots
    // are.
    return interface_of(r, e, e.connectsource, kInterfaceMsg, e.connectsource);
}

// init_mcast stamps domain, node type and the block's current PEER number. file_mcast then appends
// the record and advances seq[kSeqPeer], so the peers of one block are numbered 1, 2, 3 in the
// order they appear.
const entry_def peer_entry = mcast_entry(msdppeertokens, sizeof(MP), init_mcast<MP, kSeqPeer>, check_peer);

// ---- REDISTRIBUTE: sets the block's values, appends nothing ----

struct redistribute_entry {
    // This is a scratch holder for one REDISTRIBUTE list. Nothing appends it; check_redistribute
    // copies its given values into the block's msdp record.
    char acl[kText];
    char asnlist[kText];
    char routemap[kText];
};
using RD = redistribute_entry;

constinit keyword_table_of msdpredistributetokens{
    {
        mcast_key("ACL", NDL_TEXT(RD, acl), 0, 100,
                  "the access list of the sources whose SA messages are originated: " MCAST_KEPT),
        mcast_key("ASNLIST", NDL_TEXT(RD, asnlist), 0, 100,
                  "the AS-path list of the sources whose SA messages are originated: " MCAST_KEPT),
        mcast_key("ROUTEMAP", NDL_TEXT(RD, routemap), 0, 100,
                  "the route map of the sources whose SA messages are originated: " MCAST_KEPT),
        MCAST_PUNCTUATION,
        token_row("END", TOKEN_END),
    },
    kMcastList};

// A later REDISTRIBUTE replaces only the keys it gives.
int check_redistribute(block_reader &r, void *entry, void *owner) {
    if (mcast_mandatory(
            r, "msdpredistributetokens",
            "Error : Mandatory field '%s' for 'REDISTRIBUTE' in 'ROUTING-MSDP' block is not defined: %d\n"))
        return 1;
    const RD &e = *static_cast<RD *>(entry);
    // The owner is the mcast_block being read, so the values land in the one record parse_msdp
    // copies out at END.
    msdp_class_rec &block = static_cast<mcast_block *>(owner)->msdp;
    // found() tells the keys given in this list from the absent ones. For example, a first
    // REDISTRIBUTE with ACL and ROUTEMAP, then a second with only ACL, ends with the second's acl
    // and the first's routemap.
    if (r.keys->found("ACL")) block.redistacl = e.acl;
    if (r.keys->found("ASNLIST")) block.redistasnpathacl = e.asnlist;
    if (r.keys->found("ROUTEMAP")) block.redistroutemap = e.routemap;
    return 0;
}

// There is no init and no file function, so this sub-block leaves nothing of its own; its check's
// effect on the block is all it does.
const entry_def redistribute_def = mcast_entry(msdpredistributetokens, sizeof(RD), nullptr, check_redistribute);

// ---- the block ----

// The flag is checked once the value is read; the value is upper-cased.
int usage_condition(block_reader &r, const keyword_rule &, void *rec) {
    const routing_block &b = static_cast<mcast_block *>(rec)->b;
    // b.mandatory holds the header's M/O letter. Each USAGE-CONDITION value is refused unless the
    // block was declared "O".
    if (std::strcmp(b.mandatory, "O") != 0)
        return r.fail("Error: USAGE-CONDITION is applicable only for Optional protocols.@ %d\n", Line);
    int kind = 0;
    // validate_context leaves its message pending; fail_pending raises it.
    if (!validate_context(b.domainname, b.nodetype, r.tok, &kind)) return fail_pending(r);
    return 0;
}

// Block attributes: "=" and a value, upper-cased; a later one replaces it.
constexpr keyword_rule block_key(const char *name, field_ref field) {
    // This builds on mcast_key, so a value is kept as written but refused when it is longer than
    // its field. Being upper-cased and repeatable, a later occurrence replaces the earlier one
    // instead of failing as a duplicate.
    keyword_rule k = mcast_key(name, field);
    k.upper = true;
    k.repeatable = true;
    return k;
}

// These loop options differ from kMcastList: each value follows "=" with its own message, and any
// error ends the block.
constinit keyword_table_of msdptokens{
    {
        token_row("BEGIN", TOKEN_BEGIN),
        [] {
            keyword_rule k = block_key("USAGE-CONDITION", NDL_TEXT(mcast_block, b.usagecondition));
            // usage_condition runs on each value read, after the M/O letter is known from the
            // header.
            k.after = usage_condition;
            k.checks = usagecondition_row().checks;
            return k;
        }(),
        [] {
            // The value is only stored here. Its interface check waits for END in parse_msdp,
            // where an absent value (empty) fails as not an interface.
            keyword_rule k = block_key("ORIGINATORID", NDL_TEXT(mcast_block, msdp.originatorid));
            k.checks = "the interface whose address SA messages carry as their originator: an interface function "
                       "such as `\"LOCALINT(INTERFACE.Loopback0)\"` (a bare name is refused), checked at END; a "
                       "block without it fails";
            return k;
        }(),
        [] {
            keyword_rule k = block_key("BORDERSAADDRESS", NDL_TEXT(mcast_block, msdp.borderasaddr));
            k.checks = "the border address of SA messages, unchecked";
            return k;
        }(),
        {.name = "REDISTRIBUTE", .type = TOKEN_GROUP, .kind = value_kind::entry, .repeatable = true,
         .entry = &redistribute_def},
        subblock_row("PEER", peer_entry, file_mcast<MP, prmsdppeer, kSeqPeer>),
        MCAST_PUNCTUATION,
        token_row("END", TOKEN_END),
    },
    {.invalid_msg = kBadKeyMsg,
     .equal_msg = "ERROR: token '=' is expected:  @ %d\n",
     .equal_token = false,
     .error_ends = true}};

// The header has no PROCESS part (both its messages are null), matching "DOMAIN.TYPE M BEGIN".
const header_spec kMsdpHeader{
    .domain_msg = kLabelHeader.domain_msg,
    .dot_msg = kLabelHeader.dot_msg,
    .dot_line_only = true,
    .node_msg = "Error: Invalid node. Not defined : %s  @%d\n",
    .process_msg = nullptr,
    .number_msg = nullptr,
    .number_named = false,
    .mo_msg = kLabelHeader.mo_msg,
    .begin_msg = kLabelHeader.begin_msg,
    .lenient = false,
};

}  // namespace

// The declaration stays when the originator check fails; the run fails
// then all the same.
int parse_msdp(FILE *fp, FILE *, const char *) {
    block_reader r(fp, msdptokens, kRoutingEofMsg);
    mcast_block m;
    start_mcast(m, "MSDP");
    // The steps run in order: header and body, then the mandatory keys, then the originator
    // interface with empty contexts. Any failure returns 1 before the class record is made.
    if (read_mcast(r, m, kMsdpHeader) ||
        mcast_mandatory(r, "msdptokens",
                        "Error : Mandatory field '%s'  in 'ROUTING-MSDP' block is not defined: %d\n") ||
        interface_or_fail(r, m.b.domainname, m.b.nodetype, "", "", "", m.msdp.originatorid, kInterfaceMsg,
                          m.msdp.originatorid))
        return 1;
    // Copying m.msdp carries the block's own keys together with the REDISTRIBUTE values merged
    // into it by check_redistribute.
    msdp_class_rec *rec = alloc_record<msdp_class_rec>();
    *rec = m.msdp;
    // Nothing fills m.msdp's domain and node type while the block is read, so they come from the
    // routing block here.
    rec->domainname = m.b.domainname;
    rec->nodetype = m.b.nodetype;
    append_record(prmsdpclass, rec);
    return 0;
}

namespace {

constexpr block_rule msdp_rules[] = {
    kNodeTypeNameRule,
    kMandOptRule,
    {.text = "It gives ORIGINATORID", .part = "  ORIGINATORID = \"LOCALINT(INTERFACE.Loopback0)\"\n",
     .message = "Interfacename  expected"},
};

const block_doc msdp_doc{.header = "DOMAIN.TYPE M BEGIN",
                         .needs = "NODES",
                         .example = "ROUTING-MSDP NORTH.PE M BEGIN\n"
                                    "  ORIGINATORID = \"LOCALINT(INTERFACE.Loopback0)\"\n"
                                    "END\n",
                         .rules = msdp_rules,
                         .unique = kMulticastUnique};

}  // namespace

block_keys msdp_keys() { return {&msdptokens, nullptr, &msdp_doc}; }
