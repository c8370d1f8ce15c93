// QOSPOLICY: the quality-of-service policies of a node type. Each policy is
// a DESCRIPTION followed by its policy-level rules, its own access lists and
// its numbered CLASS lists; the rules are read by the rule readers in their
// embedded mode, under names generated from the run's policy count.
#include <cstring>

#include "lookup.h"
#include "policy_blocks.h"
#include "registry.h"
#include "validations.h"

namespace {

// Reads a QOSPOLICY block of one node type into policy records. parse_qospolicy reads the
// DOMAIN.TYPE head and the M or O word, then passes each keyword to policy_item. policy_item sends
// it either to the step bound to its table row or, for rule keywords, to extract_commonqosdata. A
// policy_block carries state between these steps: the current policy, its next class number, the
// running rule counts and the generated rule name. Its qos_rule_site lets written rules, named
// rules and DROPTYPE fill the policy's rule columns. Access lists and policy-level rules must
// follow a DESCRIPTION and come before that policy's first CLASS, and classes must be numbered 1,
// 2, 3 in order.
const value_table QOSQueuetypes[] = {"CLASS-BASED", "PRIORITY", "CUSTOM", ""};
// direction_value checks r.tok against this table. The DIRECTION row is marked .lower and
// documented as accepting any case.
const value_table Direction[] = {"in", "out", ""};

// ---------------------------------------------------------- description

struct policy_desc {
    // Computed once in extract_QOSPolicy_description, after the domain and node type are stored
    // and before the list is read.
    qos_scope scope;
    // The DESCRIPTION rows write here through NDL_TEXT offsets, which are taken relative to
    // policy_desc rather than to the record.
    qos_policy_class_rec rec;
};

// Runs once a DIRECTION value is read. A value outside Direction fails the list; 0 lets reading go
// on.
int direction_value(block_reader &r, const keyword_rule &, void *) {
    if (!validate_var(Direction, r.tok)) return r.fail("ERROR: Invalid value for DIRECTION: '%s' @ %d\n", r.tok, Line);
    return 0;
}

// Runs only when QUEUETYPE is actually given. Without it the record keeps kQueueTypeUnset, the
// value the row's .unset also names.
int queuetype_value(block_reader &r, const keyword_rule &, void *) {
    if (!validate_var(QOSQueuetypes, r.tok)) return r.fail("ERROR: Wrong value for QUEUETYPE: '%s' @ %d\n", r.tok, Line);
    return 0;
}

// Any word the table does not list ends the DESCRIPTION list as an error rather than being
// skipped.
int not_an_attribute(block_reader &r, void *) { return r.fail("invalid attribute in variable list @%d\n", Line); }

// NAME, OWNER, QUEUEGROUPNAME, DIRECTION and USAGE are mandatory. Only CONTEXT may repeat; a
// second copy of any other keyword gets dup_msg.
constinit keyword_table_of QOSpolicies_desctokens{
    {
        {.name = "NAME", .mandatory = 1, .maxlen = 100, .field = NDL_TEXT(policy_desc, rec.policyname)},
        {.name = "OWNER", .mandatory = 1, .maxlen = 100, .field = NDL_TEXT(policy_desc, rec.owner)},
        {.name = "QUEUEGROUPNAME", .mandatory = 1, .maxlen = 100, .field = NDL_TEXT(policy_desc, rec.classrulename)},
        {.name = "CONTEXT", .maxlen = 100, .kind = value_kind::quoted, .length = length_rule::own,
         .kind_msg = "Error: Specify CONTEXT within quotes: %s @ %d\n", .repeatable = true, .after = context_check,
         .checks = "a context of the node type, such as `\"BYHOST()\"`"},
        {.name = "DIRECTION", .mandatory = 1, .maxlen = 30, .field = NDL_TEXT(policy_desc, rec.direction),
         .lower = true, .after = direction_value, .checks = "`in` or `out`, in any case"},
        {.name = "USAGE", .mandatory = 1, .maxlen = 30, .field = NDL_TEXT(policy_desc, rec.usage1), .upper = true},
        {.name = "QUEUETYPE", .maxlen = 30, .field = NDL_TEXT(policy_desc, rec.queuetype), .upper = true,
         .after = queuetype_value, .checks = "`CLASS-BASED`, `PRIORITY` or `CUSTOM`", .unset = kQueueTypeUnset},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = kQosListStyle,
     .dup_msg = "ERROR: Duplicate token: '%s' @ %d\n",
     .other = not_an_attribute,
     .others = "Any other word is refused with \"invalid attribute in variable list\"."}};

// Read by extract_QOSPolicy_description, and also attached to the DESCRIPTION row of
// QOSpoliciesrulestokens.
const entry_def policy_description_def{.keys = &QOSpolicies_desctokens};

using Q = qos_policy_class_rec;
// These indexes and free_policyid all look into prqospolicydesclist, so they see every policy of
// the node type appended so far, not just those of the current block.
lookup::keyed_index<Q, &Q::domainname, &Q::nodetype, &Q::policyname> policy_by_name(prqospolicydesclist);
// Keyed on the queue group name, so a second policy with the same QUEUEGROUPNAME is refused even
// under a different NAME.
lookup::keyed_index<Q, &Q::domainname, &Q::nodetype, &Q::classrulename> policy_by_group(prqospolicydesclist);
// Scoped by domain and node type only, so policies of different node types may hold the same id.
lookup::lowest_free<Q, &Q::policyid, &Q::domainname, &Q::nodetype> free_policyid(prqospolicydesclist);

// Duplicates and the variables of the names: 1 ok, 0 reported. Sub-queues
// are read back by their queue group name alone, so one name serves one
// policy of a node type whatever its queue type: a second policy of that
// name would get the first one's classes at every reload.
int validate_policydesc(block_reader &r, const qos_policy_class_rec &rec) {
    // Checked before the record is appended, so the new policy never matches itself. Either clash
    // reports the new policy's NAME, even when only the queue group name is shared.
    if (policy_by_name.find(rec.domainname, rec.nodetype, rec.policyname) ||
        policy_by_group.find(rec.domainname, rec.nodetype, rec.classrulename)) {
        r.fail("Error: duplicate QOSPOLICY description: '%s' @ %d\n ", rec.policyname.c_str(), Line);
        return 0;
    }
    // Output slot of validate_commandvar, shared by both calls below; nothing here reads it
    // afterwards.
    int type = 0;
    // Checks the variables in the queue group name against the policy's domain, node type and its
    // three contexts.
    if (!validate_commandvar(rec.domainname, rec.nodetype, rec.context1, rec.context2, rec.context3,
                             rec.classrulename, &type)) {
        // The problem is reported through flag_check, and the description is refused with 0.
        flag_check(r);
        return 0;
    }
    // Only warns: the policy is still accepted when it has a CONTEXT that is_ifcontext rejects and
    // g_varused is clear.
    if (!g_varused && rec.context1[0] && !is_ifcontext(rec.context1))
        logmsg("WARNING: QOSPolicy '%s' for '%s.%s' has a CONTEXT and does not have any variables in the "
               "QUEUEGROUPNAME, may cause duplicate entries: @ %d \n",
               rec.classrulename.c_str(), rec.domainname.c_str(), rec.nodetype.c_str(), Line);
    // OWNER is checked the same way but after the group name, so a group name error is the one
    // reported first.
    if (!validate_commandvar(rec.domainname, rec.nodetype, rec.context1, rec.context2, rec.context3, rec.owner,
                             &type)) {
        flag_check(r);
        return 0;
    }
    return 1;
}

// The lowest id from 1 that no policy of the node type holds. The list is
// emptied before a QOS section and every policy takes the next id, so the
// ids of a node type are 1, 2, ... without a gap.
int32_t next_policyid(const qos_policy_class_rec &rec) { return free_policyid.get(rec.domainname, rec.nodetype); }

// One DESCRIPTION list, from its "=" to its ")": the policy appended and
// handed back.
int extract_QOSPolicy_description(FILE *fp, const char *domainname, const char *nodetype, int mandatory,
                                  qos_policy_class_rec **out) {
    // Zero-initialised, so contexts and rule columns start empty; the list fills d.rec.
    policy_desc d{};
    qos_policy_class_rec &rec = d.rec;
    store_text(rec.domainname, domainname, kText - 1);
    store_text(rec.nodetype, nodetype, kText - 1);
    // QUEUETYPE is optional, and this sentinel survives when the list does not give it.
    rec.queuetype = kQueueTypeUnset;
    // OWNER, DIRECTION and USAGE start as a single space. All three are mandatory, so a list that
    // passes check_mandatory has set each of them.
    rec.owner = " ";
    rec.direction = " ";
    rec.usage1 = " ";
    rec.mandatory = mandatory;
    // scope_of reads the domain and node type just stored, so this call must follow the store_text
    // calls.
    d.scope = scope_of(rec);
    // Kept so that a missing mandatory token is reported at the line where the list started.
    int line = Line;

    block_reader r(fp, *policy_description_def.keys);
    // Nonzero means the list had an error; nothing is appended then.
    if (read_rule_list(r, &d, nullptr)) return 1;
    if (!r.check_mandatory("qospolicydesc", "ERROR: Token '%s' not found in QOSMARKRULES @ %d\n", line)) return 1;
    if (!validate_policydesc(r, rec)) return 1;
    // Taken after validation and before the append, so the new record does not count itself. With
    // ids 1 and 2 already held for this node type, the new policy gets 3.
    rec.policyid = next_policyid(rec);
    // Both columns of the table are the direction for a parsed policy.
    rec.usage2 = rec.direction;
    // The validated record is copied into storage from alloc_record. Both the list and *out then
    // point at that copy, not at the local d.
    auto *added = alloc_record<qos_policy_class_rec>();
    *added = rec;
    prqospolicydesclist.append(added);
    *out = added;
    return 0;
}

// ---------------------------------------------------------- rules

struct rule_words {
    const char *rule;   // the keyword that embeds one (none for drop rules)
    const char *named;  // the keyword that names one
    // Format used when a written rule follows a ...RULENAME of its kind; it is given the keyword.
    const char *both;
    // Format used when a name follows any earlier rule of its kind, named or written; it is given
    // the name.
    const char *multiple;
    // Format used when exists finds no rule of that name.
    const char *missing;
    // Looks up a rule by domain, node type and name. extract_commonqosdata always asks for
    // sequence 1.
    int (*exists)(const char *domainname, const char *nodetype, const char *name, int32_t sequence);
};

// extract_commonqosdata indexes this by kind and the doc rows use kWords[QOS_MARK] and so on, so
// row k must describe kind k. The drop row has no rule keyword, so DROPTYPE is the only way to
// write a drop rule in place.
constexpr rule_words kWords[QOS_RULE_KINDS] = {
    {"MARKRULE", "MARKRULENAME",
     "ERROR: Both MARKRULE and MARKRULENAME cannot be given for same Policy or Class: '%s' @ %d\n",
     "ERROR:Multiple MARKRULENAME or both MARKRULE and MARKRULENAME cannot be given for same Policy or Class: '%s' "
     "@ %d\n",
     "Error: MARKRULENAME %s referred by QOSPOLICY Description @%d is missing\n", markrule_exists},
    {"POLICERULE", "POLICERULENAME",
     "ERROR:Both POLICERULE and POLICERULENAME cannot be given for same Policy or Class: '%s' @ %d\n",
     "ERROR:Multiple POLICERULENAME or both POLICERULE and POLICERULENAME cannot be given for same Policy or "
     "Class: '%s' @ %d\n",
     "Error: POLICERULENAME %s referred by QOSPOLICY Description @%d is missing\n", policerule_exists},
    {"SHAPERULE", "SHAPERULENAME",
     "ERROR:Both SHAPERULE and SHAPERULENAME cannot be given for same Policy or Class: '%s' @ %d\n",
     "ERROR:Multiple SHAPERULENAME or both SHAPERULE and SHAPERULENAME cannot be given for same Policy or "
     "Class: '%s' @ %d\n",
     "Error: SHAPERULE %s referred by QOSPOLICY Description @%d is missing\n", shaperule_exists},
    {nullptr, "DROPRULENAME", nullptr, "ERROR:Multiple drop rules cannot be given for same Policy or Class: '%s' @ %d\n",
     "Error: DROPRULENAME %s referred by QOSPOLICY Description @%d is missing\n", droprule_exists},
};

// The record an embedded rule starts from: the policy's names and
// contexts, the site's owner, usage and repeatby.
template <class Rule>
Rule rule_template(const qos_rule_site &site, text_field<kText> Rule::*name, int32_t sequence) {
    const qos_policy_class_rec &p = *site.policy;
    Rule t{};
    copy_scope(t, p);
    t.owner = site.owner;
    t.usage1 = site.usage1;
    // usage2 carries the policy's direction, as it does in the policy record itself.
    t.usage2 = p.direction;
    t.repeatby = site.repeatby;
    // The rule is filed under the site's generated name, such as 3-plcy-GOLD-Q. That same name is
    // what the policy or class rule column then holds.
    t.*name = site.name;
    // The n-th written rule of a kind gets sequence n within its policy. The exception is a
    // class's police rule, which always gets 1.
    t.sequence = sequence;
    return t;
}

// Reads the embedded rule list that follows in r.fp through the kind's own description reader. Any
// kind other than mark or police goes to the shape reader; drop never arrives here, because kWords
// gives it no rule keyword.
int read_embedded(block_reader &r, const qos_rule_site &site, int kind, int32_t sequence) {
    // Level 1 is the policy itself. Any other level selects the class variants QOSCLASSPOLICE and
    // QOSCLASSSHAPE.
    bool policy_level = site.level == 1;
    if (kind == QOS_MARK) {
        auto t = rule_template(site, &qos_mark_rule_class_rec::markrulename, sequence);
        return extract_markrule_description(r.fp, t.domainname, t.nodetype, &t, 1);
    }
    if (kind == QOS_POLICE) {
        auto t = rule_template(site, &qos_police_rule_class_rec::policerulename, sequence);
        return extract_policerule_description(r.fp, t.domainname, t.nodetype, &t, 1,
                                              policy_level ? QOSINTPOLICE : QOSCLASSPOLICE);
    }
    auto t = rule_template(site, &qos_shape_rule_class_rec::shaperulename, sequence);
    return extract_shaperule_description(r.fp, t.domainname, t.nodetype, &t, 1,
                                         policy_level ? QOSINTSHAPE : QOSCLASSSHAPE);
}

// ---------------------------------------------------------- the block

struct policy_block {
    char domainname[kName];
    char nodetype[kName];
    // 1 when the head said M. It is passed into every policy the block describes.
    int mandatory;
    qos_policy_class_rec *policy;  // the current one
    // Reset to 1 by each DESCRIPTION; read_numbered refuses any CLASS whose number differs from
    // it.
    int expected;                  // the next CLASS number
    // Once set, ACCESSLIST and policy-level rules are refused until the next DESCRIPTION clears
    // it.
    bool classes;                  // a class of it was read
    // Indexed by kind, QOS_MARK to QOS_SHAPE. The site points at this array and
    // extract_QOSPolicy_class receives it, so the policy level and its classes draw on the same
    // counters.
    int counts[3];                 // running mark, police and shape counts
    // Rebuilt by each DESCRIPTION: a policy count of 3 and queue group GOLD-Q give 3-plcy-GOLD-Q.
    char name[kText];              // "%d-plcy-%s"
    // Describes the policy level to the rule readers: the policy, level 1, its owner and usage
    // words, the generated name, and its four rule columns.
    qos_rule_site site;
};

policy_block &block_of(void *rec) { return *static_cast<policy_block *>(rec); }

// ---- the keywords the block's own code reads: each row's step, the value
// (or the group's first token) in r.tok ----

int start_policy(block_reader &r, const keyword_rule &, void *rec) {
    policy_block &b = block_of(rec);
    qos_policy_class_rec *p = nullptr;
    // If the DESCRIPTION fails, b.policy still points at the previous policy, and none of the
    // state below is reset.
    if (extract_QOSPolicy_description(r.fp, b.domainname, b.nodetype, b.mandatory, &p)) return 1;
    b.policy = p;
    // policy_name_scope clears this when parse_qospolicy returns.
    g_policyname = p->classrulename;
    b.expected = 1;
    b.classes = false;
    // Each policy numbers its written mark, police and shape rules from 1.
    b.counts[0] = b.counts[1] = b.counts[2] = 1;
    // Incremented before the name is built, so each policy's name carries a new count.
    ++policynumber;
    // %.100s caps the group name at 100 characters, which is also QUEUEGROUPNAME's maxlen.
    std::snprintf(b.name, sizeof b.name, "%d-plcy-%.100s", policynumber, p->classrulename.c_str());
    // The empty named flags record that no ...RULENAME has been given yet for this policy.
    b.site = qos_rule_site{p, 1, p->classrulename, "POLICY", " ", b.name,
                           {p->markrule, p->policerule, p->shaperule, p->droprule}, {}, b.counts};
    return 0;
}

int read_class(block_reader &r, const keyword_rule &, void *rec) {
    policy_block &b = block_of(rec);
    if (!b.policy) return r.fail("Error: Description needs to be given before class @%d\n", Line);
    int32_t number = 0;
    // Reads "# n" and accepts n only when it equals expected. For example, after classes 1 and 2,
    // CLASS # 4 is refused.
    if (read_numbered(r, b.expected, "Error: class in Qospolicy rule do not follow the proper sequence: %d %s @ %d\n",
                      &number))
        return 1;
    // counts is passed on so that rules written in the class continue the policy's numbering.
    if (extract_QOSPolicy_class(r.fp, b.policy, number, b.counts)) return 1;
    ++b.expected;
    b.classes = true;
    return 0;
}

int take_accesslist(block_reader &r, const keyword_rule &, void *rec) {
    policy_block &b = block_of(rec);
    // An ACCESSLIST is valid only after a DESCRIPTION and before that policy's first CLASS.
    if (!b.policy || b.classes)
        return r.fail("Error: ACCESSLIST should be given only between POLICY DESCRIPTION and CLASS @%d\n", Line);
    // Returns the current token to the reader, so that extract_policy_acl reads the ACCESSLIST
    // group from its start.
    r.push_back();
    return extract_policy_acl(r.fp, *b.policy);
}

int take_droptype(block_reader &r, const keyword_rule &, void *rec) {
    policy_block &b = block_of(rec);
    // Unlike the rule keywords, DROPTYPE is not refused once classes have been read; it only needs
    // a DESCRIPTION.
    if (!b.policy) return r.fail("Error: Invalid Attribute @%d\n", Line);
    return attach_droptype(r, b.site, scope_of(*b.policy));
}

// A keyword of the table: its own step, else a rule of the policy level.
int policy_item(block_reader &r, void *ctx) {
    policy_block &b = *static_cast<policy_block *>(ctx);
    char keyword[kTokenSize];
    // Copied because reading the attribute's value below overwrites r.tok.
    std::memcpy(keyword, r.tok, sizeof keyword);
    // Group rows such as DESCRIPTION or POLICERULE have no "= value" here, so r.tok keeps the
    // keyword.
    bool attribute = r.kind == TOKEN_ATTRIBUTE;
    if (attribute) {
        if (!r.expect("=", "Error: Invalid syntax '=' expected @ %d\n", false)) return 1;
        r.read();
    }
    // Rows bound with read_by (DESCRIPTION, CLASS, ACCESSLIST, DROPTYPE) run their own step. Every
    // other row is a rule keyword.
    const keyword_rule *row = r.keys->row(keyword);
    if (row->after) return row->after(r, *row, &b);
    // The rules of the policy level stand before its first class.
    if (!b.policy || b.classes) return r.fail("ERROR: Invalid Attribute @%d\n", Line);
    // Only attribute values are length-checked, against the row's maxlen; a ...RULENAME longer
    // than 100 characters is refused.
    if (attribute && std::strlen(r.tok) > static_cast<size_t>(row->maxlen)) return r.fail(kQosTooLong, r.tok, Line);
    // Group rules get an empty value, and extract_commonqosdata reads their list from the file.
    return extract_commonqosdata(r, keyword, attribute ? r.tok : "", b.site);
}

constexpr char kPolicyRuleName[] =
    "`= name`, between the policy's DESCRIPTION and its first CLASS: a rule of that kind for the node type";

// The ...RULENAME rows and the POLICERULE and SHAPERULE groups have no step of their own, so
// policy_item routes them to extract_commonqosdata. There is no MARKRULE row at this level.
constinit keyword_table_of QOSpoliciesrulestokens{{
    token_row("BEGIN", TOKEN_BEGIN),
    with_entry(read_by(token_row("DESCRIPTION", TOKEN_GROUP, 0), start_policy), &policy_description_def,
               "`DESCRIPTION = ( ... )`: it opens a policy, to which the keywords after it belong"),
    with_entry(read_by(token_row("CLASS", TOKEN_GROUP), read_class), &qos_class_def,
               "`CLASS # n = ( ... )`, after the DESCRIPTION: the policy's classes numbered 1, 2, 3 in order"),
    with_entry(read_by(token_row("ACCESSLIST", TOKEN_GROUP), take_accesslist), &qos_access_def,
               "`ACCESSLIST = ( ... )` and its `FORMAT = ( ... )` entries, as many lists as needed, between the "
               "policy's DESCRIPTION and its first CLASS. Such a list serves only the matches written in the "
               "policy (a class's MATCHRULE): a QOSMATCHRULES block names the lists of ACCESSLIST blocks"),
    stored_as(read_by(with_checks(token_row("DROPTYPE", TOKEN_ATTRIBUTE, 30), "`= value`, after a DESCRIPTION"),
                      take_droptype),
              stored_form::upper),
    with_checks(token_row("MARKRULENAME", TOKEN_ATTRIBUTE, 100), kPolicyRuleName),
    with_checks(token_row("POLICERULENAME", TOKEN_ATTRIBUTE, 100), kPolicyRuleName),
    with_checks(token_row("SHAPERULENAME", TOKEN_ATTRIBUTE, 100), kPolicyRuleName),
    with_checks(token_row("DROPRULENAME", TOKEN_ATTRIBUTE, 100), kPolicyRuleName),
    with_entry(token_row("POLICERULE", TOKEN_GROUP, 100), &police_description_def,
               "`POLICERULE = ( ... )`, a police rule written between the policy's DESCRIPTION and its first CLASS"),
    with_entry(token_row("SHAPERULE", TOKEN_GROUP, 100), &shape_description_def,
               "`SHAPERULE = ( ... )`, a shape rule written between the policy's DESCRIPTION and its first CLASS"),
    token_row("#", TOKEN_HASH),
    token_row("(", TOKEN_LPAREN),
    token_row(")", TOKEN_RPAREN),
    token_row("=", TOKEN_EQUAL),
    token_row("END", TOKEN_END),
}};

// g_policyname names the current policy only while its block is read.
struct policy_name_scope {
    // As a destructor it runs on every return from parse_qospolicy, early failures included.
    ~policy_name_scope() { g_policyname = ""; }
};

}  // namespace

