// QOSPOLICERULES and QOSSHAPERULES: police rules with their actions and
// shape rules, free-standing or read inside a QOSPOLICY; at the policy level
// they may carry REPEATBY and a match rule of their own, named or embedded.
#include <cstring>

#include "lookup.h"
#include "policy.h"
#include "policy_blocks.h"
#include "validations.h"

namespace {

// Context handed as void *ctx to every hook of the police table. Hooks shared with the shape table
// (name_global, repeatby_place, matchrulename_place, action_value_place) cast ctx straight to
// qos_scope *, so scope must stay the first member.
struct police_desc {
    qos_scope scope;
    qos_police_rule_class_rec rec;
    qos_match_rule_class_rec *match;  // the embedded match rule, once made
};

// Kept in the same layout as police_desc, with scope first, because the shared hooks read ctx as a
// qos_scope * whichever table is being read.
struct shape_desc {
    qos_scope scope;
    qos_shape_rule_class_rec rec;
    qos_match_rule_class_rec *match;
};

// ctx is the &d that extract_policerule_description or extract_shaperule_description hands to
// read_rule_list. police() is only valid for hooks of the police table, and shape() only for the
// shape table.
police_desc &police(void *ctx) { return *static_cast<police_desc *>(ctx); }
shape_desc &shape(void *ctx) { return *static_cast<shape_desc *>(ctx); }

// Messages that differ between the police and the shape reader.
struct rule_texts {
    // name_embedded takes the keyword name and the line; the three *_place texts take only the
    // line; missing_match takes the referred name and the line.
    const char *name_embedded;
    const char *repeatby_place;
    const char *matchrulename_place;
    const char *matchrule_place;
    const char *missing_match;
    // The USAGE given to a match rule this kind of rule builds, and the usage the named rule is
    // checked against in validate_matchusage.
    const char *usage;
    qos_level level;  // where REPEATBY and match rules may stand
};

// texts_of returns this object for the police table, and matchrule_group tells police from shape
// by comparing addresses with &kPolice, so it must remain a single object.
const rule_texts kPolice{"ERROR: Invalid keyword : %s @ %d\n",
                         "Error: REPEATBY in POLICERULE can appear only when embedded in QOSPOLICY @%d\n",
                         "Error: MATCHRULENAME in POLICERULE can appear only when embedded in QOSPOLICY @%d\n",
                         "Error: MATCHRULE in POLICERULE can appear only when embedded in QOSPOLICY @%d\n",
                         "Error: MATCHRULE %s @%d referred by POLICE RULE in QOSPOLICY is missing \n",
                         "POLICERULE",
                         QOSINTPOLICE};
const rule_texts kShape{"Error: Invalid keyword : '%s' @ %d\n",
                        "Error: REPEATBY in SHAPERULE can appear only when embedded in QOSPOLICY @%d\n",
                        "Error: MATCHRULENAME in SHAPERULE can appear only when embedded in QOSPOLICY @%d\n",
                        "Error: MATCHRULE in SHAPERULE can appear only when embedded in QOSPOLICY @%d\n",
                        "Error: MATCHRULE %s @%d referred by SHAPE RULE in QOSPOLICY is missing \n",
                        "SHAPERULE",
                        QOSINTSHAPE};

// Declared here because the hooks below need it, while its definition compares against
// policerules_desctokens, which is defined further down.
const rule_texts &texts_of(block_reader &r);

// For example, an embedded police rule at QOSINTPOLICE passes; one inside a class at another level
// fails; a free-standing rule always fails, because embedded is false.
bool at_policy_level(const qos_scope &s, const rule_texts &t) { return s.embedded && s.level == t.level; }

// NAME is only written in free-standing rules. An embedded rule takes its name from the template,
// and police_checks and shape_checks mark NAME as found for it.
int name_global(block_reader &r, const keyword_rule &rule, void *ctx) {
    if (static_cast<qos_scope *>(ctx)->embedded) return r.fail(texts_of(r).name_embedded, rule.name, Line);
    return 0;
}

// Before hook of REPEATBY: it only rejects a misplaced REPEATBY. Storing the value is done by the
// row's after hook.
int repeatby_place(block_reader &r, const keyword_rule &, void *ctx) {
    const rule_texts &t = texts_of(r);
    if (!at_policy_level(*static_cast<qos_scope *>(ctx), t)) return r.fail(t.repeatby_place, Line);
    return 0;
}

// After hook of the police REPEATBY row: take_repeatby gets the scope and the record's repeatby
// field to store into.
int police_repeatby(block_reader &r, const keyword_rule &, void *ctx) {
    return take_repeatby(r, police(ctx).scope, police(ctx).rec.repeatby);
}

int shape_repeatby(block_reader &r, const keyword_rule &, void *ctx) {
    return take_repeatby(r, shape(ctx).scope, shape(ctx).rec.repeatby);
}

// MATCHRULENAME and MATCHRULE exclude each other, and either may come first. The check is made
// here for MATCHRULENAME and in matchrule_group for MATCHRULE.
int matchrulename_place(block_reader &r, const keyword_rule &, void *ctx) {
    const rule_texts &t = texts_of(r);
    if (r.keys->found("MATCHRULE"))
        return r.fail("ERROR: MATCHRULENAME cannot be given along with MATCHRULE : @ %d\n", Line);
    if (!at_policy_level(*static_cast<qos_scope *>(ctx), t)) return r.fail(t.matchrulename_place, Line);
    return 0;
}

// A police rule's referred match rule must exist; a shape rule's is held to
// the same, so that a policy never stores a reference to nothing.
int matchrulename_value(block_reader &r, const keyword_rule &, void *ctx) {
    const qos_scope &s = *static_cast<qos_scope *>(ctx);
    const rule_texts &t = texts_of(r);
    // r.tok holds the referred match rule name; failing the lookup stops the block with
    // missing_match.
    if (!matchrule_exists(s.domainname, s.nodetype, r.tok, 1)) return r.fail(t.missing_match, r.tok, Line);
    // With the name found, checks that the named rule's usage fits a POLICERULE or SHAPERULE.
    validate_matchusage(r.tok, s.domainname, s.nodetype, t.usage);
    return 0;
}

// MATCHRULE: the first builds the rule's own match rule, named after the
// rule and the run-wide counter; each reads one match entry into it.
int matchrule_group(block_reader &r, qos_scope &s, qos_match_rule_class_rec *&match, const char *rulename,
                    const char *usage2, const char *repeatby, text_field<kText> &matchrulename) {
    const rule_texts &t = texts_of(r);
    if (r.keys->found("MATCHRULENAME"))
        return r.fail("ERROR: MATCHRULE cannot be given along with MATCHRULENAME : @ %d\n", Line);
    if (!at_policy_level(s, t)) return r.fail(t.matchrule_place, Line);
    // match is null on the first MATCHRULE of a block, because d is value-initialized. Later
    // MATCHRULE groups skip creation and add their entries to the same match rule.
    if (!match) {
        qos_match_rule_class_rec tmpl{};
        tmpl.domainname = s.domainname;
        tmpl.nodetype = s.nodetype;
        bool police_rule = &t == &kPolice;
        // Police rules number their match rules with policeuniquenumber and shape rules with
        // matchuniquenumber. The post-increment gives each generated name its own number within
        // the run.
        int &counter = police_rule ? policeuniquenumber : matchuniquenumber;
        // For example, police rule LIMIT with policeuniquenumber at 3 gets the match rule
        // LIMIT-POL-3, and the counter becomes 4.
        tmpl.matchrulename.format(police_rule ? "%s-POL-%d" : "%s-SH-%d",
                      rulename, counter++);
        tmpl.owner = rulename;
        tmpl.usage1 = t.usage;
        tmpl.usage2 = usage2;
        tmpl.context1 = s.context1;
        tmpl.context2 = s.context2;
        tmpl.context3 = s.context3;
        tmpl.repeatby = repeatby;
        // The stored pointer is what marks the match rule as made for the rest of this rule's
        // block.
        match = add_embedded_matchrule(tmpl);
        // The rule refers to its embedded match rule by the generated name, just as a
        // MATCHRULENAME would name it.
        matchrulename = match->matchrulename;
    }
    // Reading the entry's data into match; on failure it returns 1 and previous is left unchanged.
    if (extract_matchdata(r.fp, match)) return 1;
    // Recording MATCHRULE as the previous keyword means a ...ACTIONVALUE written next fails
    // action_value_place.
    std::strcpy(s.previous, "MATCHRULE");
    return 0;
}

// Group handler given to read_rule_list for the police table's MATCHRULE rows; it unpacks
// police_desc for matchrule_group.
int police_matchrule(block_reader &r, void *ctx) {
    police_desc &d = police(ctx);
    return matchrule_group(r, d.scope, d.match, d.rec.policerulename, d.rec.usage2, d.rec.repeatby,
                           d.rec.matchrulename);
}

int shape_matchrule(block_reader &r, void *ctx) {
    shape_desc &d = shape(ctx);
    return matchrule_group(r, d.scope, d.match, d.rec.shaperulename, d.rec.usage2, d.rec.repeatby,
                           d.rec.matchrulename);
}

// After hook of each action row. It appends one action record, with actiontype set to the keyword
// (e.g. EXCEEDACTION) and action set to its value, lowercased because the row sets .lower. Records
// keep input order, which action_value relies on.
int new_action(block_reader &r, const keyword_rule &rule, void *ctx) {
    auto *a = alloc_record<qos_police_action_class_rec>();
    a->actiontype = rule.name;
    a->action = r.tok;
    append_record(police(ctx).rec.actionlist, a);
    return 0;
}

// EXCEEDACTIONVALUE and the others stand right after their action.
int action_value_place(block_reader &r, const keyword_rule &rule, void *ctx) {
    // For example, EXCEEDACTIONVALUE has 17 characters; dropping the 5 of VALUE gives 12, so
    // previous must be exactly EXCEEDACTION.
    size_t n = std::strlen(rule.name) - std::strlen("VALUE");
    const char *previous = static_cast<qos_scope *>(ctx)->previous;
    // Comparing the lengths as well as the prefix stops a longer previous keyword that starts with
    // the action name from passing.
    if (std::strlen(previous) != n || std::strncmp(previous, rule.name, n) != 0) return r.fail(rule.order_msg, Line);
    return 0;
}

// Once action_value_place has passed, the tail is the action this value belongs to, so the value
// is written there.
int action_value(block_reader &r, const keyword_rule &, void *ctx) {
    qos_police_action_class_rec *a = police(ctx).rec.actionlist.tail;
    assert(a && !a->next);  // action_value_place: the action just read is the list's last
    a->actionvalue = r.tok;
    return 0;
}

// The row lowercases the token first, so AVERAGE or Peak also pass; anything else fails the block.
int bitratetype_value(block_reader &r, const keyword_rule &, void *) {
    if (std::strcmp(r.tok, "average") && std::strcmp(r.tok, "peak"))
        return r.fail("Error: Invalid value for BITRATETYPE  %s @%d\n", r.tok, Line);
    return 0;
}

// A row holding only a text field; mandatory 1 makes check_mandatory report the keyword when it is
// absent.
constexpr keyword_rule text_row(const char *name, int mandatory, int maxlen, field_ref field) {
    return {.name = name, .mandatory = mandatory, .maxlen = maxlen, .field = field};
}

// repeatable lets CONTEXT appear several times without triggering the table's duplicate message;
// context_check runs on each one.
constexpr keyword_rule context_row() {
    return {.name = "CONTEXT", .maxlen = 100, .kind = value_kind::quoted, .length = length_rule::own,
            .kind_msg = "Error: Specify CONTEXT within quotes: %s @ %d\n", .repeatable = true, .after = context_check,
            .checks = "a context of the node type, such as `\"BYHOST()\"`"};
}

// REPEATBY, MATCHRULENAME and MATCHRULE stand at a policy's level only.
constexpr char kPolicyLevelOnly[] =
    "a context of the node type; only at the policy level of a QOSPOLICY (a rule written between its DESCRIPTION "
    "and first CLASS), never in a free-standing rule nor in a class";

constexpr char kPolicyLevelMatchRule[] =
    "`MATCHRULE = ( TYPE = ... , VALUE = ... )`, a match written in the list; only at the policy level of a "
    "QOSPOLICY, as MATCHRULENAME";

// store is police_repeatby or shape_repeatby, so the two tables share the placement check but
// write into their own record.
constexpr keyword_rule repeatby_row(attr_check store) {
    return {.name = "REPEATBY", .maxlen = 100, .kind = value_kind::quoted, .length = length_rule::own,
            .kind_msg = "Error: Specify repeatby value within quotes: %s @ %d\n", .before = repeatby_place,
            .after = store, .checks = kPolicyLevelOnly};
}

// Police rules require EXCEEDACTION and CONFIRMACTION (mandatory 1) and leave VIOLATEACTION
// optional (0).
constexpr keyword_rule action_row(const char *name, int mandatory) {
    return {.name = name, .mandatory = mandatory, .maxlen = 30, .lower = true, .after = new_action,
            .checks = "an action, in any case; its value, where it takes one, follows as the keyword's ...VALUE"};
}

// order_msg is the text action_value_place prints when the value does not directly follow its
// action.
constexpr keyword_rule action_value_row(const char *name, const char *order_msg) {
    return {.name = name, .maxlen = 30, .kind = value_kind::quoted,
            .kind_msg = "Error: Specify Police Rule action within quotes: %s @ %d\n", .order_msg = order_msg,
            .before = action_value_place, .after = action_value, .checks = "after its action; the action's value"};
}

// Only maxlen and the target field differ: 30 for police rules, 100 for shape rules.
constexpr keyword_rule matchrulename_row(int maxlen, field_ref field) {
    return {.name = "MATCHRULENAME", .maxlen = maxlen, .field = field, .before = matchrulename_place,
            .after = matchrulename_value,
            .checks = "not with MATCHRULE; a match rule of the node type; only at the policy level of a QOSPOLICY "
                      "(`POLICERULE = ( ... )` or `SHAPERULE = ( ... )` between its DESCRIPTION and first CLASS), "
                      "never in a free-standing rule nor in a class"};
}

// Police DESCRIPTION keywords. texts_of recognizes police reading by this table's address, and
// every hook here receives a police_desc as ctx.
constinit keyword_table_of policerules_desctokens{
    {
        {.name = "NAME", .mandatory = 1, .maxlen = 100, .field = NDL_TEXT(police_desc, rec.policerulename),
         .before = name_global, .checks = "not in a rule written inside a QOSPOLICY"},
        context_row(),
        repeatby_row(police_repeatby),
        text_row("BITRATE", 1, 100, NDL_TEXT(police_desc, rec.bitrate)),
        text_row("BURSTSIZE", 1, 100, NDL_TEXT(police_desc, rec.burstsize)),
        text_row("EXCEEDRATE", 0, 100, NDL_TEXT(police_desc, rec.exceedrate)),
        text_row("VIOLATERATE", 0, 100, NDL_TEXT(police_desc, rec.violaterate)),
        action_row("EXCEEDACTION", 1),
        action_value_row("EXCEEDACTIONVALUE", "Error EXCEEDACTIONVALUE should come immediately after EXCEEDACTION @%d\n"),
        action_row("CONFIRMACTION", 1),
        action_value_row("CONFIRMACTIONVALUE",
                         "Error CONFIRMACTIONVALUE should come immediately after CONFIRMACTION @%d\n"),
        action_row("VIOLATEACTION", 0),
        action_value_row("VIOLATEACTIONVALUE",
                         "Error VIOLATEACTIONVALUE should come immediately after VIOLATEACTION @%d\n"),
        matchrulename_row(30, NDL_TEXT(police_desc, rec.matchrulename)),
        text_row("EXCESSBURSTSIZE", 0, 100, NDL_TEXT(police_desc, rec.excessburstsize)),
        with_entry(token_row("MATCHRULE", TOKEN_GROUP, 100), &match_data_def, kPolicyLevelMatchRule),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = kQosListStyle, .dup_msg = "Error: Duplicate token :  %s  @ %d\n"}};

// A shape rule without BITRATETYPE; its row says the same.
constexpr char kBitrateTypeUnset[] = "AVERAGE";

// Shape DESCRIPTION keywords. Unlike the police table, NAME, BITRATE and BURSTSIZE are not
// mandatory here; a missing name is caught later in validate_qosshaperulelist.
constinit keyword_table_of shaperules_desctokens{
    {
        {.name = "NAME", .maxlen = 100, .field = NDL_TEXT(shape_desc, rec.shaperulename), .before = name_global,
         .checks = "not in a rule written inside a QOSPOLICY"},
        repeatby_row(shape_repeatby),
        context_row(),
        text_row("BITRATE", 0, 100, NDL_TEXT(shape_desc, rec.bitrate)),
        text_row("BURSTSIZE", 0, 100, NDL_TEXT(shape_desc, rec.burstsize)),
        {.name = "BITRATETYPE", .maxlen = 30, .field = NDL_TEXT(shape_desc, rec.bitratetype), .lower = true,
         .after = bitratetype_value, .checks = "`average` or `peak`, in any case", .unset = kBitrateTypeUnset},
        text_row("SUSTAINEDRATE", 0, 100, NDL_TEXT(shape_desc, rec.sustainedrate)),
        text_row("QUEUELENGTH", 0, 100, NDL_TEXT(shape_desc, rec.queuelength)),
        text_row("EXCESSBURSTSIZE", 0, 100, NDL_TEXT(shape_desc, rec.excessburstsize)),
        matchrulename_row(100, NDL_TEXT(shape_desc, rec.matchrulename)),
        with_entry(token_row("MATCHRULE", TOKEN_GROUP), &match_data_def, kPolicyLevelMatchRule),
        text_row("EXCEEDRATE", 0, 100, NDL_TEXT(shape_desc, rec.excessrate)),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = kQosListStyle, .dup_msg = "ERROR: Duplicate keyword : '%s' @ %d\n"}};

}  // namespace

