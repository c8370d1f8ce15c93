// The CONNECTIONTYPE block: one type of connection between node types, how
// its link addresses are assigned, its members, interface types, filters,
// HSRP and APS groups and its variables. An IPADDRESS group opens an address
// assignment; SELECTIONMETHOD, DEPENDENCY and INSTANCEID add to the open one.
#include <cstring>
#include <memory>

#include "records_topology.h"
#include "registry.h"
#include "topology_blocks.h"

namespace {

// TYPE values; take_type only flags a value outside them.
const value_table NetworkTypes[] = {"POINT-TO-POINT", "BROADCAST", "NETWORK-REMOTE", "NETWORK-ENDPOINT", "NBMA", ""};
// ROUTEDPROTOCOLS values; take_routedprotocols turns them into 0, 1 or 2.
const value_table RoutedProtocols[] = {"IP", "IPX", "BOTH", ""};

const char kLimitMsg[] = "ERROR: Token size exceed maximum limit : '%s' @ %d\n";
// Takes the address type, the connection type's name and a line number, in that order.
const char kHostPoolMsg[] =
    "ERROR: SELECTIONMETHOD should be defined for addresstype '%s' in connection block '%s' : @ %d\n";

// What MAXCONNECTIONS and VALIDATION are when left out.
#define MAXCONNECTIONS_UNSET 99999
// Also copied into the assignment at the start of parse_connectiontypes, so a block without
// VALIDATION files NETWORK-UNIQUE.
constexpr char kValidationUnset[] = "NETWORK-UNIQUE";

// One per CONNECTIONTYPE block, created on the heap by parse_connectiontypes and passed as the rec
// of every step.
struct conntype_ctx {
    conntype_ctx() {}  // provided, so that the assignment's rows are not zeroed
    int connectionno = 0;
    char name[kText] = "";
    char type[kText] = "";
    char scope[kText] = "";
    // Replaced only by take_maxconn when MAXCONNECTIONS is given.
    int32_t maxconn = MAXCONNECTIONS_UNSET;
    // 0 for IP, 1 for IPX and 2 for anything else; filed as networktypes.
    int32_t routed = 0;
    int authenticated = 0;  // of the HSRP groups
    // Also the sequence number of the assignment's filed records, and the test for whether any
    // IPADDRESS came.
    int assignments = 0;    // IPADDRESS groups so far
    int variables = 0;
    // The open assignment: open_assignment finishes it and opens the next, and finish_assignment
    // files it.
    address_assignment a;
};

conntype_ctx &ctx_of(void *rec) { return *static_cast<conntype_ctx *>(rec); }

// ---- attributes: each keyword's own step, with the value in r.tok ----

void keep(text_ref field, const char *value) { field.set(value); }

// Only flagged: an unknown network type is still kept and filed.
int take_type(block_reader &r, const keyword_rule &, void *rec) {
    if (!validate_var(NetworkTypes, r.tok)) r.flag("ERROR: Invalid value for Network TYPE : %s @%d\n", r.tok, Line);
    keep(ctx_of(rec).type, r.tok);
    return 0;
}

int take_scope(block_reader &r, const keyword_rule &, void *rec) {
    if (!validate_var(Scope, r.tok))
        r.flag("ERROR: Invalid syntax . Scope type 'INTERNAL' or 'EXTERNAL' expected @ %d\n", Line);
    keep(ctx_of(rec).scope, r.tok);
    return 0;
}

// Fails with the row's kind_msg when the text does not fit 32 bits, for example 99999999999.
int take_maxconn(block_reader &r, const keyword_rule &rule, void *rec) {
    if (!parse_int32(r.tok, &ctx_of(rec).maxconn)) return r.fail(rule.kind_msg, r.tok, Line);
    return 0;
}

// Only flagged; a value beyond the 30 characters of its field is refused.
int take_validation(block_reader &r, const keyword_rule &, void *rec) {
    if (!validate_var(ValidationTypes, r.tok)) r.flag("ERROR: Wrong value for 'VALIDATION': '%s' @ %d\n", r.tok, Line);
    char (&field)[kName] = ctx_of(rec).a.attrs.validation;
    // store_text refuses a value longer than kName - 1 characters; the error is then only flagged.
    if (!store_text(field, sizeof field, r.tok, kName - 1)) r.flag(kTooLongMsg, r.tok, Line);
    return 0;
}

int take_validationpool(block_reader &r, const keyword_rule &, void *rec) {
    // The pool is looked up among the "IP" pools and only flagged when missing; unlike VALIDATION,
    // a value too long for the field stops the block.
    if (!validate_addresspools(r.tok, "IP")) r.flag("ERROR: Invalid poolname. Not defined : %s @%d\n", r.tok, Line);
    char (&field)[kName] = ctx_of(rec).a.attrs.validationpool;
    if (!store_text(field, sizeof field, r.tok, kName - 1)) return r.fail(kLimitMsg, r.tok, Line);
    return 0;
}

int take_routedprotocols(block_reader &r, const keyword_rule &, void *rec) {
    if (!validate_var(RoutedProtocols, r.tok))
        r.flag("ERROR: Invalid value for ROUTEDPROTOCOLS, ('IP','IPX'  or 'BOTH' expected) : %s @%d\n", r.tok, Line);
    // A value flagged above also gets 2, the same as BOTH.
    ctx_of(rec).routed = !std::strcmp(r.tok, "IP") ? 0 : !std::strcmp(r.tok, "IPX") ? 1 : 2;
    return 0;
}

int take_owner(block_reader &r, const keyword_rule &, void *rec) {
    assignment_attrs &at = ctx_of(rec).a.attrs;
    // The owner is checked before its length and before the duplicate test, so a refused owner may
    // be marked pending and then also fail below.
    if (!validate_owner(r.tok, at.ownerdomain, at.ownernode, at.connlist)) flag_pending(r);
    if (std::strlen(r.tok) > 200) return r.fail(kLimitMsg, r.tok, Line);
    // Any stored owner of two or more characters makes this one a duplicate; open_assignment keeps
    // the owner, so ADDRESSOWNER given again after a later IPADDRESS fails too.
    if (std::strlen(at.owner) > 1) return r.fail("ERROR: Duplicate specification for ADDRESSOWNER : @ %d\n", Line);
    keep(at.owner, r.tok);
    return 0;
}

// Its step stores an upper-cased value as it reads it, unless `stored` says otherwise.
constexpr keyword_rule attribute(const char *name, int mandatory, int maxlen, attr_check step, bool upper = true,
                                 const value_table *values = nullptr, const char *checks = nullptr,
                                 stored_form stored = stored_form::upper) {
    // The length is checked by the step, not by the loop, and a stored form is recorded only for
    // upper-cased values.
    return keyword_rule{.name = name, .mandatory = mandatory, .maxlen = maxlen, .length = length_rule::own,
                        .upper = upper, .stored = upper ? stored : stored_form::unsaid, .after = step,
                        .checks = checks, .values = values};
}

// ---- filing ----

void insert_connection(conntype_ctx &ctx) {
    address_assignment &a = ctx.a;
    const char *type = a.ip.addresstype;
    // The connection-type record is filed only while validate_domainconntypes does not report
    // ctx.name; when it does, only the address records below are filed.
    if (!validate_domainconntypes(ctx.name)) {
        domain_conn_type_rec *rec = alloc_record<domain_conn_type_rec>();
        rec->connectionno = ctx.connectionno;
        rec->maxconn = ctx.maxconn;
        keep(rec->connectionscope, ctx.scope);
        keep(rec->connectiontype, ctx.type);
        keep(rec->connectionname, ctx.name);
        rec->networktypes = ctx.routed;
        if (!validate_var(AddressTypes, type)) flag_error(TOKEN_WORD, "", "ERROR: Address type %s is invalid @%d\n", type, Line);
        if (!validate_var(ValidationTypes, a.attrs.validation))
            flag_error(TOKEN_WORD, "", "ERROR: Validation type %s is invalid @%d\n", a.attrs.validation, Line);
        // For example, UNNUMBERED with ADDRESS "Loopback0" files the address type
        // "UNNUMBERED:Loopback0".
        if (!std::strcmp(type, "UNNUMBERED"))
            // The address holds at most 80 characters.
            rec->addresstype.format("UNNUMBERED:%.280s", a.ip.address);
        else
            keep(rec->addresstype, type);
        keep(rec->prefix, a.ip.prefix);
        rec->valcheck = a.attrs.validation;
        append_record(prdomainconntypes, rec);
    }
    // Stops here for ADDRESS-UNASSIGNED, UNNUMBERED and unknown types.
    if (!has_address_records(type)) return;
    // Point type 1 and the assignment's number, the same as the dependency records below carry.
    file_address_assign(a, 1, ctx.name, ctx.assignments);
    // Must come after check_fixed_address has filled a.names and before the dependencies are
    // filed, so that the DOMAINID, NODEID and LINKID dependencies it adds are filed too.
    check_address_variables(a);
    file_address_dependencies(a, 1, ctx.name, ctx.assignments);
}

// A host pool's prefix that is no number names a variable of the owner.
void check_prefix_variable(block_reader &r, conntype_ctx &ctx) {
    address_assignment &a = ctx.a;
    // Returns for a pool that is not a host pool, for an empty prefix and for a numeric one such
    // as "24"; a prefix such as MASKLEN is looked up as a variable of the owner.
    if (std::strcmp(a.ip.addresstype, "ADDRESS-HOST-POOL") != 0 || !a.ip.prefix[0] || checkisnumber(a.ip.prefix))
        return;
    int saved = Line, type = 0;
    // Any message from validate_vars points at the IPADDRESS group; Line is restored before
    // flagging.
    Line = a.line;
    int known = validate_vars(a.attrs.ownerdomain, a.attrs.ownernode, a.ip.prefix, "VAR", &type, a.attrs.connlist);
    Line = saved;
    if (!known) flag_pending(r);
}

// Files the open assignment: `at_end` for the closing form (after END),
// else the form of an assignment finished by the next IPADDRESS. 0 read
// on, 1 stop.
int finish_assignment(block_reader &r, conntype_ctx &ctx, bool at_end) {
    // The two forms differ as traced below: a host pool without a SELECTIONMETHOD stops the block
    // mid-block but is only flagged at END; an unknown POOLOWNERVAR is the reverse. Filter
    // variables are checked only at END.
    address_assignment &a = ctx.a;
    const char *type = a.ip.addresstype;
    if (!std::strcmp(type, "ADDRESS-FIXED") || !std::strcmp(type, "NETWORK-FIXED")) {
        if (check_fixed_address(a)) flag_pending(r);
    } else if (!std::strcmp(type, "ADDRESS-HOST-POOL")) {
        // The single space makes the VALIDATIONPOOL test further down see a non-empty pool, so a
        // host pool finished mid-block is never flagged for a missing pool.
        if (!at_end) std::strcpy(a.attrs.validationpool, " ");
        // An empty service type means no SELECTIONMETHOD gave one.
        if (!a.sel.servicetype[0]) {
            if (!at_end) return r.fail(kHostPoolMsg, type, ctx.name, a.line);
            r.flag(kHostPoolMsg, type, ctx.name, a.line);
        }
        if (a.sel.poolownervar[0] &&
            !validate_poolvar(ctx.name, a.attrs.connlist, a.attrs.ownerdomain, a.attrs.ownernode, a.sel.poolownervar)) {
            if (at_end)
                return r.fail("ERROR: POOLOWNERVAR  '%s' used in SELECTIONMETHOD for connection block '%s' is not "
                              "defined(define proper addressowner): @ %d \n",
                              a.sel.poolownervar, ctx.name, a.selline);
            r.flag("ERROR: POOLOWNERVAR  '%s' used in SELECTIONMETHOD for connection block '%s' is not "
                   "defined(define proper addressowner): @ %d  \n",
                   a.sel.poolownervar, ctx.name, a.selline);
        }
    }
    char unknown[kText];
    // Unknown INSTANCEID variables stop the block in both forms.
    if (a.instances && !validate_instancevars(ctx.name, a.attrs.connlist, a.attrs.ownerdomain, a.attrs.ownernode,
                                              a.instances, unknown))
        return r.fail(at_end ? "ERROR: variable  '%s' used in instaceid for connection block '%s' is not "
                               "defined(define proper addressowner): @ %d  \n"
                             : "ERROR: variable '%s' used in instanceid for connection block '%s' is not "
                               "defined(define proper addressowner): @ %d  \n",
                      unknown, ctx.name, a.instline);
    // Every filter variable must be a variable of every member, as validate_memberfiltervars
    // requires.
    if (at_end && !validate_memberfiltervars(ctx.name, ctx.connectionno))
        return r.fail("Filter variables specified are not present in all the member nodes\nfor connection %s\n",
                      ctx.name);
    // Runs for every finished assignment and returns at once unless the type is a host pool with a
    // non-numeric prefix.
    check_prefix_variable(r, ctx);
    // Only the closing form skips this check.
    if (!at_end && !a.attrs.validationpool[0]) r.flag("ERROR: VALIDATIONPOOL is missing for IPADDRESS group: @ %d\n", a.line);
    // The records are filed after every check, including after the checks that only flag.
    insert_connection(ctx);
    // The dependencies belong to the assignment they were given for.
    a.dependencies.clear();
    return 0;
}

// ---- groups ----

int file_variable(block_reader &r, conntype_ctx &ctx) {
    // parse_variables reads the whole group from the file; the duplicate test runs on the name it
    // read.
    var_def def;
    if (parse_variables(r.fp, &def)) return 1;
    int type = 0;
    // Names already defined for the connection, including those the loader defines for every
    // connection, are refused.
    if (validate_domainconnvars(ctx.connectionno, def.name, &type))
        return r.fail("ERROR: Duplicate variable defined for  connection : %s %s @%d\n", ctx.name, def.name, Line);
    domain_conn_var_rec *rec = alloc_record<domain_conn_var_rec>();
    rec->connectionno = ctx.connectionno;
    // Variables are numbered from 1 within the connection type.
    rec->sequence = ++ctx.variables;
    fill_variable_record(def, rec);
    append_record(prdomainconnvars, rec);
    return 0;
}

// IPADDRESS: the open assignment is finished, a new one opened. The
// ADDRESSOWNER text, VALIDATION and VALIDATIONPOOL stay the block's; the
// owner's domain, node type and connections start over.
int open_assignment(block_reader &r, conntype_ctx &ctx) {
    address_assignment &a = ctx.a;
    // The first IPADDRESS has nothing to finish; later ones file the assignment open before them.
    if (ctx.assignments && finish_assignment(r, ctx, false)) return 1;
    assignment_attrs kept = a.attrs;
    // After a finish the list is empty, so only dependencies given before the first IPADDRESS are
    // carried, into the first assignment.
    dependency_list dependencies = std::move(a.dependencies);
    a.reset();
    // Drops the owner's domain, node type and connection list that validate_owner filled, before
    // the three fields below are restored.
    a.attrs = assignment_attrs{};
    std::memcpy(a.attrs.owner, kept.owner, sizeof kept.owner);
    std::memcpy(a.attrs.validation, kept.validation, sizeof kept.validation);
    std::memcpy(a.attrs.validationpool, kept.validationpool, sizeof kept.validationpool);
    // The zeroed attrs end the list after this one connection number.
    a.attrs.connlist[0] = ctx.connectionno;
    a.dependencies = std::move(dependencies);  // given before this IPADDRESS
    // The line of the IPADDRESS keyword, used later by check_fixed_address and in the messages of
    // finish_assignment.
    a.line = Line;
    // Counted before the group is read, so the first assignment is number 1 and the group's
    // records carry that number.
    ++ctx.assignments;
    return extract_ipaddress(r.fp, &a.ip, "CONNECTION");
}

// ---- group keywords: each row's own step, the keyword in r.tok ----

int take_ipaddress(block_reader &r, const keyword_rule &, void *rec) { return open_assignment(r, ctx_of(rec)); }

int take_selmethod(block_reader &r, const keyword_rule &rule, void *rec) {
    conntype_ctx &ctx = ctx_of(rec);
    // Without an IPADDRESS there is no address type to check the pool kind against.
    if (!ctx.assignments)
        return r.fail("ERROR: IPADDRESS need to be given before giving '%s': @ %d\n", rule.name, Line);
    ctx.a.selline = Line;
    // The open assignment's type decides the pool kind, and extract_selmethod refuses types that
    // are not pools.
    return extract_selmethod(r.fp, ctx.a.ip.addresstype, &ctx.a.sel);
}

int take_dependency(block_reader &r, const keyword_rule &, void *rec) {
    // Goes into the open assignment; before the first IPADDRESS, open_assignment carries it into
    // the first.
    return extract_dependency(r.fp, ctx_of(rec).a.dependencies);
}

int take_instances(block_reader &r, const keyword_rule &rule, void *rec) {
    conntype_ctx &ctx = ctx_of(rec);
    address_assignment &a = ctx.a;
    // A second INSTANCEID is only flagged; its identifiers are still filed, and a.instances keeps
    // the first group's start.
    if (a.instances)
        r.flag("ERROR: Multiple '%s' for same ipaddress assignement in connection type '%s' : @ %d\n", rule.name,
               ctx.name, Line);
    a.instline = Line;
    domain_inst_var_rec *first = nullptr;
    // The records carry the assignment's number as their sequence.
    if (extract_instances(r.fp, ctx.name, ctx.assignments, &first)) return 1;
    if (!a.instances) a.instances = first;
    return 0;
}

int take_members(block_reader &r, const keyword_rule &, void *rec) {
    conntype_ctx &ctx = ctx_of(rec);
    return extract_members(r.fp, ctx.connectionno, ctx.name, ctx.type);
}

int take_interfaces(block_reader &r, const keyword_rule &, void *rec) {
    return extract_interfaces(r.fp, ctx_of(rec).connectionno);
}

int take_variable(block_reader &r, const keyword_rule &, void *rec) {
    conntype_ctx &ctx = ctx_of(rec);
    // A VARIABLE after any IPADDRESS stops the block.
    if (ctx.assignments) return r.fail("ERROR: Give VARIABLE definition before IPADDRESS: @ %d\n", Line);
    return file_variable(r, ctx);
}

int take_hsrp(block_reader &r, const keyword_rule &, void *rec) {
    conntype_ctx &ctx = ctx_of(rec);
    // The HSRP group reads into the open assignment and counts authenticated groups.
    return extract_hsrp(r.fp, ctx.connectionno, ctx.name, ctx.a, &ctx.authenticated);
}

int take_aps(block_reader &r, const keyword_rule &, void *rec) { return extract_APS(r.fp, ctx_of(rec).connectionno); }

int take_memberfilters(block_reader &r, const keyword_rule &, void *rec) {
    return extract_memberfilters(r.fp, ctx_of(rec).connectionno);
}

constinit keyword_table_of connectiontypestokens{
    {
        token_row("BEGIN", TOKEN_BEGIN),
        attribute("TYPE", 0, 30, take_type, true, NetworkTypes),
        attribute("SCOPE", 0, 30, take_scope, true, Scope),
        {.name = "MAXCONNECTIONS", .maxlen = 30, .kind = value_kind::number, .length = length_rule::own,
         .kind_msg = "Numeric value is expected for max connections.%s @%d\n", .after = take_maxconn,
         .checks = "a number of 32 bits", .unset = NDL_TEXT_OF(MAXCONNECTIONS_UNSET)},
        [] {
            // attribute takes no unset value, so the row is patched in a lambda run when the table
            // is built.
            keyword_rule k = attribute("VALIDATION", 0, 30, take_validation, true, ValidationTypes);
            k.unset = kValidationUnset;
            return k;
        }(),
        with_entry(read_by(token_row("IPADDRESS", TOKEN_GROUP, 80, 1), take_ipaddress), &ipaddress_def,
                   "`IPADDRESS = ( ... )`: it opens an address assignment, and the SELECTIONMETHOD and "
                   "INSTANCEID after it add to it"),
        with_entry(read_by(token_row("SELECTIONMETHOD", TOKEN_GROUP, 80), take_selmethod), &selmethod_def,
                   "`SELECTIONMETHOD = ( ... )`, after an IPADDRESS, whose assignment it adds to"),
        with_entry(read_by(token_row("DEPENDENCY", TOKEN_GROUP), take_dependency), &dependency_def,
                   "`DEPENDENCY = ( ... )`: it adds to the assignment the last IPADDRESS opened; before the first "
                   "IPADDRESS, to the first"),
        attribute("ADDRESSOWNER", 0, 200, take_owner, false, nullptr, "an owner such as `DOMAIN.TYPE`; once"),
        attribute("VALIDATIONPOOL", 0, 30, take_validationpool, false, nullptr, "a pool of the ADDRESSPOOL block"),
        with_entry(read_by(token_row("INSTANCEID", TOKEN_LIST, kInstanceIdMax), take_instances), &instances_def,
                   "`INSTANCEID = ( NAME , ... )`, after an IPADDRESS, once for each: variable names, "
                   "comma-separated"),
        attribute("ROUTEDPROTOCOLS", 0, 0, take_routedprotocols, true, RoutedProtocols, nullptr,
                  stored_form::number),
        with_entry(read_by(token_row("MEMBER", TOKEN_GROUP, 0), take_members), &member_def, kMemberForm),
        with_entry(read_by(token_row("INTERFACETYPES", TOKEN_GROUP, 0), take_interfaces), &interfaces_def,
                   "`INTERFACETYPES = ( TYPE = type , ... )`: TYPE first, then the other keywords, comma-separated"),
        with_entry(read_by(token_row("VARIABLE", TOKEN_GROUP), take_variable), &variable_entry,
                   "`VARIABLE = ( ... )`, before any IPADDRESS"),
        with_entry(read_by(token_row("HSRP", TOKEN_GROUP), take_hsrp), &hsrp_def,
                   "`HSRP#N.MEMBER = ( ... )`, `HSRP#N.IPADDRESS = ( ... )`, `HSRP#N.AUTHENTICATION = value` or "
                   "`HSRP#N.HSRPPRIORITY = ...`, each a statement of standby group N"),
        with_entry(read_by(token_row("APS", TOKEN_GROUP), take_aps), &aps_def, "`APS = ( ... )`"),
        with_entry(read_by(token_row("MEMBERFILTER", TOKEN_GROUP, kMemberFilterMax), take_memberfilters),
                   &memberfilter_def, kMemberFilterForm),
        token_row("#", TOKEN_HASH),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
        token_row("END", TOKEN_END),
    },
    {.equal_msg = "ERROR: Invalid syntax '=' expected:%s @%d\n"}};

// A group keyword (upper case) in r.tok: IPADDRESS and VARIABLE may come
// again and are not marked found.
int read_group(block_reader &r, conntype_ctx &ctx) {
    // Fetches the row of the keyword in r.tok; group rows are told apart by their step function.
    const keyword_rule &row = *own_row(r);
    if (row.after != take_ipaddress && row.after != take_variable) set_foundflag(r.table, row.name);
    // Calls the step the row was built with, passing the block's context.
    return row.after(r, row, &ctx);
}

}  // namespace