int attach_droptype(block_reader &r, qos_rule_site &site, const qos_scope &scope) {
    // A drop rule already recorded for this site, by DROPRULENAME or an earlier DROPTYPE, makes
    // any further DROPTYPE an error.
    if (site.out[QOS_DROP][0]) return r.fail("ERROR: Drop rule redefinition: @ %d\n", Line);
    // Values over 30 characters are refused before the case change.
    if (std::strlen(r.tok) > 30) return r.fail(kQosTooLong, r.tok, Line);
    // Upper-cased in place, so both the vendor check and setdroptype see the upper-case form.
    converttocap(r.tok, r.tok, sizeof r.tok);
    int result = 0;
    // check_vendor sets result nonzero to refuse the value for this scope.
    check_vendor(r, "qosdroptypes", r.tok, "", scope, Line, &result);
    if (result) return 1;
    const qos_policy_class_rec &p = *site.policy;
    // Registers the drop rule under the site's generated name, with the policy's scope and
    // direction and the site's owner and usage.
    if (!setdroptype(r.tok, p.domainname, p.nodetype, p.context1, p.context2, p.context3, site.owner, site.usage1,
                     p.direction, site.name)) {
        flag_check(r);
        return 1;
    }
    // The column takes the name only after setdroptype succeeds; this is what the redefinition
    // check above tests.
    site.out[QOS_DROP].set(site.name);
    return 0;
}