// The block readers in extract_policerule_description and extract_shaperule_description take their
// keyword tables from these definitions.
const entry_def police_description_def{.keys = &policerules_desctokens};
const entry_def shape_description_def{.keys = &shaperules_desctokens};

namespace {

// Any table other than the police one gets the shape texts.
const rule_texts &texts_of(block_reader &r) { return r.keys == &policerules_desctokens ? kPolice : kShape; }

// Frees each action record and then clears the head, so rec no longer points at freed records. It
// runs when reading a police rule fails.
void free_actions(qos_police_rule_class_rec &rec) {
    for (qos_police_action_class_rec *a = rec.actionlist; a;) {
        qos_police_action_class_rec *next = a->next;
        free_record(a);
        a = next;
    }
    rec.actionlist = nullptr;
}

// A number, a NUMBER variable or a number function; empty values are not
// given and not checked.
bool number_ok(const qos_scope &s, const char *value) {
    // An empty value short-circuits to true; otherwise the value is checked in the rule's domain,
    // node type and three contexts.
    return !value[0] || validate_numberfunction(s.domainname, s.nodetype, s.context1, s.context2, s.context3, value);
}

// line is where the block started, captured before reading, and is used for messages about the
// whole block; Line is the current line.
int police_checks(block_reader &r, police_desc &d, int line) {
    qos_police_rule_class_rec &rec = d.rec;
    const qos_scope &s = d.scope;
    char message[kMsgSize];
    if (!validate_qospolicelist(&rec, message)) return r.fail("%s @%d\n", message, Line);
    // An embedded rule has no NAME keyword, so marking it found keeps check_mandatory from
    // reporting it.
    if (s.embedded) set_foundflag(r.table, "NAME");
    if (!r.check_mandatory("qospoliceruledesc", "Error: Token '%s' not found in POLICERULE block :  @ %d\n", line))
        return 1;
    // Only free-standing rules are checked by check_rule_name, which warns when a rule has a
    // CONTEXT but no variable in its NAME.
    if (!s.embedded)
        check_rule_name(r, s, rec.policerulename,
                        "WARNING: QOSPOLICERULE '%s' for '%s.%s' has a CONTEXT and does not have any variables in "
                        "the NAME, may cause duplicate entries:  \n");
    if (!number_ok(s, rec.bitrate)) flag_check(r);
    // The first of these fields that fails stops the checks with 1.
    for (const char *value : {rec.burstsize, rec.exceedrate, rec.excessburstsize})
        if (!number_ok(s, value)) {
            flag_check(r);
            return 1;
        }
    if (!number_ok(s, rec.violaterate))
        return r.fail("Error: Expression '%s' for VIOLATERATE in POLICERULE is in wrong format or one of the variable "
                      "is not defined, integer expression expected: @ %d\n\n",
                      rec.violaterate.c_str(), line);
    // Each action is checked in list order, and the first one that sets result to 1 ends the
    // checks. Embedded rules use the table of their level: the class table at QOSCLASSPOLICE, the
    // policy-level table otherwise.
    for (qos_police_action_class_rec *a = rec.actionlist; a; a = a->next) {
        int result = 0;
        if (s.embedded) {
            check_vendor(r, s.level == QOSCLASSPOLICE ? "qosclasspoliceactions" : "qosintpoliceactions", a->action,
                         a->actionvalue, s, line, &result);
        } else {
            // A free-standing rule may be used at either level: it passes
            // when either table takes the action.
            const vendor_value_entry *table = nullptr;
            get_vendorspecific_validation("CISCO", "qosintpoliceactions", &table);
            // When validatecfgvaltypes returns nonzero for the policy-level table, check_vendor
            // checks the action against the class table, and its outcome decides result.
            if (validatecfgvaltypes(table, a->action, a->actionvalue, message, s.domainname, s.nodetype, s.context1,
                                    s.context2, s.context3))
                check_vendor(r, "qosclasspoliceactions", a->action, a->actionvalue, s, line, &result);
        }
        if (result == 1) return 1;
    }
    return 0;
}

int shape_checks(block_reader &r, shape_desc &d, int line) {
    qos_shape_rule_class_rec &rec = d.rec;
    const qos_scope &s = d.scope;
    char message[kMsgSize];
    // Unlike police_checks, a failure here is recorded with r.flag and the checks go on.
    if (!validate_qosshaperulelist(&rec, message)) r.flag("%s @%d\n", message, Line);
    if (s.embedded) set_foundflag(r.table, "NAME");
    r.check_mandatory("qosshaperuledesc", "Error: Token '%s' not found in SHAPERULE DESCRIPTION block :  @ %d\n",
                      line);
    if (!s.embedded)
        check_rule_name(r, s, rec.shaperulename,
                        "WARNING: QOSSHAPERULE '%s' for '%s.%s' has a CONTEXT and does not have any variables in "
                        "the NAME, may cause duplicate entries:  \n");
    // Every numeric shape field is checked; the first one that fails returns 1.
    for (const char *value :
         {rec.bitrate, rec.sustainedrate, rec.burstsize, rec.excessburstsize, rec.excessrate, rec.queuelength})
        if (!number_ok(s, value)) {
            flag_check(r);
            return 1;
        }
    return 0;
}

// ctx is a two-string array holding the block's domain and node type. Each DESCRIPTION becomes one
// free-standing rule at QOS_GLOBAL, with no template.
int police_item(block_reader &r, void *ctx) {
    const char *const *q = static_cast<const char *const *>(ctx);
    return extract_policerule_description(r.fp, q[0], q[1], nullptr, 0, QOS_GLOBAL);
}

int shape_item(block_reader &r, void *ctx) {
    const char *const *q = static_cast<const char *const *>(ctx);
    return extract_shaperule_description(r.fp, q[0], q[1], nullptr, 0, QOS_GLOBAL);
}

}  // namespace