// Returns 0 at the first filter variable that some member's domain and node type lack; for
// example, 2 filters and 3 members make up to 6 checks. The first argument is not used.
int validate_memberfiltervars(const char *, int connectionno) {
    // A one-entry connection list, ended by 0.
    int connlist[2] = {connectionno, 0};
    // Only the block of a connection number files its filters and members,
    // one after the other: they stand together in their lists.
    for (const domain_conn_filter_rec *f = first_filter(connectionno); f && f->connectionno == connectionno;
         f = f->next) {
        for (const domain_fixed_conn_rec *m = first_member(connectionno); m && m->connectionno == connectionno;
             m = m->next) {
            int type = 0;
            if (!validate_vars(m->domainname, m->nodetype, f->variablename, "VAR", &type, connlist)) return 0;
        }
    }
    return 1;
}

// Reads "name BEGIN ... END". Groups go to their steps through read_group, attributes go to
// read_keyword, and the last assignment is finished in its closing form.
int parse_connectiontypes(FILE *fp, FILE *, const char *) {
    auto ctx = std::make_unique<conntype_ctx>();
    // The connection number is taken from the global counter before anything is read.
    ctx->connectionno = ++g_connectionno;
    block_reader r(fp, connectiontypestokens);
    address_assignment &a = ctx->a;
    // Prefix "0" and empty groups, with the default validation and the connection list set next.
    a.reset();
    std::strcpy(a.attrs.validation, kValidationUnset);
    a.attrs.connlist[0] = ctx->connectionno;

    r.read();
    // The first token is the connection type's name.
    if (r.kind == TOKEN_ERROR) return r.fail(kEofMsg, Line);
    // A name already defined is only flagged; the block is still read.
    if (validate_domainconntypes(r.tok)) r.flag("ERROR: Connection already defined :%s @%d\n", r.tok, Line);
    // Names over 80 characters stop the block before they are copied.
    if (std::strlen(r.tok) > 80) return r.fail("ERROR: Token exceeds maximum size: '%s' @ %d\n", r.tok, Line);
    assert(std::strlen(r.tok) < sizeof ctx->name);
    std::strcpy(ctx->name, r.tok);  // at most 80 characters
    if (!r.expect("BEGIN", "ERROR: Keword 'BEGIN' expected :%s @%d\n")) return 1;

    for (;;) {
        r.read_upper();
        // The loop runs to END, the end of the file (a cut block is refused
        // with the end-of-file message) or a token error.
        if (r.ended) return r.eof();
        // Both END and a token error leave the loop and go to the final checks.
        if (r.kind == TOKEN_END || r.error_ends()) break;
        if (r.kind == TOKEN_GROUP || r.kind == TOKEN_LIST) {
            if (read_group(r, *ctx)) return 1;
            continue;
        }
        if (r.kind != TOKEN_ATTRIBUTE) return r.fail("ERROR: Invalid attribute name : %s @%d\n", r.tok, Line);
        // Attribute keywords are marked found before their values are read.
        set_foundflag(r.table, r.tok);
        if (read_keyword(r, *r.keys->rule(r.tok), ctx.get())) return 1;
        // read_keyword leaves the value token in r, which must be a word, a quoted string or a
        // number.
        if (r.kind != TOKEN_WORD && r.kind != TOKEN_QUOTED && r.kind != TOKEN_NUMBER)
            return r.fail("ERROR: Invalid syntax variable type expected\n");
    }
    // A block must give at least one IPADDRESS.
    if (!ctx->assignments) return r.fail("ERROR: IP address not defined for connection : %s @%d\n", ctx->name, Line);
    // Files the last assignment in its closing form.
    return finish_assignment(r, *ctx, true);
}

