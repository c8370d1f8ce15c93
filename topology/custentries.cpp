// The group entries of a CUSTOMER-TYPE block: where it connects to, its QoS
// policy lists and pool-class mappings, the customer's connections and the
// variables of its nodes, connections and HSRP groups.
#include <cstring>
#include <memory>

#include "lookup.h"
#include "records_customer.h"
#include "records_topology.h"
#include "registry.h"
#include "topology_blocks.h"

namespace {

lookup::tally_index<domain_node_rec, lookup::highest<&domain_node_rec::maxnode>, &domain_node_rec::domainname,
                    &domain_node_rec::nodetype>
    largest_maxnode(prdomainnodes);

const value_table NatTypes2[] = {"STATIC", "DYNAMIC", "PAT", "NONE", ""};

// Messages shared by several tables and readers below; each takes the printf arguments its
// placeholders name, with Line giving the current input line.
const char kFrameEqualMsg[] = "ERROR: Invalid syntax '=' expected @ %d\n";
const char kFrameOpenMsg[] = "ERROR: Invalid syntax '(' expected @ %d\n";
const char kPairEndMsg[] = "ERROR: ',' or ')' expected : %s @ %d\n";
const char kPairEqualMsg[] = "ERROR: Invalid syntax '=' expected :%s @ %d\n";
const char kHashMsg[] = "ERROR: Keyword '#' expected: %s @%d\n";
const char kNodeInstanceMsg[] = "ERROR: Node instance  number expected %s @%d\n";
const char kConnInstanceMsg[] = "ERROR: Connection instance  number expected %s @%d\n";
const char kNameFirstMsg[] = "Please specify the connection name before the variables. @ %d\n";
const char kBooleanMsg[] = "ERROR : Invalid value for BOOLEAN attribute . Valid values are TRUE/FALSE : %s @%d\n";

// Every text store in this file goes through here, so each one uses text_ref::set on a C string.
void keep(text_ref field, const char *value) { field.set(value); }

// ---- CONNECTIONTYPE ----

custconntype_group &conntype_of(void *rec) { return *static_cast<custconntype_group *>(rec); }

// A CONNECTTO or SCOPE value: an owner reference (its refusal is only
// flagged) of at most 80 characters.
int owner_reference(block_reader &r, bool needs_connection) {
    // validate_owner fills these from r.tok; only connlist[0] is read here, and a value below 1
    // means the owner named no connection.
    char domainname[kName], nodetype[kName];
    int connlist[kConnListSize];
    // A refused owner is only flagged, so reading goes on and the connection and length checks
    // below still run.
    if (!validate_owner(r.tok, domainname, nodetype, connlist)) flag_pending(r);
    // Only CONNECTTO passes needs_connection, so a SCOPE may stop at a domain or node type.
    if (needs_connection && connlist[0] < 1)
        return r.fail("ERROR: Connection name is required for CONNECTTO in CONNECTIONTYPE: '%s' @ %d\n", r.tok, Line);
    if (std::strlen(r.tok) > 80) return r.fail(kTooLongMsg, r.tok, Line);
    return 0;
}

// Stores connectto only when owner_reference accepts the value; on failure the field keeps
// whatever it held.
int take_connectto(block_reader &r, const keyword_rule &, void *rec) {
    if (owner_reference(r, true)) return 1;
    keep(conntype_of(rec).connectto, r.tok);
    return 0;
}

// Fills the first empty of the three scope slots; for example, with SCOPE given twice the third
// value lands in scope[2], and a fourth fails here.
int take_scope(block_reader &r, const keyword_rule &, void *rec) {
    custconntype_group &g = conntype_of(rec);
    int free_scope = 0;
    while (free_scope < 3 && g.scope[free_scope][0]) ++free_scope;
    if (free_scope == 3) return r.fail("ERROR: Maximum of three scopes can be given: @ %d\n", Line);
    // The slot is found before the owner is checked, so a fourth SCOPE is refused without its
    // value being validated.
    if (owner_reference(r, false)) return 1;
    keep(g.scope[free_scope], r.tok);
    return 0;
}

int take_directlyconnected(block_reader &r, const keyword_rule &, void *rec) {
    // A value outside Boolean is only flagged; only the exact text TRUE sets directconnect, and
    // any other value leaves it unchanged.
    if (!validate_var(Boolean, r.tok)) r.flag(kBooleanMsg, r.tok, Line);
    if (std::strcmp(r.tok, "TRUE") == 0) conntype_of(rec).directconnect = 1;
    return 0;
}

// SCOPE is the only repeatable keyword; a repeated CONNECTTO or DIRECTLYCONNECTED fails through
// dup_err, and length_rule::own leaves the 80-character limit to each row's own step.
constinit keyword_table_of customerconntypetokens{
    {
        {.name = "CONNECTTO", .maxlen = 80, .kind = value_kind::quoted, .length = length_rule::own,
         .kind_msg = "ERROR: Specify connecto value within quotes: %s @ %d\n", .after = take_connectto,
         .checks = "an owner `DOMAIN.TYPE.CONN.CONNECTIONTYPE` that names a connection"},
        {.name = "SCOPE", .maxlen = 80, .kind = value_kind::quoted, .length = length_rule::own,
         .kind_msg = "ERROR: Specify Scope within quotes: %s @ %d\n", .repeatable = true, .after = take_scope,
         .checks = "an owner such as `DOMAIN`; at most three"},
        {.name = "DIRECTLYCONNECTED", .maxlen = 10, .length = length_rule::own, .upper = true,
         .stored = stored_form::flag, .after = take_directlyconnected, .values = Boolean},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute name : %s @ %d\n",
     .dup_msg = "ERROR: Duplicate token : '%s' @ %d\n",
     .dup_err = on_error::fail,
     .equal_msg = kFrameEqualMsg,
     .equal_token = false,
     .separator_msg = kPairEndMsg}};

// Its keywords are all optional: the check reports nothing unless they change.
int conntype_checks(block_reader &r, void *, void *) {
    // Its result is dropped, so conntype_checks returns 0 and the entry is kept whatever
    // check_mandatory finds.
    r.check_mandatory("cusomerconnect",
                      "ERROR: token '%s' is missing for CONNECTIONTYPE in CUSTOMER-TYPE  block : @ %d\n",
                      r.start_line);
    return 0;
}

// ---- QOSPOLICYLIST ----

int list_after_name(block_reader &r, const keyword_rule &, void *) {
    // Runs before LIST is read, so a LIST that comes ahead of NAME in the same entry is refused.
    if (!r.keys->found("NAME"))
        return r.fail("ERROR: Give NAME before defining LIST in QOSPOLICYLIST for customer block @%d\n", Line);
    // Only a quoted token is split into policy names; any other token kind fails here.
    if (r.kind != TOKEN_QUOTED) return r.fail("ERROR: LIST in QOSPOLICYLIST should be in quoted strings @%d\n", Line);
    return 0;
}

// The names are held to 100 characters when they are stored, not by the
// splitter.
constinit keyword_table_of customerqoslisttokens{
    {
        {.name = "NAME", .mandatory = 1, .maxlen = 100,
         .toolong_msg = "ERROR: Token size exceeds maximum size: '%s' @ %d\n", .toolong_err = on_error::fail,
         .field = NDL_TEXT(custqoslist_group, name)},
        {.name = "LIST", .type = TOKEN_GROUP, .mandatory = 1, .maxlen = 100, .kind = value_kind::list,
         .field = NDL_ROWS(custqoslist_group, policies, count), .before = list_after_name,
         .checks = "after NAME"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute %s @%d in CUSTOMERTYPES\n",
     .dup_msg = "ERROR: Duplicate token: '%s' @ %d\n",
     .equal_msg = kPairEqualMsg,
     .separator_msg = kPairEndMsg}};

// Turns check_mandatory's true into 0 (entry kept) and its false into 1, so an entry missing NAME
// or LIST is refused.
int qoslist_checks(block_reader &r, void *, void *) {
    return r.check_mandatory("customerqospolicy",
                             "ERROR: token '%s' is missing for QOSPOLICYLIST in CUSTOMER-TYPE  block : @ %d\n",
                             r.start_line)
               ? 0
               : 1;
}

// ---- POOLCLASSMAP ----

int take_hosttype(block_reader &r, const keyword_rule &, void *) {
    // An unknown host type is only flagged; the value is still stored.
    if (!validate_hosttype(r.tok)) r.flag("Invalid hosttype: %s  @%d\n", r.tok, Line);
    return 0;
}

int take_nattype(block_reader &r, const keyword_rule &, void *) {
    // A value outside NatTypes2 is only flagged and still kept, so reading goes on.
    if (!validate_var(NatTypes2, r.tok))
        r.flag("ERROR : Invalid value for NAT type, ('STATIC','DYNAMIC', or 'PAT' is expected) : %s @%d\n", r.tok,
               Line);
    return 0;
}

int take_class(block_reader &r, const keyword_rule &, void *) {
    // Unlike the host and NAT types, an unknown pool class fails the entry.
    if (!validate_poolclass(r.tok)) return r.fail("Invalid poolclass: %s  @%d\n", r.tok, Line);
    return 0;
}

int take_enrollall(block_reader &r, const keyword_rule &, void *rec) {
    // Only the exact text TRUE sets enrollforall; any other value leaves it as it was.
    if (std::strcmp(r.tok, "TRUE") == 0) static_cast<pool_class_mapping_rec *>(rec)->enrollforall = 1;
    return 0;
}

// Role and host types have no longest value of their own: their 30-character
// fields hold them to that.
constexpr keyword_rule mapping_text(const char *name, int maxlen, field_ref field, attr_check after,
                                    const char *checks = nullptr, const value_table *values = nullptr) {
    // A maxlen of 0 switches to length_rule::field, so the record field's size is the limit;
    // otherwise the table's maxlen is. Every row built here is mandatory, upper-cased, and fails
    // when too long.
    return keyword_rule{.name = name, .mandatory = 1, .maxlen = maxlen,
                        .length = maxlen ? length_rule::table : length_rule::field,
                        .toolong_err = on_error::fail, .field = field, .upper = true, .after = after,
                        .checks = checks, .values = values};
}

constinit keyword_table_of poolclassmaptokens{
    {
        mapping_text("ROLETYPE", 0, NDL_TEXT(pool_class_mapping_rec, roletype), nullptr),
        mapping_text("HOSTTYPE", 0, NDL_TEXT(pool_class_mapping_rec, hosttype), take_hosttype,
                     "a host type of a SERVICE-TYPE"),
        mapping_text("NATTYPE", 30, NDL_TEXT(pool_class_mapping_rec, nattype), take_nattype, nullptr, NatTypes2),
        mapping_text("CLASS", 30, NDL_TEXT(pool_class_mapping_rec, poolclass), take_class,
                     "a class of the POOL-CLASS block, by its DISPLAYNAME when it has one; read upper-cased, "
                     "so a class whose name has a lower-case letter cannot be given"),
        {.name = "ENROLLALL", .maxlen = 30, .length = length_rule::own, .upper = true, .stored = stored_form::flag,
         .after = take_enrollall,
         .checks = "`TRUE` enrols every customer; any other word (`True` too) does not"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute: %s in poolclassmap @ %d\n",
     .dup_msg = "ERROR: Duplicate token: '%s' @ %d\n",
     .equal_msg = kFrameEqualMsg,
     .equal_token = false,
     .separator_msg = kPairEndMsg}};

// Seeds each mapping before its keywords are read: conntypename comes from the owning
// customer_block's type rather than from the entry, and nattype starts as ALL.
void poolclassmap_defaults(void *entry, void *owner) {
    auto *rec = static_cast<pool_class_mapping_rec *>(entry);
    keep(rec->conntypename, static_cast<customer_block *>(owner)->type->conntypename);
    rec->nattype = "ALL";
}

int poolclassmap_checks(block_reader &r, void *entry, void *) {
    auto *rec = static_cast<pool_class_mapping_rec *>(entry);
    // A missing keyword is reported at the current Line rather than r.start_line, and its result
    // does not stop the entry.
    r.check_mandatory("poolclassmap", "ERROR: token '%s' is missing in POOLCLASSMAP  block : @ %d\n", Line);
    // validate_poolclassmap judges the whole combination, including enrollforall, so a duplicate
    // or invalid mapping is flagged and reading still goes on.
    if (!validate_poolclassmap(rec->conntypename, rec->roletype, rec->hosttype, rec->nattype, rec->enrollforall))
        r.flag("ERROR: duplicate/invalid poolclassmap entry for hosttype '%s', and nattype '%s' : @ %d\n",
               rec->hosttype.c_str(), rec->nattype.c_str(), Line);
    return 0;
}

// ---- CONNECTION ----

// The domain and node type a connection entry is checked against.
struct entry_scope {
    const char *domainname;
    const char *nodetype;
};

// In connect-to mode, the block's connect-to domain and node type; otherwise, the customer type's
// domain and the block's node type, which is empty when the block has no node.
entry_scope scope_of(const customer_block &b, int mode) {
    if (mode == kConnectToMode) return {b.connectdomain, b.connectnode};
    return {b.type->domainname, b.node ? b.node->nodetype : ""};
}

// Keeps the record and its scope behind one pointer, so the REMOTENODEFILTER step can reach both
// from the entry pointer it receives.
struct interface_group {
    cust_conn_interface_rec rec;
    entry_scope scope;
};

int take_remotenodefilter(block_reader &r, const keyword_rule &, void *entry) {
    interface_group &g = *static_cast<interface_group *>(entry);
    // Hands the raw stream to extract_custconnfilters, which reads the whole parenthesised filter
    // itself against this entry's node reference and scope; its result is the step's result.
    return extract_custconnfilters(r.fp, g.rec.nodeinstance, g.rec.instanceno, g.rec.servicetype,
                                   g.rec.conntypename, g.rec.connectionname, g.scope.domainname, g.scope.nodetype);
}

constexpr keyword_rule interface_text(const char *name, int mandatory, int maxlen, field_ref field,
                                      bool upper = false, const char *checks = nullptr) {
    // Like mapping_text: a maxlen of 0 falls back to the field's size. Here mandatory and
    // upper-casing are chosen by each row.
    return keyword_rule{.name = name, .mandatory = mandatory, .maxlen = maxlen,
                        .length = maxlen ? length_rule::table : length_rule::field,
                        .toolong_msg = "ERROR: Token length exceeds maximum limit: '%s' @ %d\n",
                        .toolong_err = on_error::fail, .field = field, .upper = upper, .checks = checks};
}

// What validate_nodeconnections holds the three to.
constexpr char kInterfacePair[] =
    "with ENCAPSULATION, the TYPE and ENCAPSULATION of one of the INTERFACETYPES of the connection type NAME "
    "names (a connection type without INTERFACETYPES takes none)";

// Also the keywords of the variable entries, which read their pairs
// themselves.
constinit keyword_table_of customerinterfacetokens{
    {
        interface_text("NAME", 1, 30, NDL_TEXT(interface_group, rec.connectionname), false,
                       "a CONNECTIONTYPE of the topology; the node type a member of it"),
        interface_text("INTERFACETYPE", 1, 30, NDL_TEXT(interface_group, rec.interfacetype), true, kInterfacePair),
        interface_text("ENCAPSULATION", 1, 0, NDL_TEXT(interface_group, rec.encapsulationtype), true,
                       "as INTERFACETYPE"),
        interface_text("REMOTEDOMAINID", 0, 30, NDL_TEXT(interface_group, rec.remotedomain)),
        interface_text("REMOTENODEID", 0, 30, NDL_TEXT(interface_group, rec.remotenodetype)),
        refused_row("SPEED", TOKEN_ATTRIBUTE, 30),
        {.name = "REMOTENODEFILTER", .type = TOKEN_GROUP, .kind = value_kind::none, .after = take_remotenodefilter,
         .checks = "`REMOTENODEFILTER = ( VARIABLE = SAME , ... )`: variables of the node type, each SAME or "
                   "DIFFERENT, in any case, stored in upper case"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
        token_row("#", TOKEN_HASH),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR: Invalid attribute name : %s @ %d\n",
     .dup_msg = "ERROR: Duplicate token: '%s' @ %d",
     .dup_err = on_error::fail,
     .equal_msg = kPairEqualMsg,
     .separator_msg = kPairEndMsg}};

}  // namespace

// Sets only the keys and the frame messages; extract_custnodeinterfaces supplies the
// interface_group itself and does its checks after read_entry returns.
const entry_def interface_entry{.keys = &customerinterfacetokens,
                                .equal_msg = kFrameEqualMsg,
                                .equal_token = false,
                                .open_msg = kFrameOpenMsg,
                                .open_token = false};

namespace {

// "# number" into *value, else `number_msg`.
int read_instance(block_reader &r, const char *number_msg, int32_t *value) {
    // Reads "# number"; for example, "# 3" stores 3. A non-number, or a number parse_int32
    // refuses, fails with number_msg.
    if (!r.expect("#", kHashMsg)) return 1;
    r.read();
    if (r.kind != TOKEN_NUMBER || !parse_int32(r.tok, value)) return r.fail(number_msg, r.tok, Line);
    return 0;
}

// Where an entry of the connection groups belongs: its node reference in
// node mode (node instance 0 in connect-to mode), then its connection
// instance. The node type is what the records keep: a single blank when
// there is none.
struct connection_ref {
    char nodetype[kText];
    int32_t nodeinstance;
    int32_t instanceno;
};

// The reference is zeroed first, so connect-to mode keeps node instance 0. For example, node mode
// "# PE # 2 # 1" gives PE, node instance 2, instance 1, while connect-to mode "# 1" gives a blank
// type, node instance 0, instance 1.
int read_connection_ref(block_reader &r, const customer_block &b, int mode, const char *node_msg,
                        connection_ref *ref) {
    *ref = connection_ref{};
    if (mode == kNodeMode) {
        custnode_ref node{};
        if (read_custnode_ref(r, b, node_msg, &node)) return 1;
        keep(ref->nodetype, node.nodetype);
        ref->nodeinstance = node.nodeinstance;
    }
    // Connect-to mode, and a node-mode number-only reference on a block without a node, both reach
    // here with an empty type and get the single blank.
    if (!ref->nodetype[0]) std::strcpy(ref->nodetype, " ");
    return read_instance(r, kConnInstanceMsg, &ref->instanceno);
}

// What the entry is checked against: the node type it names, or in
// connect-to mode (its node type blank) the connect-to's.
entry_scope checked_scope(const customer_block &b, int mode, const connection_ref &ref) {
    entry_scope s = scope_of(b, mode);
    // The blank marks connect-to mode, where the scope's own node type stays; any named type
    // replaces it.
    if (std::strcmp(ref.nodetype, " ") != 0) s.nodetype = ref.nodetype;
    return s;
}

// ---- the variable entries ----

// "= ( KEY = value , ... )": each key (upper-cased) goes to `pair` with the
// value in r.tok. 0 at ")", 1 stop.
template <class Pair>
int read_pairs(block_reader &r, Pair pair) {
    // The frame tokens are expected without echoing the token in the message; an empty "( )"
    // returns 0 at once with no pair read.
    if (!r.expect("=", kFrameEqualMsg, false)) return 1;
    if (!r.expect("(", kFrameOpenMsg, false)) return 1;
    for (;;) {
        r.read_upper();
        if (r.kind == TOKEN_RPAREN) return 0;
        char key[kTokenSize];
        // The key is copied because the following reads overwrite r.tok.
        std::memcpy(key, r.tok, sizeof key);
        if (!r.expect("=", kPairEqualMsg)) return 1;
        r.read();
        if (pair(key)) return 1;
        r.read();
        // After each value, ")" ends the list and "," continues it; for example, "( NAME = a ,
        // BANDWIDTH = \"x\" )" makes two calls to pair.
        if (r.kind == TOKEN_RPAREN) return 0;
        if (!r.is(",")) return r.fail(kPairEndMsg, r.tok, Line);
    }
}

// NAME = connection: at most 30 characters, and a connection of the node
// type at that instance; its number in *connectionno.
int take_connection_name(block_reader &r, const entry_scope &s, const connection_ref &ref, char (&name)[kText],
                         int *connectionno) {
    // The 30-character limit is checked before storing, so a too-long name leaves the previous
    // name in place.
    if (std::strlen(r.tok) > 30) return r.fail(kTooLongMsg, r.tok, Line);
    keep(name, r.tok);
    // The connection must exist for the node type at this node and connection instance; its
    // number, written to connectionno, is what take_connection_variable later checks keys against.
    if (!validate_nodeconninst(s.domainname, s.nodetype, name, ref.nodeinstance, ref.instanceno,
                               connectionno))
        return fail_pending(r);
    return 0;
}

// The entries of a quoted list that lie in a system list.
struct listed_values {
    static constexpr int kCapacity = 100;
    // Room for 100 list entries, handed to extractlist as its capacity.
    std::unique_ptr<value_table[]> rows{new value_table[kCapacity]};
    int count = 0;
};

// A quoted list whose every entry is in the system list `listname`.
int read_systemlist_values(block_reader &r, const char *listname, const char *quoted_msg, bool quoted_token,
                           const char *missing_msg, listed_values &values) {
    // quoted_token decides whether quoted_msg receives the token as well as Line.
    if (r.kind != TOKEN_QUOTED) return r.report(on_error::fail, quoted_msg, quoted_token);
    if (extractlist(r.tok, values.rows.get(), listed_values::kCapacity, &values.count)) return fail_pending(r);
    int index = 0;
    if (!validate_systemlistentries(listname, values.rows.get(), values.count, &index))
        return r.fail(missing_msg, index < 0 ? listname : values.rows[index], Line);
    return 0;
}

template <class Rec>
Rec *new_connection_record(const customer_block &b, const connection_ref &ref, const char *connectionname) {
    // Fills the columns shared by connection and HSRP records: the global networkid, the customer
    // type's service and connection type, and the reference's node and instances.
    Rec *rec = alloc_record<Rec>();
    rec->networkid = networkid;
    keep(rec->servicetype, b.type->servicetype);
    keep(rec->conntypename, b.type->conntypename);
    keep(rec->nodetype, ref.nodetype);
    rec->nodeinstance = ref.nodeinstance;
    keep(rec->connectionname, connectionname);
    rec->instanceno = ref.instanceno;
    return rec;
}

template <class Rec>
void file_connection_value(record_list<Rec> &list, const customer_block &b, const connection_ref &ref,
                           const char *connectionname, int32_t sequenceno, const char *variable,
                           const char *value) {
    Rec *rec = new_connection_record<Rec>(b, ref, connectionname);
    // Only record types with a sequenceno get the value; HSRP entries pass their standby group
    // here, and connection variables pass 0.
    if constexpr (requires { rec->sequenceno; }) rec->sequenceno = sequenceno;
    keep(rec->variablename, variable);
    keep(rec->variablevalue, value);
    append_record(list, rec);
}

}  // namespace

// Pairs the CONNECTIONTYPE table with its group type and its always-accepting check.
const entry_def custconntype_entry{.keys = &customerconntypetokens,
                                   .equal_msg = kFrameEqualMsg,
                                   .equal_token = false,
                                   .open_msg = kFrameOpenMsg,
                                   .open_token = false,
                                   .size = sizeof(custconntype_group),
                                   .check = conntype_checks};

// The QOSPOLICYLIST entry: its group is custqoslist_group, whose names and policies
// store_qospolicylist later files.
const entry_def custqoslist_entry{.keys = &customerqoslisttokens,
                                  .equal_msg = kFrameEqualMsg,
                                  .equal_token = false,
                                  .open_msg = kFrameOpenMsg,
                                  .open_token = false,
                                  .size = sizeof(custqoslist_group),
                                  .check = qoslist_checks};

// The only entry of the three with an init step, which seeds conntypename and nattype before
// reading.
const entry_def poolclassmap_entry{.keys = &poolclassmaptokens,
                                   .equal_msg = kFrameEqualMsg,
                                   .equal_token = false,
                                   .open_msg = kFrameOpenMsg,
                                   .open_token = false,
                                   .size = sizeof(pool_class_mapping_rec),
                                   .init = poolclassmap_defaults,
                                   .check = poolclassmap_checks};

// Stores one record per policy; for example, NAME Q1 with LIST "a,b" files (Q1,a) and (Q1,b). An
// empty list stores nothing, and a repeated list name is flagged but still stored.
int store_qospolicylist(block_reader &r, tail_list<cust_conn_qos_policy_rec> &list,
                        std::unordered_set<std::string> &names, const char *listname, const value_table *policies,
                        int count) {
    if (count < 1) return 0;
    if (names.count(listname)) flag_error(1, "", "ERROR: Duplicate policy list @ %d \n", Line);
    // The longest value of QOSPOLICYLIST holds every name of the list.
    if (std::strlen(listname) > 100) return r.fail(kTooLongMsg, listname, Line);
    for (int i = 0; i < count; ++i)
        if (std::strlen(policies[i]) > 100) return r.fail(kTooLongMsg, policies[i], Line);
    for (int i = 0; i < count; ++i) {
        auto *rec = alloc_record<cust_conn_qos_policy_rec>();
        keep(rec->qospolicylistname, listname);
        keep(rec->policyname, policies[i]);
        append_record(list, rec);
        // Records the name so that a later list with the same name is flagged as a duplicate.
        names.insert(rec->qospolicylistname.c_str());
    }
    return 0;
}

// Accepts "# n" only when the block has at most one node type, taking the block's own node;
// otherwise "# TYPE # n", where the type must be a node of the customer's service and connection
// type.
int read_custnode_ref(block_reader &r, const customer_block &b, const char *instance_msg, custnode_ref *ref) {
    if (!r.expect("#", kHashMsg)) return 1;
    r.read();
    if (r.kind == TOKEN_NUMBER) {
        if (b.nodetypes > 1)
            return r.fail(
                "ERROR: Invalid token, Node type expected for customer with more than one nodetype:   '%s'  @ %d\n",
                r.tok, Line);
        ref->node = b.node;
        // When the block has no node, the type is empty and node stays null.
        ref->nodetype = b.node ? b.node->nodetype : "";
    } else {
        cust_conn_node_rec *node = nullptr;
        if (!validate_customernode(b.type->servicetype, b.type->conntypename, r.tok, &node))
            return r.fail("ERROR: Invalid token,  either nodeinstance number or nodetype expected:    %s @ %d\n",
                          r.tok, Line);
        ref->node = node;
        ref->nodetype = node->nodetype;
        if (!r.expect("#", kHashMsg)) return 1;
        r.read();
    }
    // Both forms end on the instance number; a non-number, or a number parse_int32 refuses, fails
    // with the caller's message.
    if (r.kind != TOKEN_NUMBER || !parse_int32(r.tok, &ref->nodeinstance)) return r.fail(instance_msg, r.tok, Line);
    return 0;
}

int extract_custnodeinterfaces(FILE *fp, const customer_block &b, int mode) {
    block_reader r(fp, *interface_entry.keys);
    connection_ref ref;
    if (read_connection_ref(r, b, mode, kNodeInstanceMsg, &ref)) return 1;
    // The group lives only for this call; the record is copied out at the end, so nothing still
    // points into it once it is freed.
    auto g = std::make_unique<interface_group>();
    g->scope = checked_scope(b, mode, ref);
    cust_conn_interface_rec &rec = g->rec;
    keep(rec.servicetype, b.type->servicetype);
    keep(rec.conntypename, b.type->conntypename);
    keep(rec.nodetype, ref.nodetype);
    rec.nodeinstance = ref.nodeinstance;
    rec.instanceno = ref.instanceno;
    // Reads the keywords into g->rec; the entry pointer is the whole group, so REMOTENODEFILTER
    // also sees the scope.
    if (read_entry(fp, interface_entry, g.get(), nullptr)) return 1;
    // NAME, INTERFACETYPE and ENCAPSULATION are not required as such: the
    // connection check below refuses an entry without them.
    const char *nodetype = g->scope.nodetype;
    // Checks against the scope's node type, which in connect-to mode is the connect-to's node
    // type, not the blank stored in the record.
    if (!validate_nodeconnections(g->scope.domainname, nodetype, rec.nodeinstance, rec.instanceno,
                                  rec.encapsulationtype, rec.interfacetype, rec.connectionname))
        r.flag("ERROR: Invalid interfacename/encapsulation/maxconn/maxnode  type for node : %s @ %d \n", nodetype,
               r.start_line);
    // A nonzero result means a matching interface is already filed; the entry is flagged but still
    // stored.
    if (validate_customerinterfaces(rec.servicetype, rec.conntypename, rec.nodetype, rec.interfacetype,
                                    rec.encapsulationtype, rec.connectionname, rec.nodeinstance, rec.instanceno))
        r.flag("ERROR: Duplicate values for interfacetype/connectionname/encap type/instance no : %s @ %d \n",
               rec.connectionname.c_str(), r.start_line);
    // The copy into a freshly allocated record is what prcustconninterfaces keeps.
    cust_conn_interface_rec *filed = alloc_record<cust_conn_interface_rec>();
    *filed = rec;
    append_record(prcustconninterfaces, filed);
    return 0;
}

namespace {

// ---- CONNECTION-VARIABLE and HSRP-VARIABLE: NAME first, then the other
// pairs, each key's own step ----

struct pair_ctx {
    // The block and reference are held by reference and must outlive the pair reading; both
    // readers keep them on their own stack.
    const customer_block &b;
    const connection_ref &ref;
    // The scope the NAME and TRACKINTERFACE checks use.
    entry_scope s;
    int32_t group = 0;  // HSRP-VARIABLE: the standby group
    // Stays empty until NAME is accepted, and take_pair refuses every other key until then.
    char name[kText] = "";
    // Set by NAME through validate_nodeconninst; take_connection_variable checks keys against it.
    int connectionno = 0;
};

pair_ctx &pair_of(void *rec) { return *static_cast<pair_ctx *>(rec); }

// Also runs for a repeated NAME, which replaces both name and connectionno.
int take_pair_name(block_reader &r, const keyword_rule &, void *rec) {
    pair_ctx &c = pair_of(rec);
    return take_connection_name(r, c.s, c.ref, c.name, &c.connectionno);
}

// A key whose value is a quoted list of the system list of its name: each
// entry filed as a value of the key. The messages are the key's own.
struct listed_pair {
    const char *quoted_msg;  // (Line), or (token, Line) with quoted_token
    bool quoted_token;
    const char *missing_msg;  // (entry, Line)
};
// Indexed by the row's tag: 0 for BANDWIDTH and 1 for HSRPPRIORITY, matching the listed_row calls
// below.
constexpr listed_pair kListedPairs[] = {
    {"ERROR: BANDWIDTH List should be given in quoted strings @%d\n", false,
     "One of entry in BANDWIDTH list is not present in Systemlist definitions: '%s'  @%d\n"},
    {"ERROR : String expected for HSRPPRIORITY list: %s @ %d\n", true,
     "One of the entries in HSRP PRIORITY list is not present in Systemlist definition: '%s' @%d\n"},
};

// List picks the destination records. Each entry becomes its own record named after the key; for
// example, BANDWIDTH = "10M,20M" files two prcustconnvars records.
template <auto &List>
int take_listed(block_reader &r, const keyword_rule &rule, void *rec) {
    pair_ctx &c = pair_of(rec);
    const listed_pair &p = kListedPairs[rule.tag];
    listed_values values;
    if (read_systemlist_values(r, rule.name, p.quoted_msg, p.quoted_token, p.missing_msg, values)) return 1;
    for (int i = 0; i < values.count; ++i)
        file_connection_value(List, c.b, c.ref, c.name, c.group, rule.name, values.rows[i]);
    return 0;
}

constexpr keyword_rule listed_row(const char *name, int tag, attr_check step, const char *checks) {
    // Builds a TOKEN_WORD row carrying its checks text, its kListedPairs index in tag, and its
    // step.
    keyword_rule k = with_checks(token_row(name, TOKEN_WORD), checks);
    k.tag = tag;
    return read_by(k, step);
}

int take_trackinterface(block_reader &r, const keyword_rule &rule, void *rec) {
    pair_ctx &c = pair_of(rec);
    int type = 0;
    // The value must be a command variable of the scope's node type; on refusal nothing is filed.
    if (!validate_commandvar(c.s.domainname, c.s.nodetype, "", "", "", r.tok, &type)) return fail_pending(r);
    file_connection_value(prcusthsrpvars, c.b, c.ref, c.name, c.group, rule.name, r.tok);
    return 0;
}

int take_trackpriority(block_reader &r, const keyword_rule &rule, void *rec) {
    pair_ctx &c = pair_of(rec);
    // Only a numeric token kind is accepted, and it is filed as its text.
    if (r.kind != TOKEN_NUMBER) return r.fail(" TRACKPRIORITY value has to be numeric. @%d\n", Line);
    file_connection_value(prcusthsrpvars, c.b, c.ref, c.name, c.group, rule.name, r.tok);
    return 0;
}

// Shared by both pair tables; take_pair recognises it by its step, take_pair_name, rather than by
// its name.
constexpr keyword_rule kPairNameRow =
    read_by(with_checks(token_row("NAME", TOKEN_ATTRIBUTE, 30),
                        "first: a connection of the node type at that instance"),
            take_pair_name);

// Looked up by name only: the reader keeps customerinterfacetokens.
constinit keyword_table_of connvarpairs{
    {kPairNameRow,
     listed_row("BANDWIDTH", 0, take_listed<prcustconnvars>, "a quoted list of the system list BANDWIDTH")},
    {.style = loop_style::separated}};

// Its keys beyond NAME are all the HSRP entry takes, since extract_custhsrpvariables passes no
// handler for other keys.
constinit keyword_table_of hsrpvarpairs{
    {kPairNameRow,
     listed_row("HSRPPRIORITY", 1, take_listed<prcusthsrpvars>, "a quoted list of the system list HSRPPRIORITY"),
     read_by(with_checks(token_row("TRACKINTERFACE", TOKEN_WORD), "an interface variable of the node type"),
             take_trackinterface),
     read_by(with_checks(token_row("TRACKPRIORITY", TOKEN_WORD), "a number"), take_trackpriority)},
    {.style = loop_style::separated}};

// The pair of `key`: NAME first; a key without a row of `pairs` goes to
// `other` (null: it is refused).
int take_pair(block_reader &r, const keyword_table &pairs, const char *key, pair_ctx &c,
              int (*other)(block_reader &r, const char *key, pair_ctx &c)) {
    const keyword_rule *row = pairs.row(key);
    // NAME is handled before the name-first check, so it is the only key accepted while name is
    // empty.
    if (row && row->after == take_pair_name) return row->after(r, *row, &c);
    if (!c.name[0]) return r.fail(kNameFirstMsg, Line);
    if (row) return row->after(r, *row, &c);
    // A key with no row is passed to the caller's handler: connection-type variables for
    // CONNECTION-VARIABLE, and none for HSRP-VARIABLE.
    if (other) return other(r, key, c);
    return r.fail("Invalid variable specified. %s @ %d\n", key, Line);
}

// A variable of the connection type.
int take_connection_variable(block_reader &r, const char *key, pair_ctx &c) {
    int type = 0;
    // Checks the key against the connection NAME selected through its number; the value is stored
    // as read, with no length check here.
    if (!validate_domainconnvars(c.connectionno, key, &type))
        return r.fail("Invalid variable '%s' for the connection %s : %d \n", key, c.name, Line);
    // Connection variables carry no group, so 0 is passed as the sequence number.
    file_connection_value(prcustconnvars, c.b, c.ref, c.name, 0, key, r.tok);
    return 0;
}

}  // namespace

// Only keys is set; the pair tables are read through extract_pairs, not by read_entry's frame.
const entry_def connvar_entry{.keys = &connvarpairs};
const entry_def hsrpvar_entry{.keys = &hsrpvarpairs};

namespace {

int extract_pairs(block_reader &r, const keyword_table &pairs, pair_ctx &c,
                  int (*other)(block_reader &r, const char *key, pair_ctx &c)) {
    // Each key is sent through take_pair with the same context, so NAME state carries across the
    // pairs of one entry.
    return read_pairs(r, [&](const char *key) { return take_pair(r, pairs, key, c, other); });
}

}  // namespace

// Reads the connection reference in the given mode, then the pairs; a key that is neither NAME nor
// BANDWIDTH must be a variable of the named connection.
int extract_custconnvariables(FILE *fp, const customer_block &b, int mode) {
    block_reader r(fp, customerinterfacetokens);
    connection_ref ref;
    if (read_connection_ref(r, b, mode, kNodeInstanceMsg, &ref)) return 1;
    pair_ctx c{b, ref, checked_scope(b, mode, ref)};
    return extract_pairs(r, connvarpairs, c, take_connection_variable);
}

int extract_custhsrpvariables(FILE *fp, const customer_block &b) {
    block_reader r(fp, customerinterfacetokens);
    connection_ref ref;
    // HSRP groups are always read in node mode, so a node reference comes first.
    if (read_connection_ref(r, b, kNodeMode, kNodeInstanceMsg, &ref)) return 1;
    int32_t group = 0;
    // The standby group follows the connection instance; for example, "# PE # 1 # 2 # 10" gives
    // node instance 1, instance 2 and group 10.
    if (read_instance(r, "ERROR: HSRP group  number expected %s @%d\n", &group)) return 1;
    pair_ctx c{b, ref, checked_scope(b, kNodeMode, ref), group};
    return extract_pairs(r, hsrpvarpairs, c, nullptr);
}

// Node variables take only a node reference, with no connection instance and no NAME, and each
// pair becomes one prcustnodevars record.
int extract_custnodevariables(FILE *fp, const customer_block &b) {
    block_reader r(fp, customerinterfacetokens);
    custnode_ref ref{};
    if (read_custnode_ref(r, b, "ERROR: Node instance  number expected :   %s @ %d\n", &ref)) return 1;
    entry_scope s = scope_of(b, kNodeMode);
    // The instance may not exceed the highest maxnode known for this domain and node type.
    if (ref.nodeinstance > largest_maxnode.get(s.domainname, ref.nodetype)) return r.fail("Invalid node instance value.  %s @ %d\n", r.tok, Line);
    return read_pairs(r, [&](const char *key) {
        int type = 0;
        // Each key must be a node variable of the referenced type in the block's domain.
        if (!validate_domainnodevar(s.domainname, ref.nodetype, key, &type))
            return r.fail("Invalid node variable specified. %s @ %d\n", key, Line);
        // The value is held to 100 characters, and a failure stops the remaining pairs.
        if (std::strlen(r.tok) > 100) return r.fail(kTooLongMsg, r.tok, Line);
        cust_node_var_rec *rec = alloc_record<cust_node_var_rec>();
        rec->networkid = networkid;
        keep(rec->servicetype, b.type->servicetype);
        keep(rec->conntypename, b.type->conntypename);
        keep(rec->nodetype, ref.nodetype);
        rec->nodeinstance = ref.nodeinstance;
        keep(rec->variablename, key);
        keep(rec->variablevalue, r.tok);
        append_record(prcustnodevars, rec);
        return 0;
    });
}
