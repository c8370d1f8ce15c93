// ROUTING-BGP: the BGP process of a node type, named by its AS number; its
// router and cluster ids, its NETWORK statements and AGGREGATE addresses,
// and (bgp_peers.cpp) its neighbors and peer groups, with the shared
// REDISTRIBUTION and DISTRIBUTE lists.
#include "bgp.h"

#include <cstdlib>
#include <cstring>

#include "registry.h"
#include "validations.h"

// ---- key rules the BGP lists share ----

int bgp_boolean(block_reader &r, const keyword_rule &rule, void *rec) {
    // Indexed by the row's tag, and only the tag kBoolToken passes the token with the line, while
    // any other tag passes the line alone. A row's tag must therefore pick an entry whose format
    // takes exactly those arguments.
    static const char *const msgs[] = {
        "ERRor: Invalid syntax boolean value expected @%d\n",
        "Error: Invalid syntax boolean value expected @%d\n",
        "Error: Invalid syntax boolean value expected  %s @ %d\n",
    };
    // The rows that use this check set `.upper = true`, so the token reaches validate_var already
    // upper-cased.
    if (!validate_var(Boolean, r.tok))
        return rule.tag == kBoolToken ? r.fail(msgs[rule.tag], r.tok, Line) : r.fail(msgs[rule.tag], Line);
    // Only the exact text "TRUE" stores 1, and any other value that passed validate_var stores 0.
    // For example, SUMMARY-ONLY = false is upper-cased to FALSE and then stored as 0.
    int32_t value = std::strcmp(r.tok, "TRUE") == 0 ? 1 : 0;
    // The int32 is copied byte-wise to the rule's field offset inside the entry, so the field's
    // alignment inside the record does not matter.
    std::memcpy(static_cast<char *>(rec) + rule.field.offset, &value, sizeof value);
    return 0;
}

// This checks only the token's kind and stores nothing itself. A refusal reports the row's
// kind_msg with the token and the line.
int number_or_quoted(block_reader &r, const keyword_rule &rule, void *) {
    if (r.kind != TOKEN_NUMBER && r.kind != TOKEN_QUOTED) return r.fail(rule.kind_msg, r.tok, Line);
    return 0;
}

// This is the same as number_or_quoted, but it accepts a bare word instead of a number.
int word_or_quoted(block_reader &r, const keyword_rule &rule, void *) {
    if (r.kind != TOKEN_WORD && r.kind != TOKEN_QUOTED) return r.fail(rule.kind_msg, r.tok, Line);
    return 0;
}

// The value must be quoted and accepted by validate_commandvar under the block's domain and node
// type. The empty strings fill the other context arguments, and the returned type is not used. A
// refusal logs the message that validate_commandvar left pending, through fail_pending.
int quoted_commandvar(block_reader &r, const keyword_rule &rule, void *rec) {
    if (r.kind != TOKEN_QUOTED) return r.fail(rule.kind_msg, r.tok, Line);
    const bgp_block &b = block_of(rec);
    int type = 0;
    if (!validate_commandvar(b.domainname, b.nodetype, "", "", "", r.tok, &type)) return fail_pending(r);
    return 0;
}

