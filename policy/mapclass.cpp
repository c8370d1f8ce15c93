// The MAP-CLASS block of the ROUTING section: a DESCRIPTION names a frame
// relay or ATM map class, and each ATTRIBUTES line after it is one
// DOMAINMAPCLASS row with its rates and queues. The usage chooses the
// attribute words; both kinds share the columns.
#include <cstdint>
#include <cstring>

#include "policy.h"
#include "records_policy.h"
#include "registry.h"
#include "routepolicy.h"
#include "validations.h"

namespace {

const value_table MapClassUsage[] = {"framerelay", "atm", ""};

using R = domain_map_class_rec;

// Casts the opaque record pointer that the framework passes to each keyword check into the map
// class record; every check in this block is handed one of these records.
R &class_of(void *rec) { return *static_cast<R *>(rec); }

// ------------------------------------------------------------ DESCRIPTION

int class_usage(block_reader &r, const keyword_rule &, void *) {
    // The USAGE token must be one of the MapClassUsage words; the row stores it lower-cased, so
    // "ATM" and "atm" both pass and later compare equal to the attribute table's `when` word.
    return lower_value_in(r, MapClassUsage, "ERROR: Invalid  name specified  for mapclass usage : %s @ %d\n");
}

// The owner column is read back without a NULL default.
int class_owner(block_reader &r, const keyword_rule &, void *) {
    // A token whose first character is zero fails with the line number; any other owner passes
    // unchanged.
    return r.tok[0] ? 0 : r.fail("ERROR: OWNER must not be empty : @ %d\n", Line);
}

int class_context(block_reader &r, const keyword_rule &, void *rec) {
    R &c = class_of(rec);
    // The record's domain, node type and three context places go to add_context, which fills the
    // next free place. The first message is for a context without an aggregation function; the
    // second is for a fourth CONTEXT.
    return add_context(r, {c.domainname, c.nodetype, c.context1, c.context2, c.context3},
                       "ERROR: context should have a aggregation function: %s @ %d\n",
                       "ERROR: Maximum of three contexts can be given: @ %d\n");
}

int description_checks(block_reader &r, void *rec, void *) {
    R &c = class_of(rec);
    // NAME, USAGE and OWNER are marked mandatory in the table, so a description lacking any of
    // them stops here with 1. The error reports the line where the description began.
    if (!r.check_mandatory("mapclassdescriptiontokens",
                           "ERROR : Mandatory field '%s' for DESCRIPTION in MAPCLASS not defined: %d\n", r.start_line))
        return 1;
    // Only warns: a CONTEXT combined with a NAME that has no variables can produce rows with the
    // same name for different contexts.
    check_name_owner(r, {c.domainname, c.nodetype, c.context1, c.context2, c.context3}, c.mapclassname, c.owner,
                     "WARNING: MAP CLASS '%s' for '%s.%s' has a CONTEXT and does not have any variables in the NAME, "
                     "may cause duplicate entries : @ %d. \n\n");
    // Accepted all the same: the block reads on, the file fails.
    if (validate_domainmapclass(c.domainname, c.nodetype, c.context1, c.context2, c.context3, c.mapclassname))
        r.flag("ERROR: Duplicate definition for mapclass. Already defined for node : %s @ %d\n", c.mapclassname.c_str(),
               Line);
    return 0;
}

constinit keyword_table_of mapclassdescriptiontokens{
    {
        quoted_key("NAME", 1, 80, "ERROR: Specify map name within quotes: %s @ %d\n", NDL_TEXT(R, mapclassname)),
        {.name = "USAGE", .mandatory = 1, .maxlen = 80, .toolong_msg = kMaxLength, .toolong_err = on_error::fail,
         .field = NDL_TEXT(R, usage), .stored = stored_form::lower, .before = class_usage, .checks = "`framerelay` or `atm`, in any case"},
        {.name = "OWNER", .mandatory = 1, .maxlen = 80, .kind = value_kind::quoted,
         .kind_msg = "ERROR :Specify mapclass owner within quotes: %s @ %d\n", .toolong_msg = kMaxLength,
         .toolong_err = on_error::fail, .field = NDL_TEXT(R, owner), .after = class_owner, .checks = "not empty"},
        context_key(class_context),
        refused_row("TYPE", TOKEN_ATTRIBUTE),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    list_options(kEqualLine, false, "ERROR: ',' or ')' expected : %s @ %d\n", empty_list<description_checks>)};

// The DESCRIPTION group reads with this table, and description_checks runs once its list is
// complete.
const entry_def description_def = line_entry(&mapclassdescriptiontokens, description_checks);

// ------------------------------------------------------------- ATTRIBUTES

int number_value(block_reader &r, const keyword_rule &rule, void *rec) {
    const R &c = class_of(rec);
    // A rate value must be a number, or a numeric function valid for this domain, node type and
    // contexts. Any other value stops the list and names the keyword, e.g. "Numeric value expected
    // for PEAK".
    if (!validate_numberfunction(c.domainname, c.nodetype, c.context1, c.context2, c.context3, r.tok))
        return r.fail("ERROR: Numeric value expected for %s : %s @ %d\n", rule.name, r.tok, Line);
    return 0;
}

int queue_value(block_reader &r, const keyword_rule &, void *rec) {
    const R &c = class_of(rec);
    int type = 0;
    // A queue value that is not a valid command variable for this scope is only flagged pending.
    // The list keeps reading and the record keeps the value.
    if (!validate_commandvar(c.domainname, c.nodetype, c.context1, c.context2, c.context3, r.tok, &type))
        flag_pending(r);
    return 0;
}

// Every rate row caps its value at 80 characters and runs number_value before storing. A queue row
// runs queue_value after storing instead.
constexpr keyword_rule rate(const char *name, field_ref field) {
    return keyword_rule{.name = name, .maxlen = 80, .toolong_msg = kMaxLength, .toolong_err = on_error::fail,
                        .field = field, .before = number_value,
                        .checks = "a number, or a numeric function of the node type"};
}
constexpr keyword_rule queue(const char *name, field_ref field) {
    return keyword_rule{.name = name, .maxlen = 80, .toolong_msg = kMaxLength, .toolong_err = on_error::fail,
                        .field = field, .after = queue_value,
                        .checks = NDL_COMMAND_VALUE};
}

constexpr loop_options attribute_options =
    list_options(kEqualLine, false, "ERROR : ',' or ')' expected : %s @ %d\n", nullptr, nullptr);

// Frame relay words; each one writes its own column of the shared record.
constinit keyword_table_of mapclassattributesFRtokens{
    {
        rate("PEAK", NDL_TEXT(R, peak)),
        rate("AVERAGE", NDL_TEXT(R, average)),
        queue("CUSTOMQUEUE", NDL_TEXT(R, customqueue)),
        queue("PRIORITYQUEUE", NDL_TEXT(R, priorityqueue)),
        rate("BURSTSIZEIN", NDL_TEXT(R, burstsizein)),
        rate("BURSTEXCESSIN", NDL_TEXT(R, burstexcessin)),
        rate("COMMITTEDRATEIN", NDL_TEXT(R, cirin)),
        rate("BURSTSIZEOUT", NDL_TEXT(R, burstsizeout)),
        rate("BURSTEXCESSOUT", NDL_TEXT(R, burstexcessout)),
        rate("COMMITTEDRATEOUT", NDL_TEXT(R, cirout)),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    attribute_options};

// ATM words reuse the frame relay columns in the same order. For example, PEAKCELLRATEBACKWARD
// lands in burstsizein and SUSTCELLRATEFORWARD lands in cirout, so both kinds fill one
// DOMAINMAPCLASS row shape.
constinit keyword_table_of mapclassattributesATMtokens{
    {
        rate("PEAK", NDL_TEXT(R, peak)),
        rate("AVERAGE", NDL_TEXT(R, average)),
        queue("CUSTOMQUEUE", NDL_TEXT(R, customqueue)),
        queue("PRIORITYQUEUE", NDL_TEXT(R, priorityqueue)),
        rate("PEAKCELLRATEBACKWARD", NDL_TEXT(R, burstsizein)),
        rate("MAXBURSTSIZEBACKWARD", NDL_TEXT(R, burstexcessin)),
        rate("SUSTCELLRATEBACKWARD", NDL_TEXT(R, cirin)),
        rate("PEAKCELLRATEFORWARD", NDL_TEXT(R, burstsizeout)),
        rate("MAXBURSTSIZEFORWARD", NDL_TEXT(R, burstexcessout)),
        rate("SUSTCELLRATEFORWARD", NDL_TEXT(R, cirout)),
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    attribute_options};

// The description's usage chooses the attribute words.
const entry_def atm_attributes{.keys = &mapclassattributesATMtokens, .when = "atm"};
// A usage of "framerelay" selects the frame relay table, and otherwise the choice passes to the
// ATM entry. class_usage only admits the two words, so one of the two tables applies.
const entry_def attributes_def{.keys = &mapclassattributesFRtokens, .when = "framerelay", .otherwise = &atm_attributes};

// "= ( ... )", where "( )" is a class with no values; the mandatory check
// passes, as no attribute is mandatory. The end of the file right after "("
// is read again by the loop, as the keyword it lacks.
int read_attributes_of(FILE *fp, keyword_table &keys, const char *tablename, R &c) {
    block_reader r(fp, keys);
    // Both "=" and "(" must follow ATTRIBUTES; a missing one stops the class before anything is
    // kept.
    if (!r.expect("=", kEqualLine, false) || !r.expect("(", kOpenLine, false)) return 1;
    r.read();
    if (r.kind != TOKEN_RPAREN) {
        // Returns the first key to the reader so read_attributes sees it as the list's first
        // keyword.
        if (!r.ended) r.push_back();
        if (read_attributes(r, &c)) return 1;
    }
    // The mandatory check runs with the chosen table's name. Because no attribute row is
    // mandatory, only a stopped read fails this step.
    return r.check_mandatory(tablename, "ERROR : Mandatory field '%s' is not defined: %d\n", r.start_line) ? 0 : 1;
}

// ------------------------------------------------------------ the block

struct class_block {
    // Wraps the description so the group checks share one record across the whole block.
    R desc;  // the current description; its values start every record
};

int open_description(block_reader &r, const keyword_rule &rule, void *rec) {
    R &d = static_cast<class_block *>(rec)->desc;
    // The DESCRIPTION list is read straight into desc, replacing the previous class's values. The
    // name and the five scope texts are passed for the read's own checks.
    return read_description(r, *rule.entry, &d, rec, d.mapclassname,
                            {d.domainname, d.nodetype, d.context1, d.context2, d.context3});
}

int open_attributes(block_reader &r, const keyword_rule &rule, void *rec) {
    const R &d = static_cast<class_block *>(rec)->desc;
    // desc starts zeroed, so an ATTRIBUTES line before any DESCRIPTION finds no name and fails.
    if (!d.mapclassname[0]) return r.fail("ERROR: Map class name has to be specified first : %s  @%d\n", r.tok, Line);
    // Each ATTRIBUTES line works on its own copy, so every row starts from the description's
    // values. Rates left out by one line therefore do not leak into the next line.
    R c = d;
    assert(rule.entry && rule.entry->choose(d.usage).keys);  // a group keyword's row names the entry it reads
    keyword_table &keys = *rule.entry->choose(d.usage).keys;
    // The table is identified by its address to pick the name that check_mandatory looks up.
    bool framerelay = &keys == &mapclassattributesFRtokens;
    if (read_attributes_of(r.fp, keys, framerelay ? "mapclassattributesFRtokens" : "mapclassattributesATMtokens", c))
        return 1;
    R *m = alloc_record<R>();
    *m = c;
    // The new record ends the list before it is appended to prdomainmapclass.
    m->next = nullptr;
    append_record(prdomainmapclass, m);
    return 0;
}

// The block reads BEGIN, then any mix of DESCRIPTION and ATTRIBUTES groups, then END.
constinit keyword_table_of domainmapclasstokens{
    {
        token_row("BEGIN", TOKEN_BEGIN),
        group_key("DESCRIPTION", 0, open_description, &description_def,
                  "`DESCRIPTION = ( ... )`: it opens a map class, to which the ATTRIBUTES after it belong"),
        group_key("ATTRIBUTES", 0, open_attributes, &attributes_def,
                  "`ATTRIBUTES = ( ... )`, after a DESCRIPTION (else \"ERROR: Map class name has to be specified "
                  "first\")"),
        token_row("END", TOKEN_END),
    },
    {.invalid_msg = kBlockInvalid, .error_ends = true}};

}  // namespace

int parse_domainmapclass(FILE *fp, FILE *, const char *) {
    block_reader r(fp, domainmapclasstokens);
    // Value-initialised, so the class name is empty until the first DESCRIPTION.
    class_block b{};
    // The "domain . nodetype" qualifier goes into desc, and every record of the block inherits it
    // through the copies.
    if (!read_head(r, b.desc.domainname, b.desc.nodetype,
                   {"ERROR: '.' expected as a qualifer for node type @ %d\n", false, true}))
        return 1;
    // Any nonzero result from reading the items becomes 1, the driver's stopped result.
    return read_attributes(r, &b) ? 1 : 0;
}

namespace {

// A map class is kept with its ATTRIBUTES: two of them name one twice.
constexpr block_unique mapclass_unique[] = {
    {.what = "A DESCRIPTION's NAME, once ATTRIBUTES have kept it, unless each of its three CONTEXT places differs "
             "from the other's (two places both left out are the same)",
     .within = "the node type (every MAP-CLASS block of it)",
     .message = "ERROR: Duplicate definition for mapclass. Already defined for node : %s @ %d\n",
     .example = "MAP-CLASS NORTH.PE BEGIN\n"
                "  DESCRIPTION = ( NAME = \"FR\" , USAGE = framerelay , OWNER = \"NORTH.PE\" )\n"
                "  ATTRIBUTES = ( PEAK = 64000 )\n"
                "END\n"},
};

// The reference entry pairs the block's heading and a minimal example with the uniqueness rule
// above.
const block_doc mapclass_doc = with_unique(node_block_doc("DOMAIN.TYPE BEGIN",
                                                          "MAP-CLASS NORTH.PE BEGIN\n"
                                                          "  DESCRIPTION = ( NAME = \"FR\" , USAGE = framerelay ,\n"
                                                          "                  OWNER = \"NORTH.PE\" )\n"
                                                          "END\n"),
                                           mapclass_unique);

}  // namespace

// Hands the driver the block's keyword table and its reference entry; the middle place is left
// null.
block_keys domainmapclass_keys() { return {&domainmapclasstokens, nullptr, &mapclass_doc}; }
