// HSRP statements of a connection type (the members of a hot-standby group,
// its address and its priority list) and APS groups (the working and
// protected members of a protection pair).
#include <cstring>

#include "lookup.h"
#include "records_topology.h"
#include "registry.h"
#include "topology_blocks.h"

namespace {

// Index over the group records in prhsrpconnections, keyed by connection number, group number
// (sequenceno) and subsequence. group_address looks up subsequence 1, and read_priorities also
// probes subsequence 2 to catch a second list.
lookup::keyed_index<hsrp_connection_rec, &hsrp_connection_rec::connectionno, &hsrp_connection_rec::sequenceno,
                    &hsrp_connection_rec::subsequenceno>
    hsrp_by_entry(prhsrpconnections);
// Gives, for a connection and group, the lowest member subsequence that no hsrp_member_rec in
// prhsrpmember holds yet. extract_hsrp asks for it once per statement, before the statement's
// keyword is known.
lookup::lowest_free<hsrp_member_rec, &hsrp_member_rec::subsequenceno, &hsrp_member_rec::connectionno,
                    &hsrp_member_rec::sequenceno>
    free_member_number(prhsrpmember);

// Shared by aps_def as the message when an APS entry does not open with '('.
const char kOpenMsg[] = "ERROR: Invalid syntax '(' expected :%s @ %d\n";
// Shared by both keyword tables and by the direct flags on a repeated IPADDRESS, HSRPPRIORITY or
// APS member.
const char kDuplicateMsg[] = "ERROR: Duplicate token: '%s' @ %d\n";
// Used twice by read_group_address: after ADDRESSTYPE and after ADDRESS.
const char kGroupEqualMsg[] = "ERROR :Invalid syntax '=' expected :%s @ %d\n";

// Exact, case-sensitive comparison, so callers compare against tokens in the case they were read,
// uppercased where read_upper was used.
bool same(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

// ---- HSRP ----

// AUTHENTICATION is a statement of its own, no attribute of a member.
int not_a_member_attribute(block_reader &r, const keyword_rule &rule, void *) {
    // Fails the member's attribute loop and names the refused keyword, so AUTHENTICATION written
    // inside MEMBER's parentheses stops the member.
    return r.fail("ERROR: Invalid attribute : %s @%d\n", rule.name, Line);
}

// Runs after the TRACKINTERFACE text is stored. The domain and node type are already in the record
// because read_member reads the head before the attributes. The type that validate_commandvar
// writes is not used.
int check_trackinterface(block_reader &r, const keyword_rule &, void *rec) {
    hsrp_member_rec &m = *static_cast<hsrp_member_rec *>(rec);
    int type = 0;
    // The three empty strings are passed as given; only the domain, node type and interface come
    // from the member.
    if (!validate_commandvar(m.domainname, m.nodetype, "", "", "", m.trackinterface, &type)) {
        return fail_pending(r);
    }
    return 0;
}

// The group's address, read in place: ADDRESSTYPE first, then ADDRESS or
// OFFSET as the type asks.
constexpr keyword_rule kAddressTypeRow =
    with_checks(token_row("ADDRESSTYPE", TOKEN_WORD), "first: `= type`, a word", AddressTypes);
// read_group_address uses this row's name as the keyword it expects after ADDRESS-FIXED or
// NETWORK-FIXED.
constexpr keyword_rule kAddressRow = with_checks(
    token_row("ADDRESS", TOKEN_WORD), "`, ADDRESS = \"address\"` after ADDRESSTYPE ADDRESS-FIXED or NETWORK-FIXED");
// Likewise the keyword expected after either pool type.
constexpr keyword_rule kOffsetRow =
    with_checks(token_row("OFFSET", TOKEN_WORD),
                "`, OFFSET = \"n\"` after ADDRESSTYPE ADDRESS-HOST-POOL or ADDRESS-CONNECTION-POOL");
// The address's keywords for the IPADDRESS row's entry; read_group_address reads them in a fixed
// order itself, taking only the names from these rows.
constinit keyword_table_of hsrpaddresstokens{{kAddressTypeRow, kAddressRow, kOffsetRow},
                                              {.style = loop_style::separated}};
const entry_def hsrp_address_def{.keys = &hsrpaddresstokens};

// The statements after "HSRP # n .": each its row's step, with the statement.
int read_member(block_reader &r, const keyword_rule &, void *statement);
// Declared ahead because the rows of hsrptokens name these steps before their bodies.
int read_group_address(block_reader &r, const keyword_rule &, void *statement);
int read_authentication(block_reader &r, const keyword_rule &, void *statement);
int read_priorities(block_reader &r, const keyword_rule &, void *statement);

// The statements of a group and, in the same rows, the keywords of a
// member: a statement is no attribute of a member.
constinit keyword_table_of hsrptokens{
    {
        read_by(with_checks(token_row("MEMBER", TOKEN_LIST),
                            "`HSRP#n.MEMBER = ( DOMAIN.TYPE , TRACKINTERFACE = ... , TRACKPRIORITY = n )`: a node type "
                            "that a NODES block defined, stored as given; the loader does not check that it is a MEMBER "
                            "of this connection type"),
                read_member),
        with_entry(read_by(token_row("IPADDRESS", TOKEN_GROUP, 80), read_group_address), &hsrp_address_def,
                   "`HSRP#n.IPADDRESS = ( ADDRESSTYPE = type , ... )`: the group's address, as the connection "
                   "type's IPADDRESS; needed before the group's HSRPPRIORITY (\"IPADDRESS for this HSRP group is "
                   "not defined\")"),
        // Inside MEMBER the loop meets this row, and refuses it; the
        // statement is the row after it.
        {.name = "AUTHENTICATION", .before = not_a_member_attribute,
         .checks = "not inside MEMBER: a statement of its own (the next row)"},
        stored_as(read_by(with_checks(token_row("AUTHENTICATION", TOKEN_ATTRIBUTE),
                                      "`HSRP#n.AUTHENTICATION = value`, in any case", Boolean),
                          read_authentication),
                  stored_form::flag),
        read_by(with_checks(token_row("HSRPPRIORITY", TOKEN_WORD),
                            "`HSRP#n.HSRPPRIORITY = \"A, B\"`: a quoted list of the system list HSRPPRIORITY; once"),
                read_priorities),
        {.name = "TRACKINTERFACE", .length = length_rule::field,
         .field = NDL_TEXT(hsrp_member_rec, trackinterface), .after = check_trackinterface,
         .checks = "an interface of the member's node type; needed with a TRACKPRIORITY above 0 (\"TRACKINTERFACE "
                   "is not specified for the priority\")"},
        {.name = "TRACKPRIORITY", .kind = value_kind::number,
         .kind_msg = "Track priority has to be numeric. :%s @ %d\n", .field = NDL_INT(hsrp_member_rec, trackpriority)},
        token_row("#", TOKEN_HASH),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
        token_row("END", TOKEN_END),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute name : %s @ %d\n",
     .dup_msg = kDuplicateMsg,
     .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
     .separator_msg = "ERROR: Invalid syntax ',' or ')'  expected :%s @ %d\n"}};

// Messages for the DOMAIN.TYPE head of a MEMBER statement; unlike the logical-path member rules,
// it sets no domain end-of-file message.
const domain_node_rules kHsrpNode{
    .domain_msg = "ERROR: Syntax error . Domain name expected : %s @ %d \n",
    .unknown_domain = "ERROR: Domain undefined %s @%d \n",
    .dot_msg = "ERROR: '.' expected as a qualifer for node type: %s @%d\n",
    .node_msg = "Unexpected end of file : %s @%d\n",
    .unknown_node = "ERROR: Invalid node . Not defined : %s  @%d\n",
};

// What a statement "HSRP # n . KEYWORD ..." works on.
struct hsrp_statement {
    // Taken from free_member_number before the keyword is read; only read_member files it.
    int subsequence;  // the next member's
    int connectionno;
    const char *connectionname;
    int group;
    // Held by reference to the caller's object; read_group_address passes its sel and attrs on to
    // file_address_record.
    const address_assignment &a;
    // The caller's flag, set by an AUTHENTICATION statement and copied into each group record
    // filed or updated after that.
    int *authenticated;
};

// The group's address record (subsequence 1), or null.
hsrp_connection_rec *group_address(int connectionno, int group) { return hsrp_by_entry.find(connectionno, group, 1); }

// Valid only for the hsrp_statement that extract_hsrp passes as the row's step argument.
hsrp_statement &statement_of(void *rec) { return *static_cast<hsrp_statement *>(rec); }

// Reads `= ( DOMAIN.TYPE , attributes )` into a fresh record. It files the record under the
// statement's connection, group and subsequence only when every step succeeds, so a failed member
// uses no number.
int read_member(block_reader &r, const keyword_rule &, void *statement) {
    hsrp_statement &s = statement_of(statement);
    if (!r.expect("=", "ERROR: Invalid syntax '=' expected: %s @%d\n")) return 1;
    if (!r.expect("(", "ERROR: Invalid syntax '(' expected: %s @%d\n")) return 1;
    // Moves to the domain token, which read_domain_node expects as the current token.
    r.read();
    // Value-initialized, so a member that leaves TRACKPRIORITY out has priority 0 and needs no
    // interface.
    hsrp_member_rec m{};
    // read_after_head fills TRACKINTERFACE and TRACKPRIORITY from the table's rows up to ')'.
    if (read_domain_node(r, m.domainname, m.nodetype, kHsrpNode) || read_after_head(r, &m)) return 1;
    // Only a priority above 0 requires the interface. For example, TRACKPRIORITY = 10 with no
    // TRACKINTERFACE fails, while 0 or a negative value passes.
    if (m.trackpriority > 0 && !r.keys->found("TRACKINTERFACE"))
        return r.fail("TRACKINTERFACE is not specified for the priority :  @%d\n", Line);
    m.connectionno = s.connectionno;
    m.sequenceno = s.group;
    m.subsequenceno = s.subsequence;
    // The stack record is copied into allocated storage, which then joins prhsrpmember.
    hsrp_member_rec *rec = alloc_record<hsrp_member_rec>();
    *rec = m;
    append_record(prhsrpmember, rec);
    return 0;
}

// Reads the value uppercased, so "true" becomes TRUE and stores 1. A value outside Boolean is
// flagged, and reading goes on; such a value stores 0 because only TRUE gives 1.
int read_authentication(block_reader &r, const keyword_rule &, void *statement) {
    hsrp_statement &s = statement_of(statement);
    if (!r.expect("=", "ERROR: Invalid syntax '=' expected:%s @ %d\n")) return 1;
    r.read_upper();
    if (!validate_var(Boolean, r.tok))
        r.flag("ERROR: Invalid value for BOOLEAN attribute . Valid values are TRUE/FALSE : %s @%d\n", r.tok, Line);
    *s.authenticated = same(r.tok, "TRUE") ? 1 : 0;
    // Returns 0 even after a flag, so the statement never stops the caller.
    return 0;
}

// ", KEYWORD = "text"" into `field` (301 bytes): 0 read, 1 stop.
int read_quoted_in_place(block_reader &r, const char *keyword, const char *comma_msg, const char *keyword_msg,
                         const char *equal_msg, const char *kind_msg, char *field) {
    // Each of the four steps fails with its own message. The keyword is uppercased before the
    // comparison, so "address" matches ADDRESS.
    if (!r.expect(",", comma_msg)) return 1;
    r.read_upper();
    if (!r.is(keyword)) return r.fail(keyword_msg, r.tok, Line);
    if (!r.expect("=", equal_msg)) return 1;
    r.read();
    if (r.kind != TOKEN_QUOTED) return r.fail(kind_msg, r.tok, Line);
    assert(std::memchr(r.tok, '\0', kTokenSize) && kTokenSize <= kText);  // the copy carries the NUL
    std::memcpy(field, r.tok, kTokenSize);  // a token fits the field
    return 0;
}


// Reads `= ( ADDRESSTYPE = type [, ADDRESS|OFFSET = "text"] )`. It files the group record
// (subsequence 1) the first time, then files the address under the endpoint name. A repeated
// IPADDRESS is read through to ')' and flagged, and neither record is filed.
int read_group_address(block_reader &r, const keyword_rule &, void *statement) {
    hsrp_statement &s = statement_of(statement);
    if (!r.expect("=", "ERROR: Invalid syntax '=' expected: %s @%d\n")) return 1;
    if (!r.expect("(", "ERROR: Invalid syntax '(' expected : %s @%d\n")) return 1;
    r.read_upper();
    // Compares with the row's name so the keyword and the table stay alike.
    if (!r.is(kAddressTypeRow.name))
        return r.fail("ERROR: Invalid syntax Keyword 'ADDRESSTYPE' expected : %s @%d\n", r.tok, Line);
    if (!r.expect("=", kGroupEqualMsg)) return 1;
    r.read();
    if (r.kind != TOKEN_WORD) return r.fail("ERROR: Invalid syntax variable name expected :%s @ %d\n", r.tok, Line);
    // An unknown type is flagged but still stored. Its text then matches none of the four branches
    // below, so only ')' is expected next.
    if (!validate_var(AddressTypes, r.tok)) r.flag("ERROR: Address type %s is invalid : @ %d\n", r.tok, Line);
    hsrp_connection_rec h{};
    // The type is cut to kName - 1 characters and flagged when longer.
    if (!store_text(h.addresstype, r.tok, kName - 1)) r.flag(kTooLongMsg, r.tok, Line);
    // A second address of the group would file its rows twice: refused.
    bool repeated = group_address(s.connectionno, s.group) != nullptr;
    if (repeated) r.flag(kDuplicateMsg, "IPADDRESS", Line);
    h.connectionno = s.connectionno;
    h.sequenceno = s.group;
    h.subsequenceno = 1;
    // The authentication flag as it stands at this statement; a later HSRPPRIORITY statement
    // overwrites it.
    h.authenticated = *s.authenticated;
    // Only the first address of a group adds a record, so group_address later finds exactly this
    // one.
    if (!repeated) {
        hsrp_connection_rec *rec = alloc_record<hsrp_connection_rec>();
        *rec = h;
        append_record(prhsrpconnections, rec);
    }
    // Zero-initialized; a branch fills address or offset, and the other stays empty.
    ipaddress_group ip{};
    const char *type = h.addresstype;
    bool has_address = false;
    // These compare the type as written, since it was read without uppercasing.
    if (same(type, "ADDRESS-FIXED") || same(type, "NETWORK-FIXED")) {
        if (read_quoted_in_place(r, kAddressRow.name, "ERROR: Invalid syntax ',' expected:%s @ %d\n",
                                 "ERROR: Invalid syntax Keyword 'ADDRESS' expected :%s @ %d\n", kGroupEqualMsg,
                                 "ERROR: Invalid syntax ipaddress expected :%s @ %d\n", ip.address))
            return 1;
        has_address = true;
    } else if (same(type, "ADDRESS-HOST-POOL") || same(type, "ADDRESS-CONNECTION-POOL")) {
        if (read_quoted_in_place(r, kOffsetRow.name, "ERROR: Invalid syntax ',' expected :%s @ %d\n",
                                 "ERROR: Invalid syntax Keyword 'OFFSET' expected:%s @ %d\n",
                                 "ERROR: Invalid syntax '=' expected :%s @ %d\n",
                                 "ERROR: Number expected for offset :%s @ %d\n", ip.offset))
            return 1;
        has_address = true;
    }
    // A type of another kind, or a repeated statement, files no address.
    if (has_address && !repeated) {
        char endpoint[kText];
        // For connection "CORE" and group 2, the endpoint is "CORE:HSRP2", cut to kText characters
        // if longer.
        std::snprintf(endpoint, sizeof endpoint, "%s:HSRP%d", s.connectionname, s.group);
        file_address_record(ip, s.a.sel, s.a.attrs, 3, endpoint, 1);
    }
    // Succeeds only when ')' closes the group.
    return r.expect(")", "ERROR: Invalid syntax ')' expected :%s @ %d\n") ? 0 : 1;
}

// An entry of a 298-character list fits the 299 characters of the field.
void set_priority(hsrp_connection_rec &h, const char *entry) {
    h.hsrppriority = entry;  // cut to the field as before
}

// Splits `= "A, B, ..."` with extractlist and checks the entries against the system list
// HSRPPRIORITY, flagging without stopping. The first entry goes into the address record and the
// others file new records. For "A, B, C" with an address, subsequence 1 gets A, and records 2 and
// 3 get B and C with the address's type.
int read_priorities(block_reader &r, const keyword_rule &, void *statement) {
    hsrp_statement &s = statement_of(statement);
    if (!r.expect("=", "ERROR : Invalid syntax '=' expected: %s @%d\n")) return 1;
    r.read();
    if (r.kind != TOKEN_QUOTED) return r.fail("ERROR : String expected for PRIORITY list: %s @ %d\n", r.tok, Line);
    // A quoted string of 298 characters holds at most 150 entries.
    value_table entries[150];
    int count = 0;
    if (extractlist(r.tok, entries, 150, &count)) {
        return fail_pending(r);
    }
    // An empty list files nothing and is not checked for a repeat.
    if (count == 0) return 0;
    int index = 0;
    // A failing entry's index comes back in index; a negative index names the list instead.
    if (!validate_systemlistentries("HSRPPRIORITY", entries, count, &index))
        r.flag("One of the entries in HSRP PRIORITY list is not present in Systemlist definitions: '%s' @%d\n",
               index < 0 ? "HSRPPRIORITY" : entries[index], Line);
    // A second list of the group would file its rows twice: refused. A
    // list fills the address record's priority, or files subsequence 2 on.
    hsrp_connection_rec *first = group_address(s.connectionno, s.group);
    // Both tests are needed. A one-entry list fills only the address record's priority, and a list
    // given before any address leaves that record absent but files subsequence 2 on.
    if ((first && first->hsrppriority[0]) || hsrp_by_entry.find(s.connectionno, s.group, 2)) {
        r.flag(kDuplicateMsg, "HSRPPRIORITY", Line);
        return 0;
    }
    // Stays empty when the group has no address, and the later records take that empty type.
    char addresstype[kName] = "";
    if (first) {
        set_priority(*first, entries[0]);
        // Brings the address record's flag up to the current statement.
        first->authenticated = *s.authenticated;
        std::snprintf(addresstype, sizeof addresstype, "%s", first->addresstype.c_str());
    } else {
        r.flag("IPADDRESS for this HSRP group is not defined :@ %d\n", Line);
    }
    // Starts at 1 because entry 0 went to the address record. With no address record, entry 0 is
    // stored nowhere, and the rest still file from subsequence 2.
    for (int i = 1; i < count; ++i) {
        hsrp_connection_rec *rec = alloc_record<hsrp_connection_rec>();
        rec->connectionno = s.connectionno;
        rec->sequenceno = s.group;
        rec->addresstype = addresstype;
        rec->authenticated = *s.authenticated;
        // Numbers continue after the address record's 1.
        rec->subsequenceno = i + 1;
        set_priority(*rec, entries[i]);
        append_record(prhsrpconnections, rec);
    }
    return 0;
}

// ---- APS ----

int take_aps_member(block_reader &r, const keyword_rule &, void *rec) {
    // Messages for the APS member's DOMAIN.TYPE; static, so they are built once.
    static const domain_node_rules rules{.dot_msg = "ERROR: . expected for domain.nodetype @%d\n",
                                         .dot_token = false,
                                         .unknown_node = "ERROR: Invalid node type : %s  @%d\n"};
    aps_member_rec &m = *static_cast<aps_member_rec *>(rec);
    // The row's before-step reads the domain and node type itself and returns read_domain_node's
    // result.
    return read_domain_node(r, m.domainname, m.nodetype, rules);
}

int take_aps_mode(block_reader &r, const keyword_rule &, void *rec) {
    // The row's upper setting gives this step the uppercased token.
    int32_t &mode = static_cast<aps_member_rec *>(rec)->interfacemode;
    if (same(r.tok, "WORKING")) mode = 0;
    else if (same(r.tok, "PROTECTED")) mode = 1;
    else r.flag("ERROR: Invalid value ('WORKING' or 'PROTECTED' expected)for attribute: %s @%d\n", r.tok, Line);
    return 0;
}

// Rows for an APS entry `( MEMBER = DOMAIN.TYPE , MODE = WORKING|PROTECTED )`; both rows are
// mandatory.
constinit keyword_table_of connectionAPStokens{
    {
        {.name = "MEMBER", .mandatory = 1, .maxlen = 100, .length = length_rule::own, .before = take_aps_member,
         .checks = "a member node type of the connection type"},
        {.name = "MODE", .mandatory = 1, .length = length_rule::own, .upper = true, .stored = stored_form::number,
         .after = take_aps_mode,
         .checks = "`WORKING` or `PROTECTED`"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute: %s @%d\n",
     .dup_msg = kDuplicateMsg,
     .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
     .separator_msg = "ERROR:',' or ')' expected : %s @ %d\n"}};

// Filed even when flagged.
int file_aps(block_reader &r, void *entry, void *) {
    // The check step that read_entry runs once the entry's attributes are read.
    aps_member_rec &m = *static_cast<aps_member_rec *>(entry);
    // A missing MEMBER or MODE is reported against the line where the entry began.
    r.check_mandatory("connectionAPS", "ERROR: token '%s' not found in POOLTYPES block @ %d\n", r.start_line);
    // A false result from validata_APS is flagged as a duplicate APS member, but the record is
    // still filed.
    if (!validata_APS(&m))
        r.flag("ERROR: Duplicate APS block for same nodetype and domainname in connectiontype @%d\n", Line);
    aps_member_rec *rec = alloc_record<aps_member_rec>();
    *rec = m;
    append_record(prconnapsdatalist, rec);
    return 0;
}

}  // namespace

// The entry read_entry drives for an APS entry. It expects '=' and '(', loops connectionAPStokens,
// then hands the record to file_aps.
const entry_def aps_def{.keys = &connectionAPStokens,
                        .equal_msg = "ERROR: Invalid syntax '=' expected :%s @ %d\n",
                        .open_msg = kOpenMsg,
                        .check = file_aps};

// Read by extract_hsrp, not by read_entry: the statements after "# n ." and
// a member's keywords.
const entry_def hsrp_def{.keys = &hsrptokens};

// Reads `# n .` after HSRP, takes the group number and the next free member number, then
// uppercases the statement keyword. The row's after-step receives an hsrp_statement that points at
// the caller's data. It returns 1 on a failed step, and otherwise that step's result.
int extract_hsrp(FILE *fp, int connectionno, const char *connectionname, const address_assignment &a,
                 int *authenticated) {
    // The group's own end-of-file text, its token empty.
    block_reader r(fp, hsrptokens, "Unexpected end of file :  @%d\n");
    if (!r.expect("#", "ERROR: Keyword '#' expected: %s @%d\n")) return 1;
    r.read();
    int32_t group = 0;
    // The group must be a NUMBER token that parse_int32 accepts as a 32-bit value.
    if (r.kind != TOKEN_NUMBER || !parse_int32(r.tok, &group))
        return r.fail("ERROR: HSRP connection number expected :%s @%d\n", r.tok, Line);
    if (!r.expect(".", "ERROR : Attribute qualifier '.' expected :%s @%d\n")) return 1;
    // The members of a group are numbered 1, 2, 3 ...: the lowest number
    // no member of the group holds.
    int subsequence = free_member_number.get(connectionno, group);
    // Uppercased, so "member" finds the MEMBER row.
    r.read_upper();
    hsrp_statement s{subsequence, connectionno, connectionname, group, a, authenticated};
    const keyword_rule *statement = own_row(r);
    // own_row finds the row for the current token; a keyword outside hsrptokens gives null and
    // fails here.
    if (!statement) return r.fail("ERROR :Invalid attribute name for HSRP : %s @%d\n", r.tok, Line);
    return statement->after(r, *statement, &s);
}

// Seeds the record with the connection number; read_entry fills and files the rest through
// aps_def.
int extract_APS(FILE *fp, int connectionno) {
    aps_member_rec m{};
    m.connectionno = connectionno;
    return read_entry(fp, aps_def, &m, nullptr);
}