namespace {
// Indexed: every rule and class looks rules up by name.
using P = qos_police_rule_class_rec;
using S = qos_shape_rule_class_rec;
// Look-ups by domain, node type, name and sequence over the global rule lists that the extract
// functions append to.
lookup::keyed_index<P, &P::domainname, &P::nodetype, &P::policerulename, &P::sequence> police_by_name(
    prpoliceruledesclist);
lookup::keyed_index<S, &S::domainname, &S::nodetype, &S::shaperulename, &S::sequence> shape_by_name(
    prshaperuledesclist);
}  // namespace

int policerule_exists(const char *domainname, const char *nodetype, const char *name, int32_t sequence) {
    return police_by_name.find(domainname, nodetype, name, sequence) ? 1 : 0;
}

int shaperule_exists(const char *domainname, const char *nodetype, const char *name, int32_t sequence) {
    return shape_by_name.find(domainname, nodetype, name, sequence) ? 1 : 0;
}

// For example, an empty name gives the name message even when BITRATE is also empty; with name,
// bitrate and burst size all set, text is nullptr. Either way rule_verdict gets text along with
// policerule_exists and the duplicate message.
int validate_qospolicelist(const qos_police_rule_class_rec *rule, char *message) {
    const char *text = !rule->policerulename[0] ? "Error: police rule name not mentioned "
                       : !rule->bitrate[0]      ? "Error: BITRATE not mentioned "
                       : !rule->burstsize[0]    ? "Error: BURSTSIZE not mentioned "
                                                : nullptr;
    return rule_verdict(*rule, &P::policerulename, policerule_exists, text,
                        "Error: duplicate or multiple qos police rule %s ", message);
}