int extract_commonqosdata(block_reader &r, const char *keyword, const char *value, qos_rule_site &site) {
    const qos_policy_class_rec &p = *site.policy;
    for (int k = 0; k < QOS_RULE_KINDS; ++k) {
        const rule_words &w = kWords[k];
        text_ref out = site.out[k];
        if (w.rule && !std::strcmp(keyword, w.rule)) {
            // A mark rule cannot be written in place at the policy level.
            if (k == QOS_MARK && site.level == 1) return r.fail("ERROR: Invalid token: '%s' @ %d\n", keyword, Line);
            // A rule named by its ...RULENAME keyword is the one rule of
            // its kind here.
            if (site.named[k]) return r.fail(w.both, keyword, Line);
            // A class polices once: its police rule is always the first.
            bool single = k == QOS_POLICE && site.level == 2;
            // Example: with counts[QOS_SHAPE] at 2, the policy's second SHAPERULE is read as
            // sequence 2, and the count becomes 3.
            if (read_embedded(r, site, k, single ? 1 : site.counts[k])) return 1;
            if (!single) ++site.counts[k];
            // Once the column holds the site's name, a later ...RULENAME of this kind finds it
            // non-empty and is refused.
            out.set(site.name);
            return 0;
        }
        if (!std::strcmp(keyword, w.named)) {
            // Any earlier rule of this kind, whether named or written, makes a name an error.
            if (out[0]) return r.fail(w.multiple, value, Line);
            // The named rule must already be defined for this domain and node type, looked up at
            // sequence 1.
            if (!w.exists(p.domainname, p.nodetype, value, 1)) return r.fail(w.missing, value, Line);
            out.set(value);
            // Recorded so that a later written rule of this kind gets the "both" message.
            site.named[k] = true;
            return 0;
        }
    }
    return r.fail("ERROR: Unknown attribute : '%s' @ %d\n", keyword, Line);
}