namespace {

// ---- NETWORK and AGGREGATE ----

// An address of a NETWORK or AGGREGATE list: quoted (else the row's
// kind_msg); "0.0.0.0" as it stands, anything else an IP address or
// network (else the check's message, or the row's tag message).
int bgp_address(block_reader &r, const keyword_rule &rule, void *rec) {
    // These are picked by the row's tag. The NETWORK list's row uses tag 0 and the AGGREGATE
    // list's row uses tag 1.
    static const char *const kind1_msgs[] = {
        "Error:valid ip network is required for the bgp network statement: %s @ %d\n",
        "Error: ip address/network is required for the bgp address aggregate: %s @ %d\n",
    };
    if (r.kind != TOKEN_QUOTED) return r.fail(rule.kind_msg, r.tok, Line);
    if (!std::strcmp(r.tok, "0.0.0.0")) return 0;
    const bgp_block &b = block_of(rec);
    // address_kind returns 0 when the check refused the value (its pending message is logged), 1
    // when it is accepted, and any other kind falls to the tag's message.
    int kind = address_kind(b.domainname, b.nodetype, r.tok);
    if (!kind) return fail_pending(r);
    if (kind != 1) return r.fail(kind1_msgs[rule.tag], r.tok, Line);
    return 0;
}

// PREFIX: AUTO or 0 to 32; against an address given before it at once,
// else once the list is read.
template <class E>
int bgp_prefix(block_reader &r, const keyword_rule &rule, void *rec) {
    // A nonzero result from prefix_value means the value was refused, and the refusal was already
    // reported.
    if (prefix_value(r, rule, rec)) return 1;
    E &e = *static_cast<E *>(rec);
    // No address has been read yet, so the comparison waits for check_network or check_aggregate,
    // which run check_prefix once the list is closed.
    if (!e.rec.networkaddr[0]) return 0;
    // check_prefix compares the prefix held in head.base with the address and reports a refusal
    // with the row's range message.
    return check_prefix(r, e.head.base, e.rec.networkaddr, rule.kind_msg);
}

// The NETWORK and AGGREGATE range messages differ only in spacing, and each list logs its own.
constexpr char kNetworkRangeMsg[] = "Error:Number (1 to 32) expected : %s @ %d\n";
constexpr char kAggregateRangeMsg[] = "Error: Number (1 to 32) expected : %s @ %d\n";
constexpr char kRoutemapQuotesMsg[] = "Error: Specify routemap name within quotes : %s @ %d\n";
constexpr char kLineEqualMsg[] = "Error: Invalid syntax '=' expected @ %d\n";
constexpr char kLineOpenMsg[] = "Error: Invalid syntax '(' expected @ %d\n";

// head carries the owning block and the prefix state (base) that bgp_prefix and check_prefix
// share, and rec is the record that file_network writes.
struct network_entry {
    bgp_entry head;
    domain_bgp_network_rec rec;
};
using NE = network_entry;

// In the NETWORK list only NETWORK is mandatory, so PREFIX may be left out. The ROUTEMAP value
// must be quoted and pass quoted_commandvar.
constinit keyword_table_of bgpnetworktokens{
    {
        bgp_key({.name = "NETWORK", .mandatory = 1, .maxlen = 100, .kind = value_kind::quoted,
                 .kind_msg = "Error: Specify bgp network within quotes: %s @ %d\n",
                 .field = NDL_TEXT(NE, rec.networkaddr), .before = bgp_address, .tag = 0,
                 .checks = NDL_ADDRESS_VALUE "; or `\"0.0.0.0\"` as written"}),
        {.name = "PREFIX", .maxlen = 2, .length = length_rule::own, .kind_msg = kNetworkRangeMsg, .upper = true,
         .stored = stored_form::number, .after = bgp_prefix<NE>, .tag = 1,
         .checks = "a number up to 32, or AUTO; 0 only with the address `\"0.0.0.0\"`"},
        bgp_key({.name = "ROUTEMAP", .maxlen = 30, .kind = value_kind::quoted, .kind_msg = kRoutemapQuotesMsg,
                 .field = NDL_TEXT(NE, rec.routemapname), .before = quoted_commandvar,
                 .checks = "quoted: " NDL_COMMAND_VALUE}),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated, .invalid_msg = kBadKeyMsg, .dup_msg = kDupMsg, .dup_err = on_error::fail,
     .equal_msg = kLineEqualMsg, .equal_token = false, .separator_msg = kSeparatorMsg, .close_early = true}};

// The number goes to the list before it is read.
void init_network(void *entry, void *owner) {
    // This copies the block's identity (domain, node type, protocol, AS number, instance) into the
    // record, so that the checks made while the list is read see it.
    NE &e = *static_cast<NE *>(entry);
    bgp_block &b = bgp_of(owner);
    e.head.block = &b;
    e.rec.domainname = b.domainname;
    e.rec.nodetype = b.nodetype;
    e.rec.protocol = b.protocol;
    e.rec.asn = b.asn;
    e.rec.instancename = b.instancename;
    // Pre-increment, so the first NETWORK of a block is numbered 1 and the second 2. AGGREGATE has
    // its own counter.
    e.rec.networkno = ++b.bgpnetworks;
}

int check_network(block_reader &r, void *entry, void *) {
    NE &e = *static_cast<NE *>(entry);
    // The address is tested before the mandatory list, so a NETWORK list without NETWORK gets this
    // message rather than the generic mandatory one.
    if (!e.rec.networkaddr[0]) return r.fail("Error: Network address not specifed. @ %d\n", Line);
    if (mandatory_or_fail(r, "bgpnetworktokens", "Error : Mandatory field '%s' for NETWORK is not defined: %d\n"))
        return 1;
    // Whichever of NETWORK and PREFIX came first.
    if (check_prefix(r, e.head.base, e.rec.networkaddr, kNetworkRangeMsg)) return 1;
    e.rec.networkmask = e.head.base.prefix_given ? e.head.base.prefix : 0;
    return 0;
}

// The "=" and "(" messages of a NETWORK entry take the line only, and the end of the file inside
// the list reports kRoutingEofMsg.
const entry_def network_entry_def{.keys = &bgpnetworktokens,
                                  .eof_msg = kRoutingEofMsg,
                                  .equal_msg = kLineEqualMsg,
                                  .equal_token = false,
                                  .open_msg = kLineOpenMsg,
                                  .open_token = false,
                                  .size = sizeof(NE),
                                  .init = init_network,
                                  .check = check_network};

// This writes the entry's record through prdomainbgpnetwork and always returns 0.
int file_network(block_reader &, const keyword_rule &, void *entry, void *) {
    file_record<domain_bgp_network_rec, NE>(prdomainbgpnetwork, entry);
    return 0;
}

struct aggregate_entry {
    bgp_entry head;
    domain_bgp_addr_agrr_rec rec;
};
using AE = aggregate_entry;

// The context must first pass context_checked for the record's domain and node type. put_context
// then fills the first empty slot of the three, and it refuses a fourth context with the message
// given.
int aggregate_context(block_reader &r, const keyword_rule &, void *rec) {
    domain_bgp_addr_agrr_rec &e = static_cast<AE *>(rec)->rec;
    int kind = 0;
    if (!context_checked(r, e.domainname, e.nodetype, &kind)) return 1;
    return put_context(r, {e.context1, e.context2, e.context3}, "ERROR: Maximum of three contexts can be given: @ %d\n")
               ? 0
               : 1;
}

// Unlike NETWORK, the AGGREGATE list requires PREFIX and AS-SET. AS-SET reports a bad boolean with
// the line only (kBoolLine), while SUMMARY-ONLY reports it with the token too (kBoolToken).
constinit keyword_table_of bgpaggregatetokens{
    {
        bgp_key({.name = "NETWORK", .mandatory = 1, .maxlen = 100, .kind = value_kind::quoted,
                 .kind_msg = "Error: Specify aggregate address within quotes: %s @ %d\n",
                 .field = NDL_TEXT(AE, rec.networkaddr), .before = bgp_address, .tag = 1,
                 .checks = NDL_ADDRESS_VALUE "; or `\"0.0.0.0\"` as written"}),
        {.name = "PREFIX", .mandatory = 1, .maxlen = 3, .length = length_rule::own, .kind_msg = kAggregateRangeMsg,
         .upper = true, .stored = stored_form::number, .after = bgp_prefix<AE>, .tag = 1,
         .checks = "a number up to 32, or AUTO; 0 only with the address `\"0.0.0.0\"`"},
        {.name = "AS-SET", .mandatory = 1, .maxlen = 1, .length = length_rule::own, .field = NDL_INT(AE, rec.asset),
         .upper = true, .stored = stored_form::flag, .after = bgp_boolean, .tag = kBoolLine, .checks = "`TRUE` or `FALSE`"},
        {.name = "SUMMARY-ONLY", .maxlen = 1, .length = length_rule::own, .field = NDL_INT(AE, rec.summaryonly),
         .upper = true, .stored = stored_form::flag, .after = bgp_boolean, .tag = kBoolToken, .checks = "`TRUE` or `FALSE`"},
        bgp_key({.name = "SUPPRESS-MAP", .maxlen = 80, .kind = value_kind::quoted, .kind_msg = kRoutemapQuotesMsg,
                 .field = NDL_TEXT(AE, rec.supressmap), .before = quoted_commandvar,
                 .checks = "quoted: " NDL_COMMAND_VALUE}),
        bgp_key({.name = "ADVERTISE-MAP", .maxlen = 80, .kind = value_kind::quoted, .kind_msg = kRoutemapQuotesMsg,
                 .field = NDL_TEXT(AE, rec.advertisemap), .before = quoted_commandvar,
                 .checks = "quoted: " NDL_COMMAND_VALUE}),
        bgp_key({.name = "ATTRIBUTE-MAP", .maxlen = 80, .kind = value_kind::quoted, .kind_msg = kRoutemapQuotesMsg,
                 .field = NDL_TEXT(AE, rec.attributemap), .before = quoted_commandvar,
                 .checks = "quoted: " NDL_COMMAND_VALUE}),
        // Any context fits its slot: only the slots are counted.
        {.name = "CONTEXT", .maxlen = 200, .kind = value_kind::quoted, .length = length_rule::own,
         .kind_msg = "Error: Specify context  within quotes: %s @ %d\n", .repeatable = true,
         .after = aggregate_context, .checks = "a context of the node type, such as `\"BYHOST()\"`; at most three"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated, .invalid_msg = kBadKeyMsg, .dup_msg = kDupMsg, .dup_err = on_error::fail,
     .equal_msg = "Error: Invalid syntax '=' expected : %s @ %d\n", .separator_msg = kSeparatorMsg,
     .close_early = true}};

// Only the domain, node type and instance are copied here. The protocol and AS number are not set
// on an aggregate record.
void init_aggregate(void *entry, void *owner) {
    AE &e = *static_cast<AE *>(entry);
    bgp_block &b = bgp_of(owner);
    e.head.block = &b;
    e.rec.domainname = b.domainname;
    e.rec.nodetype = b.nodetype;
    e.rec.instancename = b.instancename;
    // This uses a counter separate from bgpnetworks, so the first AGGREGATE and the first NETWORK
    // are both numbered 1.
    e.rec.networkno = ++b.aggregates;
}

int check_aggregate(block_reader &r, void *entry, void *) {
    AE &e = *static_cast<AE *>(entry);
    if (!e.rec.networkaddr[0]) return r.fail("Error: Aggregate address not specifed. @ %d\n", Line);
    if (mandatory_or_fail(r, "bgpaggregatetokens", "Error : Mandatory field '%s' for AGGREGATE is not defined: %d\n"))
        return 1;
    // As with NETWORK, this catches the case where PREFIX came before NETWORK and could not be
    // compared when it was read.
    if (check_prefix(r, e.head.base, e.rec.networkaddr, kAggregateRangeMsg)) return 1;
    // The prefix is copied without the prefix_given test because PREFIX is mandatory in this list,
    // and mandatory_or_fail has already stopped a list that lacks it.
    e.rec.networkprefix = e.head.base.prefix;
    return 0;
}

// Unlike NETWORK, an AGGREGATE entry's "=" and "(" messages take the token as well as the line.
const entry_def aggregate_entry_def{.keys = &bgpaggregatetokens,
                                    .eof_msg = kRoutingEofMsg,
                                    .equal_msg = "Error: Invalid syntax '=' expected : %s @ %d\n",
                                    .open_msg = "Error: Invalid syntax '(' expected : %s @ %d\n",
                                    .size = sizeof(AE),
                                    .init = init_aggregate,
                                    .check = check_aggregate};

// This writes the aggregate record through prdomainbgpaddragrr and always returns 0.
int file_aggregate(block_reader &, const keyword_rule &, void *entry, void *) {
    file_record<domain_bgp_addr_agrr_rec, AE>(prdomainbgpaddragrr, entry);
    return 0;
}

// ---- the block ----

constexpr char kIdQuotesMsg[] = "Error: Specify bgp network within quotes: %s @ %d\n";
// This is logged when store_text refuses a value longer than 30 characters.
constexpr char kIdLengthMsg[] = "ERROR: Token length exceeds max size: '%s' @ %d\n";

// ROUTERID and CLUSTERID: quoted, checked, then held to 30 characters.
int router_id(block_reader &r, const keyword_rule &, void *rec) {
    bgp_block &b = bgp_of(rec);
    if (r.kind != TOKEN_QUOTED) return r.fail(kIdQuotesMsg, r.tok, Line);
    int kind = address_kind(b.domainname, b.nodetype, r.tok);
    if (!kind) return fail_pending(r);
    if (kind != 1)
        return r.fail("Error:valid ip network is required for the bgp network statement: %s @ %d\n", r.tok, Line);
    // store_text returns false for a value longer than 30 characters, and the block stops with the
    // token in the message.
    if (!store_text(b.routerid, sizeof b.routerid, r.tok, 30)) return r.fail(kIdLengthMsg, r.tok, Line);
    return 0;
}

// CLUSTERID takes any value that validate_commandvar accepts, rather than an address, and is then
// held to the same 30-character limit as ROUTERID.
int cluster_id(block_reader &r, const keyword_rule &, void *rec) {
    bgp_block &b = bgp_of(rec);
    if (r.kind != TOKEN_QUOTED) return r.fail(kIdQuotesMsg, r.tok, Line);
    int type = 0;
    if (!validate_commandvar(b.domainname, b.nodetype, "", "", "", r.tok, &type)) return fail_pending(r);
    if (!store_text(b.clusterid, sizeof b.clusterid, r.tok, 30)) return r.fail(kIdLengthMsg, r.tok, Line);
    return 0;
}

// The block's "=" message takes the line only.
constexpr keyword_rule block_row(keyword_rule k) {
    // This clears the row's own "=" message. The loop options of bgptokens carry kLineEqualMsg
    // with equal_token false.
    k.equal_msg = nullptr;
    return k;
}

// Compared as written: "asn" is no keyword here.
constexpr keyword_rule kAsnRow =
    with_checks(token_row("ASN", TOKEN_WORD),
                "in the block's head after the node type: `ASN n`, in upper case, n a number or a quoted text; "
                NDL_COMMAND_VALUE);

// With error_ends set, a refused keyword ends the block. NETWORK and AGGREGATE open entries read
// through their entry_defs and are then filed by file_network or file_aggregate.
constinit keyword_table_of bgptokens{
    {
        token_row("BEGIN", TOKEN_BEGIN),
        kAsnRow,
        block_row(instancename_row()),
        block_row(ownercontext_row()),
        {.name = "ROUTERID", .maxlen = 30, .length = length_rule::own, .repeatable = true, .after = router_id,
         .checks = NDL_ADDRESS_VALUE},
        usagecondition_row(),
        {.name = "CLUSTERID", .maxlen = 30, .length = length_rule::own, .repeatable = true, .after = cluster_id,
         .checks = "quoted, up to 30 characters: " NDL_COMMAND_VALUE},
        {.name = "NETWORK", .type = TOKEN_GROUP, .kind = value_kind::entry, .repeatable = true,
         .entry = &network_entry_def, .file = file_network},
        {.name = "AGGREGATE", .type = TOKEN_GROUP, .kind = value_kind::entry, .repeatable = true,
         .entry = &aggregate_entry_def, .file = file_aggregate},
        peer_row(),
        peermember_row(),
        neighbor_row(),
        redistribution_row(),
        distribute_row(),
        token_row("#", TOKEN_HASH),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
        token_row("END", TOKEN_END),
    },
    {.invalid_msg = "Error: Invalid attribute name encountered : %s @%d\n", .equal_msg = kLineEqualMsg,
     .equal_token = false, .error_ends = true}};

// ASN and the AS number, kept as written (a number or a quoted value).
int read_asn(block_reader &r, routing_block &b) {
    // This is called after the node type is read (after_node). The word is compared exactly, so
    // "asn" in lower case stops the block.
    r.read();
    if (std::strcmp(r.tok, kAsnRow.name) != 0)
        return r.fail("Error: Syntax error . Keyword 'ASN' expected: %s  @%d\n", r.tok, Line);
    r.read();
    if (r.kind != TOKEN_NUMBER && r.kind != TOKEN_QUOTED)
        return r.fail("Error: Syntax error. Numeric field or Quoted string expected for ASN field: %s  @%d\n", r.tok,
                      Line);
    int type = 0;
    // The AS value is checked under the domain and node type that the header has just read.
    if (!validate_commandvar(b.domainname, b.nodetype, "", "", "", r.tok, &type)) return fail_pending(r);
    // A token holds at most 299 characters: it fits.
    assert(std::strlen(r.tok) < sizeof b.process);
    // The limit kText - 1 never cuts the value, which the assert checks.
    store_text(b.process, sizeof b.process, r.tok, kText - 1);
    return 0;
}

// This starts from kLabelHeader and adds the ASN step after the node type.
constexpr header_spec bgp_header() {
    header_spec h = kLabelHeader;
    h.after_node = read_asn;
    // Only a token error is the end of the file here: the end itself is a
    // name the domain and node checks refuse.
    h.eof_is_name = true;
    return h;
}
constexpr header_spec kBgpHeader = bgp_header();

}  // namespace

// The header is read first because the body's checks read the block's domain and node type from
// it. The second and third parameters are not used.
int parse_bgp(FILE *fp, FILE *, const char *) {
    block_reader r(fp, bgptokens, kRoutingEofMsg);
    bgp_block b;
    start_block(b, "BGP");
    routing_block &base = b;
    if (read_header(r, kBgpHeader, b) || read_body(r, base)) return 1;
    // A nonzero result means this ASN and instance pair is already defined for the node type. The
    // block then fails with the domain, node type and AS value.
    if (validate_protocols(b.domainname, b.nodetype, b.protocol, b.process, b.mandatory, b.routerid, b.clusterid,
                           b.usagecondition, b.ownercontext, b.instancename))
        return r.fail("Error: Protocl BGP has already been defined for %s:%s %s@%d\n", b.domainname, b.nodetype,
                      b.process, Line);
    return 0;
}

namespace {

// These rows describe the uniqueness rules for the reference. The PEER row's part and again fields
// give a block that repeats a PEER-NAME.
constexpr block_unique bgp_unique[] = {
    {.what = "Its ASN with its INSTANCENAME (GLOBAL when not given)", .within = "the node type",
     .message = "Error: Protocl BGP has already been defined for %s:%s %s@%d\n"},
    {.what = "A PEER's PEER-NAME", .within = "the node type (every ROUTING-BGP block of it)",
     .message = "Error: Duplicate peer name. Already defined : %s @ %d\n", .part = "M BEGIN\n",
     .again = "  PEER = ( PEER-NAME = IBGP , REMOTEAS = 65010 )\n  PEER = ( PEER-NAME = IBGP , REMOTEAS = 65010 )\n"},
};

// This builds the block's reference page from its head form, an example block and kProtocolRules,
// then adds bgp_unique.
const block_doc bgp_doc = with_unique(node_block_doc("DOMAIN.TYPE ASN n M BEGIN",
                                                     "ROUTING-BGP NORTH.PE ASN 65010 M BEGIN\n"
                                                     "END\n", kProtocolRules),
                                      bgp_unique);

}  // namespace

// This returns the keyword table, no second table, and the reference page.
block_keys bgp_keys() { return {&bgptokens, nullptr, &bgp_doc}; }