// Shape rules pass no missing-field text, so only the name look-up and the duplicate message go to
// rule_verdict.
int validate_qosshaperulelist(const qos_shape_rule_class_rec *rule, char *message) {
    return rule_verdict(*rule, &qos_shape_rule_class_rec::shaperulename, shaperule_exists, nullptr,
                        "Error: duplicate qos shape rule %s ", message);
}

int extract_policerule_description(FILE *fp, const char *domainname, const char *nodetype,
                                   const qos_police_rule_class_rec *tmpl, int embedded, qos_level kind) {
    police_desc d{};
    if (embedded) {
        d.rec = *tmpl;
        // The copied template's action list is dropped, so this rule builds its own actions, and
        // free_actions on failure frees only those.
        d.rec.actionlist = nullptr;
    } else {
        global_rule(d.rec, domainname, nodetype);
    }
    d.scope = scope_of(d.rec, embedded, kind);
    int line = Line;
    block_reader r(fp, *police_description_def.keys);
    // Reading failures and check failures both free the actions read so far and return 1 without
    // adding anything.
    if (read_rule_list(r, &d, police_matchrule) || police_checks(r, d, line)) {
        free_actions(d.rec);
        return 1;
    }
    // The finished rule is copied into a new record and appended to the global list that
    // police_by_name indexes.
    auto *added = alloc_record<qos_police_rule_class_rec>();
    *added = d.rec;
    prpoliceruledesclist.append(added);
    return 0;
}