int parse_qospolicy(FILE *fp, FILE *, const char *) {
    policy_name_scope clear_on_exit;
    block_reader r(fp, QOSpoliciesrulestokens);
    policy_block b{};
    // Fills domainname and nodetype from the DOMAIN.TYPE head; a malformed head stops the block.
    if (read_rule_qualifier(r, b.domainname, b.nodetype)) return 1;
    r.read_upper();
    if (r.is("M")) {
        // M makes every policy of the block mandatory; with O, mandatory stays 0.
        b.mandatory = 1;
    } else if (!r.is("O")) {
        // Flagged rather than failed, so reading continues and the rest of the block is still
        // checked.
        r.flag("Error: M or O needs to be specified for qospolicy @%d\n", Line);
        // Without the word, BEGIN stands in its place.
        if (r.kind == TOKEN_BEGIN) r.push_back();
    }
    // A word other than M, O or BEGIN was not pushed back, so this expect fails on it.
    if (!r.expect("BEGIN", "Error: Keyword 'BEGIN' expected : %s @%d\n")) return 1;
    // Every keyword up to END goes through policy_item, which works on b.
    return read_rule_items(r, policy_item, &b);
}

namespace {

void qospolicy_lists(reference_out &out) {
    class_usage_lists(out);
    // Shared by the policy-level and class-level DROPTYPE, so this one list documents both.
    out.text("DROPTYPE, at the policy level or in a class, is one of these (in any case, stored in upper case):");
    write_vendor_list(out, "qosdroptypes", "drop type");
    // The example's %1 is left for vendor_example, which is given the same qosdroptypes table.
    out.example(vendor_example("qosdroptypes",
                               "QOSPOLICY NORTH.PE M BEGIN\n"
                               "  DESCRIPTION = ( NAME = EXAMPLE , OWNER = \"NORTH\" , QUEUEGROUPNAME = EXAMPLE ,\n"
                               "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = CLASS-BASED )\n"
                               "  CLASS # 1 = ( NAME = DEFAULT , DROPTYPE = %1 )\n"
                               "END\n"));
}

// A policy of one class, and the policies its rows add after it.
constexpr char kOnePolicy[] = "QOSPOLICY NORTH.PE M BEGIN\n"
                              "  DESCRIPTION = ( NAME = GOLD , OWNER = \"NORTH\" , QUEUEGROUPNAME = GOLD-Q ,\n"
                              "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = CLASS-BASED )\n"
                              "  CLASS # 1 = ( NAME = DEFAULT )\n"
                              "END\n";
constexpr char kPolicyClass[] = "  CLASS # 1 = ( NAME = DEFAULT )\n";
// The same text validate_policydesc prints, trailing space included.
constexpr char kPolicyDuplicate[] = "Error: duplicate QOSPOLICY description: '%s' @ %d\n ";
// One rule of a kind, named or written, at the policy's level or in a
// class: `again` names the rule of `needs` twice at the policy's level.
constexpr block_unique rule_name_row(const rule_words &w, const char *what, const char *again, const char *needs) {
    // Every rule-name row shares the scope text and example, and takes its message from the kind's
    // kWords multiple format.
    return {.what = what,
            .within = "the policy's level, or a class", .message = w.multiple,
            .part = "QUEUETYPE = CLASS-BASED )\n", .again = again, .example = kOnePolicy, .needs = needs};
}

// The messages here repeat the formats printed by validate_policydesc, attach_droptype and the
// kWords entries.
constexpr block_unique qospolicy_unique[] = {
    {.what = "A DESCRIPTION's NAME", .within = "the node type (every QOSPOLICY block of it)",
     .message = kPolicyDuplicate, .part = kPolicyClass,
     .again = "  DESCRIPTION = ( NAME = GOLD , OWNER = \"NORTH\" , QUEUEGROUPNAME = SILVER-Q ,\n"
              "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = CLASS-BASED )\n"
              "  CLASS # 1 = ( NAME = DEFAULT )\n",
     .example = kOnePolicy},
    {.what = "A DESCRIPTION's QUEUEGROUPNAME", .within = "the node type (every QOSPOLICY block of it)",
     .message = kPolicyDuplicate, .part = kPolicyClass,
     .again = "  DESCRIPTION = ( NAME = SILVER , OWNER = \"NORTH\" , QUEUEGROUPNAME = GOLD-Q ,\n"
              "                  DIRECTION = in , USAGE = CUSTOMER , QUEUETYPE = CLASS-BASED )\n"
              "  CLASS # 1 = ( NAME = DEFAULT )\n",
     .example = kOnePolicy,
     .means = "the name it quotes is the NAME of the second policy, although its QUEUEGROUPNAME is the one shared"},
    {.what = "A CLASS's NAME", .within = "the policy", .message = "ERROR: Duplicate class : '%s' @ %d\n",
     .part = kPolicyClass, .again = "  CLASS # 2 = ( NAME = DEFAULT )\n", .example = kOnePolicy},
    {.what = "DROPTYPE, after a DROPTYPE or DROPRULENAME (in a class a second DROPTYPE is a repeated keyword)",
     .within = "the policy's level, or a class", .message = "ERROR: Drop rule redefinition: @ %d\n",
     .part = "QUEUETYPE = CLASS-BASED )\n", .again = "  DROPTYPE = RED\n  DROPTYPE = RED\n", .example = kOnePolicy},
    rule_name_row(kWords[QOS_MARK], "MARKRULENAME (one mark rule, named or written as MARKRULE)", "  MARKRULENAME = MARK\n  MARKRULENAME = MARK\n", "QOSMARKRULES"),
    rule_name_row(kWords[QOS_POLICE], "POLICERULENAME (one police rule, named or written as POLICERULE)",
                  "  POLICERULENAME = LIMIT\n  POLICERULENAME = LIMIT\n", "QOSPOLICERULES"),
    rule_name_row(kWords[QOS_SHAPE], "SHAPERULENAME (one shape rule, named or written as SHAPERULE)",
                  "  SHAPERULENAME = SHAPE\n  SHAPERULENAME = SHAPE\n", "QOSSHAPERULES"),
    rule_name_row(kWords[QOS_DROP], "DROPRULENAME (one drop rule, named or given by DROPTYPE)", "  DROPRULENAME = WRED\n  DROPRULENAME = WRED\n", "QOSDROPRULES"),
};

// The head pattern includes the M word that parse_qospolicy requires after DOMAIN.TYPE.
const block_doc qospolicy_doc = with_lists(with_unique(node_block_doc("DOMAIN.TYPE M BEGIN",
                                                                      "QOSPOLICY NORTH.PE M BEGIN\n"
                                                                      "END\n"),
                                                       qospolicy_unique),
                                           qospolicy_lists);

}  // namespace

// Gives the block's keyword table and its documentation; the middle slot is null for this block.
block_keys qospolicy_keys() { return {&QOSpoliciesrulestokens, nullptr, &qospolicy_doc}; }
