// The address assignment groups (IPADDRESS, DEPENDENCY, SELECTIONMETHOD,
// INSTANCEID), the checks of the variables they name, and the records a
// finished assignment files.
#include <cstring>

#include "lookup.h"
#include "records_topology.h"
#include "registry.h"
#include "topology_blocks.h"

// The six address types that read_ipaddress branches on; each value table here ends with an empty
// entry, and validate_var checks a value against the entries before it.
const value_table AddressTypes[] = {"ADDRESS-FIXED",     "NETWORK-FIXED",          "UNNUMBERED",
                                    "ADDRESS-UNASSIGNED", "ADDRESS-HOST-POOL", "ADDRESS-CONNECTION-POOL",
                                    ""};
// VALIDATION values: take_validation and insert_connection in conntypes.cpp only flag a value
// outside this list, and the value is still stored.
const value_table ValidationTypes[] = {"NETWORK-UNIQUE", "NODE-UNIQUE", "NONE", ""};
// POOLOWNER values; extract_selmethod presets GLOBAL, so a SELECTIONMETHOD without POOLOWNER is
// treated as GLOBAL by check_hostpool.
const value_table hostpoolowners[] = {"GLOBAL", "COMMUNITY", ""};

namespace {

// Index of the instance-identifier records appended to prdomaininstancevars, keyed by
// connectionname; validate_instancevars walks one endpoint's records through it.
lookup::group_index<domain_inst_var_rec, &domain_inst_var_rec::connectionname> instancevars_of_endpoint(
    prdomaininstancevars);

// Takes the token and then the line number, like every message here that ends in "@ %d".
const char kLimitMsg[] = "ERROR: Token size exceed maximum limit : '%s' @ %d\n";

// True only for byte-for-byte equal strings, so comparisons are case-sensitive; neither argument
// may be null.
bool same(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

// ---- IPADDRESS ----

struct ip_reading {
    // The group extract_ipaddress copies out to its caller whatever read_ipaddress returns, so a
    // caller sees the fields read before a failure.
    ipaddress_group g;
    bool anyprefix;  // a connection type's host pool: any token is a prefix
};

// Runs after the value is stored and only flags: for an unknown type such as FOO, read_ipaddress
// takes neither branch and goes straight on to read PREFIX.
int check_addresstype(block_reader &r, const keyword_rule &, void *rec) {
    const char *type = static_cast<ip_reading *>(rec)->g.addresstype;
    if (!validate_var(AddressTypes, type)) r.flag("ERROR: ADDRESSTYPE '%s' is not valid: @ %d\n", type, Line);
    return 0;
}

// Only flagged: the prefix is kept as written. A number that does not fit
// 32 bits is no number either.
int check_prefix(block_reader &r, const keyword_rule &, void *rec) {
    // For a connection type's ADDRESS-HOST-POOL the prefix may be a variable name;
    // check_prefix_variable in conntypes.cpp checks such a name later, against the owner's
    // variables.
    if (static_cast<ip_reading *>(rec)->anyprefix) return 0;
    int32_t n;
    // Both a non-number and a number beyond 32 bits, such as 4294967296, are flagged here; the
    // text is still kept in g.prefix.
    if (r.kind != TOKEN_NUMBER || !parse_int32(r.tok, &n))
        r.flag("ERROR: Number expected for prefix :%s @ %d\n", r.tok, Line);
    return 0;
}

// Shared by the table's equal_msg and the first step of read_ipaddress, so both report a missing
// "=" the same way.
const char kIpEqualMsg[] = "ERROR: Invalid syntax '=' expected :%s @ %d\n";

// Which keywords follow ADDRESSTYPE depends on its value: the loop walks
// them itself, each after its "," and at its place.
constinit keyword_table_of ipaddresstokens{
    {
        // Any word fits the field; an unknown type is only flagged.
        {.name = "PREFIX", .maxlen = 100, .toolong_msg = kLimitMsg, .toolong_err = on_error::fail,
         .order_msg = "ERROR:Invalid syntax Keyword 'PREFIX' expected:%s @ %d\n",
         .field = NDL_TEXT(ip_reading, g.prefix), .before = check_prefix,
         .checks = "a number, last in the parentheses (any word for a connection type's ADDRESS-HOST-POOL)",
         .mandatory_when = "ADDRESSTYPE is ADDRESS-FIXED, NETWORK-FIXED, ADDRESS-HOST-POOL or ADDRESS-CONNECTION-POOL"},
        {.name = "ADDRESSTYPE", .mandatory = 1, .maxlen = 80, .kind = value_kind::word,
         .length = length_rule::field, .kind_msg = "ERROR: Invalid syntax variable name expected :%s @ %d\n",
         .order_msg = "ERROR: Invalid syntax Keword 'ADDRESSTYPE' expected :%s @ %d\n",
         .field = NDL_TEXT(ip_reading, g.addresstype), .upper = true, .after = check_addresstype,
         .checks = "first in the parentheses", .values = AddressTypes},
        {.name = "OFFSET", .maxlen = 100, .kind = value_kind::quoted,
         .kind_msg = "ERROR: Number expected for offset :%s @ %d\n", .toolong_msg = kLimitMsg,
         .toolong_err = on_error::fail, .order_msg = "ERROR: Invalid syntax Keyword 'OFFSET' expected:%s @ %d\n",
         .field = NDL_TEXT(ip_reading, g.offset), .checks = "after ADDRESSTYPE",
         .mandatory_when = "ADDRESSTYPE is ADDRESS-HOST-POOL or ADDRESS-CONNECTION-POOL"},
        {.name = "ADDRESS", .maxlen = 80, .kind = value_kind::quoted,
         .kind_msg = "ERROR: Invalid syntax ipaddress expected in quoted string:%s @ %d\n",
         .toolong_msg = kLimitMsg, .toolong_err = on_error::fail,
         .order_msg = "ERROR: Invalid syntax Keyword,  'ADDRESS' expected :%s @ %d\n",
         .field = NDL_TEXT(ip_reading, g.address),
         .checks = "after ADDRESSTYPE. For ADDRESS-FIXED and NETWORK-FIXED a dotted address with no function "
                   "around it, each of its four parts a number or arithmetic over NUMBER variables "
                   "(`\"10.255.0.NODEID\"`, never `\"EVALIP(...)\"`): the variables of the connection type, or of "
                   "the node type ADDRESSOWNER names (an interface without ADDRESSOWNER has none)",
         .mandatory_when = "ADDRESSTYPE is ADDRESS-FIXED, UNNUMBERED or NETWORK-FIXED"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    // The form the reference names: read_ipaddress walks the keywords itself.
    {.style = loop_style::separated, .equal_msg = kIpEqualMsg}};

// [","] KEYWORD "=" value, the keyword at its place: 0 read on, 1 stop.
int read_in_place(block_reader &r, const char *keyword, const char *comma_msg, void *rec) {
    // A null comma_msg is passed only for ADDRESSTYPE, which comes first and has no comma before
    // it.
    if (comma_msg && !r.expect(",", comma_msg)) return 1;
    // Dereferenced without a test: every caller passes a keyword that has a row in
    // ipaddresstokens.
    const keyword_rule &rule = *r.keys->rule(keyword);
    r.read_upper();
    // A keyword at the wrong place stops the group with that keyword's order message; for example,
    // PREFIX written where ADDRESS is due reports "Keyword, 'ADDRESS' expected".
    if (!r.is(keyword)) return r.fail(rule.order_msg, r.tok, Line);
    // Marks the keyword as met in r.table, as the table-driven loop would, before its value is
    // read.
    set_foundflag(r.table, keyword);
    return read_keyword(r, rule, rec);
}

int read_ipaddress(block_reader &r, ip_reading &ip, const char *context) {
    if (!r.expect("=", kIpEqualMsg)) return 1;
    if (!r.expect("(", "ERROR: Invalid syntax '(' expected :%s @ %d\n")) return 1;
    if (read_in_place(r, "ADDRESSTYPE", nullptr, &ip)) return 1;
    const char *type = ip.g.addresstype;
    // Must be set before PREFIX is read, because check_prefix tests it.
    ip.anyprefix = same(context, "CONNECTION") && same(type, "ADDRESS-HOST-POOL");
    // ADDRESS is read only for these three types; the two pool types read OFFSET instead.
    if (same(type, "ADDRESS-FIXED") || same(type, "UNNUMBERED") || same(type, "NETWORK-FIXED")) {
        if (read_in_place(r, "ADDRESS", "ERROR: Invalid syntax ',' expected:%s @ %d\n", &ip)) return 1;
    } else if (same(type, "ADDRESS-HOST-POOL") || same(type, "ADDRESS-CONNECTION-POOL")) {
        if (read_in_place(r, "OFFSET", "ERROR: Invalid syntax ',' expected :%s @ %d\n", &ip)) return 1;
    }
    // read_in_place runs only when the first two tests hold: every type except ADDRESS-UNASSIGNED
    // and UNNUMBERED reads a PREFIX, including a type that check_addresstype flagged as unknown.
    if (!same(type, "ADDRESS-UNASSIGNED") && !same(type, "UNNUMBERED") &&
        read_in_place(r, "PREFIX", "ERROR: Invalid syntax ',' expected:%s @ %d\n", &ip))
        return 1;
    // Converts expect's success into the 0 that means read on.
    return r.expect(")", "ERROR: Invalid syntax ')' expected:%s @ %d\n") ? 0 : 1;
}

// ---- DEPENDENCY ----

// A number over its length gets the size message; the number message is
// for anything else (also a number beyond 32 bits).
int number_length(block_reader &r, const keyword_rule &rule, void *) {
    // Only a number longer than maxlen gets the size message; a word goes on to the kind check and
    // gets kind_msg. For example, with maxlen 30, a 31-digit number gets kTooLongMsg.
    if (r.kind == TOKEN_NUMBER && std::strlen(r.tok) > static_cast<size_t>(rule.maxlen))
        return r.fail(kTooLongMsg, r.tok, Line);
    return 0;
}

constinit keyword_table_of dependencytokens{
    {
        {.name = "NAME", .mandatory = 1, .maxlen = 30, .kind = value_kind::word,
         .kind_msg = "ERROR: Invalid syntax variable name expected:%s @ %d\n", .toolong_err = on_error::fail,
         .order_msg = "ERROR: Invalid syntax Keword 'NAME' expected :%s @ %d\n",
         .field = NDL_TEXT(dependency_entry, name)},
        {.name = "MINVALUE", .mandatory = 1, .maxlen = 30, .kind = value_kind::number,
         .kind_msg = "ERROR:Invalid syntax min value expected:%s @ %d\n",
         .order_msg = "ERROR: Invalid syntax Keyword 'MINVALUE' expected :%s @ %d\n",
         .field = NDL_INT(dependency_entry, minvalue), .before = number_length,
         .checks = "up to 30 digits; the loader does not check it against MAXVALUE: a MINVALUE above it is stored as given"},
        {.name = "MAXVALUE", .mandatory = 1, .maxlen = 30, .kind = value_kind::number,
         .kind_msg = "ERROR: Invalid syntax min value expected :%s @ %d\n",
         .order_msg = "ERROR: Invalid syntax Keword 'MAXVALUE' expected :%s @ %d\n",
         .field = NDL_INT(dependency_entry, maxvalue), .before = number_length,
         .checks = "up to 30 digits; the loader does not check it against MINVALUE"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::ordered,
     .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
     .separator_msg = "ERROR: Invalid syntax ',' expected :%s @ %d\n",
     .close_msg = "ERROR: Invalid syntax ')' expected :%s @ %d\n"}};

}  // namespace

// read_entry fills a dependency_entry of this size through the dependencytokens rows, with the "="
// and "(" before them reported by these messages.
const entry_def dependency_def{.keys = &dependencytokens,
                               .equal_msg = "ERROR: Invalid syntax '=' expected: %s @ %d\n",
                               .open_msg = "ERROR :Invalid syntax '(' expected: %s @ %d\n",
                               .size = sizeof(dependency_entry)};

namespace {

// ---- SELECTIONMETHOD ----

struct sel_reading {
    selmethod_group g;
    // Set only for ADDRESS-HOST-POOL; extract_selmethod refuses every type except the two pools,
    // so false means ADDRESS-CONNECTION-POOL.
    bool hostpool;      // else a connection pool
    // check_hostpool runs after ")" and reports at this line, where the group began, rather than
    // at the current Line.
    int line;           // where the group began
    // One bit per sel_tag; the seven tags fit in an unsigned.
    unsigned seen = 0;  // keywords met, by tag
};

// Each tag indexes kWrongPoolMsg, so the order of the tags must match that array; SEL_POOLCLASS
// maps to its null entry and is allowed for both pool kinds.
enum sel_tag { SEL_POOLNAME, SEL_SERVICETYPE, SEL_HOSTTYPE, SEL_NATTYPE, SEL_POOLOWNER, SEL_POOLOWNERVAR,
               SEL_POOLCLASS };

// What each keyword may not be given for: POOLNAME on a host pool, the
// host-pool keywords on a connection pool.
const char *const kWrongPoolMsg[] = {
    "ERROR: POOLNAME can be given only for pool of addresstype 'ADDRESS-CONNECTION-POOL': @ %d\n",
    "ERROR: SERVICETYPE can be given only for pool of addresstype 'ADDRESS-HOST-POOL': @ %d\n",
    "ERROR: HOSTTYPE can be given only for pool of addresstype 'ADDRESS-HOST-POOL': @ %d\n",
    "ERROR: NATTYPE can be given only for pool of addresstype 'ADDRESS-HOST-POOL': @ %d\n",
    "ERROR: POOLOWNER can be given only for pool of addresstype 'ADDRESS-HOST-POOL': @ %d\n",
    "ERROR: POOLOWNERVAR can be given only for pool of addresstype 'ADDRESS-HOST-POOL': @ %d\n",
    nullptr,
};

// A keyword again fails (the loop only flags repeats); then the pool kind
// and the pool class, before the value's length.
int selmethod_value(block_reader &r, const keyword_rule &rule, void *rec) {
    sel_reading &sel = *static_cast<sel_reading *>(rec);
    // The keyword's sel_tag bit in seen.
    unsigned bit = 1u << rule.tag;
    // Every row is built repeatable, so the loop lets a repeat through to here, where it stops the
    // group.
    if (sel.seen & bit) return r.fail("ERROR: Duplicate token: '%s' @ %d\n", rule.name, Line);
    sel.seen |= bit;
    const char *wrong = kWrongPoolMsg[rule.tag];
    // The test is true when the keyword belongs to the other pool kind: POOLNAME on a host pool
    // gives true == true, and SERVICETYPE on a connection pool gives false == false. Both are
    // flagged, and the value is still read.
    if (wrong && (rule.tag == SEL_POOLNAME) == sel.hostpool) r.flag(wrong, Line);
    // Unlike the pool-kind mismatch, an unknown pool class stops the group.
    if (rule.tag == SEL_POOLCLASS && !validate_poolclass(r.tok))
        return r.fail("Invalid poolclass: %s  @%d\n", r.tok, Line);
    return 0;
}

// Runs after NATTYPE is stored and only flags, so a value outside NatTypes stays in g.nattype.
int check_nattype(block_reader &r, const keyword_rule &, void *rec) {
    const char *value = static_cast<sel_reading *>(rec)->g.nattype;
    if (!validate_var(NatTypes, value))
        r.flag("ERROR : Invalid value for NATADDRTYPE, ('STATIC','DYNAMIC','BOTH' or 'NONE' expected) : %s @%d\n",
               value, Line);
    return 0;
}

// Only flags; an unknown owner stays in g.poolowner and reaches the filed record.
int check_poolowner(block_reader &r, const keyword_rule &, void *rec) {
    const char *value = static_cast<sel_reading *>(rec)->g.poolowner;
    if (!validate_var(hostpoolowners, value))
        r.flag("ERROR : Invalid value for POOLOWNER, (GLOBAL or COMMUNITY ) : %s @%d\n", value, Line);
    return 0;
}

// Every row shares selmethod_value as its before step and fails on a value too long for its field;
// after and values are given only to NATTYPE and POOLOWNER.
constexpr keyword_rule sel_rule(const char *name, int maxlen, field_ref field, int tag, const char *checks,
                                bool upper = false, attr_check after = nullptr, const value_table *values = nullptr) {
    return keyword_rule{.name = name, .maxlen = maxlen, .toolong_err = on_error::fail, .field = field,
                        .upper = upper, .repeatable = true, .before = selmethod_value, .after = after,
                        .tag = tag, .checks = checks, .values = values};
}
constexpr char kHostPoolOnly[] = "once; only with ADDRESSTYPE ADDRESS-HOST-POOL";

constinit keyword_table_of connpoolselmethtokens{
    {
        sel_rule("POOLNAME", 80, NDL_TEXT(sel_reading, g.poolname), SEL_POOLNAME,
                 "once; only with ADDRESSTYPE ADDRESS-CONNECTION-POOL"),
        sel_rule("SERVICETYPE", 30, NDL_TEXT(sel_reading, g.servicetype), SEL_SERVICETYPE, kHostPoolOnly, true),
        sel_rule("HOSTTYPE", 30, NDL_TEXT(sel_reading, g.hosttype), SEL_HOSTTYPE, kHostPoolOnly),
        sel_rule("NATTYPE", 30, NDL_TEXT(sel_reading, g.nattype), SEL_NATTYPE, kHostPoolOnly, true, check_nattype,
                 NatTypes),
        sel_rule("POOLOWNER", 30, NDL_TEXT(sel_reading, g.poolowner), SEL_POOLOWNER, kHostPoolOnly, true,
                 check_poolowner, hostpoolowners),
        sel_rule("POOLOWNERVAR", 30, NDL_TEXT(sel_reading, g.poolownervar), SEL_POOLOWNERVAR, kHostPoolOnly),
        sel_rule("POOLCLASS", 30, NDL_TEXT(sel_reading, g.poolclass), SEL_POOLCLASS,
                 "once; a class of the POOL-CLASS block, by its DISPLAYNAME when it has one"),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute: %s @%d\n",
     .dup_msg = "ERROR: Duplicate token: '%s' @ %d\n",
     .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
     .separator_msg = "ERROR:',' or ')' expected : %s @ %d\n"}};

// After ")": a host pool needs its service and NAT types, a known service
// type, and no owner variable for a GLOBAL owner.
int check_hostpool(block_reader &r, void *rec, void *) {
    // Called by read_entry after the group closes, through selmethod_def.check.
    sel_reading &sel = *static_cast<sel_reading *>(rec);
    // Connection pools have nothing more to check here.
    if (!sel.hostpool) return 0;
    const selmethod_group &g = sel.g;
    // An empty field means the keyword was not given, because extract_selmethod zeroes the group
    // before reading.
    if (!g.servicetype[0] || !g.hosttype[0] || !g.nattype[0])
        r.flag("ERROR: All the mandatory attributes are not given for 'SELECTIONMETHOD'. Attributes "
               "'SERVICETYPE','HOSTTYPE' and 'NATTYPE' are required : @ %d\n",
               sel.line);
    // Checks SERVICETYPE and HOSTTYPE as a pair; this check runs even when the test above has
    // already flagged one of them as missing.
    if (!validate_servicetype(g.servicetype, g.hosttype))
        r.flag("ERROR :servicename/hosttype is not present : %s %s @ %d\n", g.servicetype, g.hosttype, sel.line);
    // POOLOWNER defaults to GLOBAL, so a POOLOWNERVAR given without any POOLOWNER is flagged too.
    if (same(g.poolowner, "GLOBAL") && g.poolownervar[0])
        r.flag("ERROR: POOLOWNERVAR does not make sense with GLOBAL poolowner: '%s' @ %d\n", g.poolownervar,
               sel.line);
    return 0;
}

}  // namespace

// read_entry is handed a sel_reading, so the size is that of the whole reading, not of
// selmethod_group.
const entry_def selmethod_def{.keys = &connpoolselmethtokens,
                              .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
                              .open_msg = "ERROR: Invalid syntax '(' expected :%s @ %d\n",
                              .size = sizeof(sel_reading),
                              .check = check_hostpool};

namespace {

// ---- INSTANCEID ----

constinit keyword_table_of instancetokens{{
    token_row("(", TOKEN_LPAREN),
    token_row(")", TOKEN_RPAREN),
    token_row("=", TOKEN_EQUAL),
}};

// ---- the variables named ----

bool known_variable(const int *connlist, const char *domainname, const char *nodetype, const char *name) {
    // Receives the variable's type from the lookups; known_variable does not use it.
    int type = 0;
    // connlist lists connection numbers and ends at the first entry below 1; a list with no
    // entries goes straight to the owner lookups.
    if (connlist && connlist[0] >= 1) {
        bool everywhere = true;
        // The name must be a variable of every listed connection; the loop stops at the first
        // connection that lacks it. For example, with {5, 7, 0} and the name missing from 7, the
        // lookups below are used instead.
        for (const int *c = connlist; *c >= 1 && everywhere; ++c)
            everywhere = validate_domainconnvars(*c, name, &type);
        if (everywhere) return true;
    }
    // The fallback looks the name up among the owner node type's variables, then its connection
    // variables, with an empty third argument.
    return nodevar_exists(domainname, nodetype, name, &type) ||
           connvar_exists(domainname, nodetype, "", name, &type);
}

}  // namespace

// Read by extract_ipaddress and extract_instances, not by read_entry.
const entry_def ipaddress_def{.keys = &ipaddresstokens};
// Holds only the bracket and "=" rows; extract_instances reads the list itself.
const entry_def instances_def{.keys = &instancetokens};

// Returns read_ipaddress's status and always copies the group out.
int extract_ipaddress(FILE *fp, ipaddress_group *group, const char *context) {
    block_reader r(fp, *ipaddress_def.keys);
    ip_reading ip{};
    // PREFIX is not read for ADDRESS-UNASSIGNED or UNNUMBERED, so those keep this "0".
    std::strcpy(ip.g.prefix, "0");
    int status = read_ipaddress(r, ip, context);
    *group = ip.g;
    return status;
}

int extract_dependency(FILE *fp, dependency_list &entries) {
    dependency_entry entry{};
    // The entry is added to the list only when it was read whole.
    if (read_entry(fp, dependency_def, &entry, nullptr)) return 1;
    entries.push_back(entry);
    return 0;
}

// Returns 1 without reading anything for an address type that is not a pool; the group is then
// left zeroed with poolowner GLOBAL.
int extract_selmethod(FILE *fp, const char *addresstype, selmethod_group *group) {
    *group = selmethod_group{};
    std::strcpy(group->poolowner, "GLOBAL");
    bool hostpool = same(addresstype, "ADDRESS-HOST-POOL");
    if (!hostpool && !same(addresstype, "ADDRESS-CONNECTION-POOL")) {
        flag_error(TOKEN_WORD, "",
                   "ERROR: SELECTIONMETHOD can be given only for address types of 'ADDRESS-HOST-POOL' and "
                   "'ADDRESS-CONNECTION-POOL' : @ %d\n",
                   Line);
        return 1;
    }
    // The reading starts from the preset group with no keywords seen; line records where the group
    // began.
    sel_reading sel{*group, hostpool, Line};
    int status = read_entry(fp, selmethod_def, &sel, nullptr);
    *group = sel.g;
    return status;
}

// Appends one record per identifier to prdomaininstancevars and returns the first of them in
// *first. An empty "( )" returns 0 with *first null.
int extract_instances(FILE *fp, const char *endpoint, int sequence, domain_inst_var_rec **first) {
    *first = nullptr;
    block_reader r(fp, *instances_def.keys);
    if (!r.expect("=", "ERROR: Invalid syntax '=' expected : %s @ %d\n")) return 1;
    if (!r.expect("(", "ERROR: Invalid syntax '(' expected : %s @ %d\n")) return 1;
    for (;;) {
        r.read();
        if (r.kind == TOKEN_RPAREN) return 0;
        // Only bare words are identifiers; a number or a quoted string stops the list.
        if (r.kind != TOKEN_WORD)
            return r.fail("ERROR: Invalid syntax instance identifiers expected:%s @ %d\n", r.tok, Line);
        // An identifier is checked against kInstanceIdMax before any record is allocated, so a
        // long one files nothing.
        if (std::strlen(r.tok) > static_cast<size_t>(kInstanceIdMax)) return r.fail(kLimitMsg, r.tok, Line);
        domain_inst_var_rec *rec = alloc_record<domain_inst_var_rec>();
        rec->connectionname = endpoint;
        rec->sequenceno = sequence;
        rec->variablename = r.tok;
        append_record(prdomaininstancevars, rec);
        // Only the first identifier of this list is kept in *first; the rest are reached from the
        // list.
        if (!*first) *first = rec;
        r.read();
        if (r.kind == TOKEN_RPAREN) return 0;
        // After an identifier only "," or ")" may follow.
        if (!r.is(",")) return r.fail("ERROR: Invalid syntax '=' or ')' expected :%s @ %d\n", r.tok, Line);
    }
}

// Returns 0 and copies the first unknown identifier into name (at most kText bytes, with its
// terminator) when any of the endpoint's identifiers is not a known variable; otherwise returns 1.
int validate_instancevars(const char *endpoint, const int *connlist, const char *domainname,
                          const char *nodetype, const domain_inst_var_rec *first, char *name) {
    // known_variable decides for each record; on a miss the name is kept for the caller's message.
    auto unknown = [&](const domain_inst_var_rec &r) {
        if (known_variable(connlist, domainname, nodetype, r.variablename)) return false;
        std::snprintf(name, kText, "%s", r.variablename.c_str());
        return true;
    };
    // The endpoint's identifiers from `first` on, in list order, when
    // `first` is one of them.
    bool from_first = false;
    // A truthy result from each sends back 0, the result for an unknown identifier.
    if (first && same(first->connectionname, endpoint) &&
        instancevars_of_endpoint.each(
            [&](const domain_inst_var_rec &r) {
                // Records before first are skipped; from first on, each record of the endpoint is
                // checked.
                from_first = from_first || &r == first;
                return from_first && unknown(r);
            },
            endpoint))
        return 0;
    // first was met in the index and no identifier was unknown.
    if (from_first) return 1;
    // When first was not found through the index, the walk follows next from first and skips
    // records of other endpoints.
    for (const domain_inst_var_rec *r = first; r; r = r->next)
        if (same(r->connectionname, endpoint) && unknown(*r)) return 0;
    return 1;
}

// Returns 1 for a known variable; the first argument is not used.
int validate_poolvar(const char *, const int *connlist, const char *domainname, const char *nodetype,
                     const char *variable) {
    return known_variable(connlist, domainname, nodetype, variable) ? 1 : 0;
}

// ---- a finished assignment ----

void address_assignment::reset() {
    ip = ipaddress_group{};
    // Matches the default of extract_ipaddress, so an assignment with no PREFIX files "0".
    std::strcpy(ip.prefix, "0");
    sel = selmethod_group{};
    attrs = assignment_attrs{};
    dependencies.clear();
    namecount = 0;
    instances = nullptr;
    // The lines of the IPADDRESS, SELECTIONMETHOD and INSTANCEID groups, used in later messages.
    line = selline = instline = 0;
}

int check_addressowner(block_reader &r, const keyword_rule &, void *rec) {
    assignment_attrs &a = *static_cast<assignment_attrs *>(rec);
    // Only marks the error as pending; the owner's value is not changed here.
    if (!validate_owner(a.owner, a.ownerdomain, a.ownernode, a.connlist)) {
        flag_pending(r);
    }
    return 0;
}

// Returns validate_ipaddress's result, nonzero when the address is refused, and fills a.names with
// a.namecount names.
int check_fixed_address(address_assignment &a) {
    int saved = Line;
    // Messages from validate_ipaddress point at the IPADDRESS group rather than at the current
    // line; Line is restored after the call.
    Line = a.line;
    int refused = validate_ipaddress(a.attrs.ownerdomain, a.attrs.ownernode, a.attrs.connlist, a.ip.address,
                                     a.names, &a.namecount);
    Line = saved;
    return refused;
}

// ADDRESS-UNASSIGNED and UNNUMBERED, like any unknown type, file no address or dependency records.
bool has_address_records(const char *type) {
    return same(type, "ADDRESS-FIXED") || same(type, "NETWORK-FIXED") || same(type, "ADDRESS-HOST-POOL") ||
           same(type, "ADDRESS-CONNECTION-POOL");
}

void file_address_assign(const address_assignment &a, int pointtype, const char *endpoint, int sequence) {
    // Forwards to file_address_record with the assignment's three groups.
    file_address_record(a.ip, a.sel, a.attrs, pointtype, endpoint, sequence);
}

void file_address_record(const ipaddress_group &ip, const selmethod_group &sel, const assignment_attrs &attrs,
                         int pointtype, const char *endpoint, int sequence) {
    // One address_assign_rec per call, appended to praddressassign.
    address_assign_rec *rec = alloc_record<address_assign_rec>();
    rec->namedpointtype = pointtype;
    rec->namedendpoint = endpoint;
    // The validation pool becomes the record's addresspoolname, and the ADDRESSOWNER text becomes
    // its scope.
    rec->addresspoolname = attrs.validationpool;
    rec->scope = attrs.owner;
    rec->poolname = sel.poolname;
    rec->offset = ip.offset;
    rec->sequence = sequence;
    rec->ipaddress = ip.address;
    rec->servicetype = sel.servicetype;
    rec->hosttype = sel.hosttype;
    rec->nattype = sel.nattype;
    rec->poolowner = sel.poolowner;
    rec->poolownervar = sel.poolownervar;
    rec->poolclass = sel.poolclass;
    append_record(praddressassign, rec);
}

// Each name taken from the address becomes a check. DOMAINID, NODEID and LINKID each add a
// dependency of 1 to 999999; any other name is accepted only when it equals the name of the first
// dependency in the list. For example, with names {NODEID, VLAN} and no DEPENDENCY given, NODEID
// becomes the first dependency, so VLAN is flagged.
void check_address_variables(address_assignment &a) {
    for (int i = 0; i < a.namecount; ++i) {
        const char *name = a.names[i];
        if (same(name, "DOMAINID") || same(name, "NODEID") || same(name, "LINKID")) {
            dependency_entry entry{};
            // strcpy cannot overflow here, because the name is one of the three short literals.
            std::strcpy(entry.name, name);  // one of the three names above
            entry.minvalue = 1;
            entry.maxvalue = 999999;
            a.dependencies.push_back(entry);
        } else if (a.dependencies.empty() || !same(name, a.dependencies.front().name)) {
            flag_error(TOKEN_WORD, "", "ERROR: Unknown variable in address equation : %s @%d\n", name, Line);
        }
    }
}

void file_address_dependencies(const address_assignment &a, int pointtype, const char *endpoint,
                               int sequence) {
    // Files one record per dependency, the built-in ones included, all with the same pool and
    // sequence.
    for (const dependency_entry &d : a.dependencies) {
        address_dependency_rec *rec = alloc_record<address_dependency_rec>();
        rec->namedpointtype = pointtype;
        rec->namedendpoint = endpoint;
        rec->addresspoolname = a.attrs.validationpool;
        rec->sequence = sequence;
        rec->variablename = d.name;
        rec->minvalue = d.minvalue;
        rec->maxvalue = d.maxvalue;
        append_record(praddressdependency, rec);
    }
}