int extract_shaperule_description(FILE *fp, const char *domainname, const char *nodetype,
                                  const qos_shape_rule_class_rec *tmpl, int embedded, qos_level kind) {
    shape_desc d{};
    if (embedded) {
        d.rec = *tmpl;
    } else {
        global_rule(d.rec, domainname, nodetype);
    }
    // Set after the template copy, so an embedded shape rule also starts at AVERAGE unless
    // BITRATETYPE is given.
    d.rec.bitratetype = kBitrateTypeUnset;
    d.scope = scope_of(d.rec, embedded, kind);
    int line = Line;
    block_reader r(fp, *shape_description_def.keys);
    // Shape rules own no action list, so a failure needs nothing freed.
    if (read_rule_list(r, &d, shape_matchrule) || shape_checks(r, d, line)) return 1;
    auto *added = alloc_record<qos_shape_rule_class_rec>();
    *added = d.rec;
    prshaperuledesclist.append(added);
    return 0;
}

namespace {
// Outer-block tables whose rows read each DESCRIPTION through the description definitions above.
constinit keyword_table_of policerulestokens{qos_rule_block_rows(&police_description_def).rows};
constinit keyword_table_of shaperulestokens{qos_rule_block_rows(&shape_description_def).rows};
}  // namespace

// The two trailing parameters are not used. rule_block reads the block and calls police_item for
// each entry it holds.
int parse_qospolicerules(FILE *fp, FILE *, const char *) {
    return rule_block(fp, policerulestokens, police_item, "qospolicerule",
                      "Error: Token '%s' not found in POLICERULE block :  @ %d\n", 1);
}