namespace {

// The rule enforced at the end of parse_connectiontypes, with the message it fails with.
constexpr block_rule connectiontype_rules[] = {
    {.text = "It gives IPADDRESS", .part = "  IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n",
     .message = "ERROR: IP address not defined for connection"},
};

// A connection type with a member, for the rows that name one.
constexpr char kMemberExample[] = "CONNECTIONTYPE PE-PE BEGIN\n"
                                  "  MEMBER = ( NODE = NORTH.PE , MINCONN = 0 , MAXCONN = 10 )\n"
                                  "  IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n"
                                  "END\n";
// One IPADDRESS line for examples that need a valid block around the line they repeat.
constexpr char kIpaddress[] = "  IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n";

// Each entry pairs a uniqueness rule with the message it produces and lines that trigger it.
constexpr block_unique connectiontype_unique[] = {
    {.what = "Its name", .within = "the network (every CONNECTIONTYPE)",
     .message = "ERROR: Connection already defined :%s @%d\n"},
    {.what = "A VARIABLE's NAME", .within = "the connection type",
     .message = "ERROR: Duplicate variable defined for  connection : %s %s @%d\n",
     .part = "BEGIN\n", .again = "  VARIABLE = ( NAME = CIRCUIT , MODE = VARIABLE-UNASSIGNED , TYPE = NUMBER )\n"
                                 "  VARIABLE = ( NAME = CIRCUIT , MODE = VARIABLE-UNASSIGNED , TYPE = NUMBER )\n"},
    {.what = "A VARIABLE's NAME", .within = "the names the loader defines for every connection (see \"Names the "
                                             "loader defines\")",
     .message = "ERROR: Duplicate variable defined for  connection : %s %s @%d\n",
     .part = "BEGIN\n", .again = "  VARIABLE = ( NAME = LINKID , MODE = VARIABLE-UNASSIGNED , TYPE = NUMBER )\n",
     .means = "\"Duplicate\" although the file defines the name once: the other definition is the loader's"},
    {.what = "ADDRESSOWNER", .within = "the block (it stands for all its IPADDRESS groups)",
     .message = "ERROR: Duplicate specification for ADDRESSOWNER : @ %d\n", .part = kIpaddress,
     .again = "  ADDRESSOWNER = \"NORTH.PE\"\n  ADDRESSOWNER = \"NORTH.PE\"\n"},
    {.what = "INSTANCEID", .within = "an IPADDRESS group (the one before it)",
     .message = "ERROR: Multiple '%s' for same ipaddress assignement in connection type '%s' : @ %d\n",
     .part = kIpaddress, .again = "  INSTANCEID = ( NODEID )\n  INSTANCEID = ( NODEID )\n",
     .example = kMemberExample},
    {.what = "A MEMBER's NODE", .within = "the connection type",
     .message = "ERROR: Duplicate MEMBER in connection for same domain and nodetype. :  @%d\n",
     .part = "  MEMBER = ( NODE = NORTH.PE , MINCONN = 0 , MAXCONN = 10 )\n", .example = kMemberExample},
    {.what = "A variable of MEMBERFILTER", .within = "the connection type (every MEMBERFILTER of it)",
     .message = "ERROR: Duplicate MEMBERFILTER variable: '%s' @ %d\n", .part = kIpaddress,
     .again = "  MEMBERFILTER = ( HOSTNAME , HOSTNAME )\n", .example = kMemberExample},
    {.what = "An APS entry's MEMBER", .within = "the connection type",
     .message = "ERROR: Duplicate APS block for same nodetype and domainname in connectiontype @%d\n",
     .part = kIpaddress,
     .again = "  APS = ( MEMBER = NORTH.PE , MODE = WORKING )\n  APS = ( MEMBER = NORTH.PE , MODE = PROTECTED )\n",
     .example = kMemberExample},
    {.what = "An HSRP group's IPADDRESS", .within = "the group (`HSRP#n.`)",
     .message = "ERROR: Duplicate token: '%s' @ %d\n", .part = kIpaddress,
     .again = "  HSRP#1.MEMBER = ( NORTH.PE )\n"
              "  HSRP#1.IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n"
              "  HSRP#1.IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n",
     .example = kMemberExample, .means = "the keyword it quotes is IPADDRESS"},
};

// Reference data for the block: its header, what must come before it, an example and the rules
// above.
const block_doc connectiontype_doc{.header = "name BEGIN",
                                   .needs = "NODES",
                                   .example = "CONNECTIONTYPE PE-PE BEGIN\n"
                                              "  IPADDRESS = ( ADDRESSTYPE = ADDRESS-UNASSIGNED )\n"
                                              "END\n",
                                   .rules = connectiontype_rules,
                                   .unique = connectiontype_unique};

}  // namespace

// The key table, no second table, and the block's reference data.
block_keys connectiontypes_keys() { return {&connectiontypestokens, nullptr, &connectiontype_doc}; }