int parse_qosshaperules(FILE *fp, FILE *, const char *) {
    return rule_block(fp, shaperulestokens, shape_item, "qosshaperule",
                      "Error: Token '%s' not found in SHAPERULE block :  @ %d\n", 1);
}

namespace {

// The actions as the check above reads them: a rule inside a policy by its
// level's table, a free-standing one by either.
void police_lists(reference_out &out) {
    // The text follows the branches of police_checks: class table, policy-level table, or either
    // one for a free-standing rule.
    out.text("EXCEEDACTION, CONFIRMACTION and VIOLATEACTION, and what the ...ACTIONVALUE after each takes. "
             "A rule inside a QOSPOLICY class is held to the class's list, one at the policy level to the "
             "policy's, a free-standing rule to either. At the policy level:");
    write_vendor_list(out, "qosintpoliceactions", "action");
    out.text("In a class:");
    write_vendor_list(out, "qosclasspoliceactions", "action");
    // Each action table gets its own example, made by vendor_example from a template that holds
    // %1.
    for (const char *table : {"qosintpoliceactions", "qosclasspoliceactions"})
        out.example(vendor_example(table, "QOSPOLICERULES NORTH.PE BEGIN\n"
                                          "  DESCRIPTION = ( NAME = EXAMPLE , BITRATE = 2000000 , BURSTSIZE = 375000 ,\n"
                                          "                  CONFIRMACTION = %1 , EXCEEDACTION = drop )\n"
                                          "END\n"));
    out.text("A police match (MATCHRULE, or the rule MATCHRULENAME names, of USAGE `POLICERULE`) takes these TYPEs:");
    write_vendor_list(out, "qosintpolicematchtypes", "TYPE");
}

// The message matches the one validate_qospolicelist gives rule_verdict, so the two texts must
// change together.
constexpr block_unique qospolice_unique[] = {
    {.what = "A DESCRIPTION's NAME", .within = "the node type (every QOSPOLICERULES block of it)",
     .message = "Error: duplicate or multiple qos police rule %s "},
};
// Kept in step with the message validate_qosshaperulelist passes to rule_verdict.
constexpr block_unique qosshape_unique[] = {
    {.what = "A DESCRIPTION's NAME", .within = "the node type (every QOSSHAPERULES block of it)",
     .message = "Error: duplicate qos shape rule %s "},
};

// Police documentation: an example block, the uniqueness rule and the action and match-type lists
// from police_lists.
const block_doc qospolice_doc = with_lists(
    with_unique(node_block_doc("DOMAIN.TYPE BEGIN",
                               "QOSPOLICERULES NORTH.PE BEGIN\n"
                               "  DESCRIPTION = ( NAME = LIMIT , BITRATE = 2000000 , BURSTSIZE = 375000 ,\n"
                               "                  CONFIRMACTION = transmit , EXCEEDACTION = drop )\n"
                               "END\n"),
                qospolice_unique),
    police_lists);
const block_doc qosshape_doc = with_unique(node_block_doc("DOMAIN.TYPE BEGIN",
                                                          "QOSSHAPERULES NORTH.PE BEGIN\n"
                                                          "  DESCRIPTION = ( NAME = SHAPE )\n"
                                                          "END\n"),
                                           qosshape_unique);

}  // namespace

// Each result pairs the outer-block table with its documentation; the middle entry is always
// nullptr here.
block_keys qospolicerules_keys() { return {&policerulestokens, nullptr, &qospolice_doc}; }
block_keys qosshaperules_keys() { return {&shaperulestokens, nullptr, &qosshape_doc}; }
