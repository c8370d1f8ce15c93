// VARIABLE definitions, shared by every block that declares variables, and
// the NETWORKVARS block of network-wide variables.
#include <cstring>

#include "records_topology.h"
#include "registry.h"
#include "topology_blocks.h"

namespace {

// Casts the untyped entry pointer back to the var_def being filled, which is what
// variable_entry.size allocates.
var_def &def_of(void *rec) { return *static_cast<var_def *>(rec); }

// Runs before TYPE is stored. It refuses TYPE once VALUE or DEFAULTVALUE has been found, because
// typed_value checks those against the type held at the moment they were read.
int type_first(block_reader &r, const keyword_rule &, void *) {
    if (r.keys->found("VALUE") || r.keys->found("DEFAULTVALUE"))
        return r.fail("ERROR: Give TYPE before DEFAULTVALUE,VALUE or LISTNAME fields : @ %d\n", Line);
    return 0;
}

// VALUE (tag 0) and DEFAULTVALUE (tag 1), checked against the type known so
// far.
int typed_value(block_reader &r, const keyword_rule &rule, void *rec) {
    // tag picks the target field: 0 stores into value and 1 into defaultvalue. Without TYPE the
    // type is the default STRING, so the value must be quoted.
    var_def &def = def_of(rec);
    char *field = rule.tag ? def.defaultvalue : def.value;
    if (std::strcmp(def.type, "BOOLEAN") == 0) {
        // The token is upper-cased in place, so "true" is stored as TRUE.
        converttocap(r.tok, r.tok, sizeof r.tok);
        if (!validate_var(Boolean, r.tok))
            r.flag(rule.tag ? "ERROR : Invalid value for DEFAULTVALUE attribute . Valid values are "
                              "TRUE/FALSE : %s @%d\n"
                            : "ERROR : Invalid value for BOOLEAN attribute . Valid values are "
                              "TRUE/FALSE : %s @%d\n",
                   r.tok, Line);
    } else if (std::strcmp(def.type, "NUMBER") == 0) {
        // A non-numeric value is only reported, and the token is still stored below.
        if (r.kind != TOKEN_NUMBER)
            r.flag("ERROR : Invalid value for NUMBER attribute. Must be a number : %s @%d\n", r.tok,
                   Line);
    } else {
        if (r.kind != TOKEN_QUOTED)
            return r.fail("ERROR : Specify variable value within quotes : %s @%d\n", r.tok, Line);
        // Only quoted text is held to 100 characters here, because the rule's length handling is
        // its own.
        if (std::strlen(r.tok) > 100) return r.fail(kTooLongMsg, r.tok, Line);
    }
    // A token holds at most 299 characters: it fits the 300 of the field.
    assert(std::strlen(r.tok) < kText);
    store_text(field, kText, r.tok, kText - 1);
    return 0;
}

int uniquecons(block_reader &r, const keyword_rule &, void *) {
    if (!validate_var(Constraints, r.tok))
        r.flag("ERROR :Syntax error . Invalid constraint specified :%s @%d\n", r.tok, Line);
    return 0;
}

// MINVALUE (tag 0) and MAXVALUE (tag 1): the text is kept either way.
int range_bound(block_reader &r, const keyword_rule &rule, void *rec) {
    // Only a numeric token is parsed. A number that does not fit in int32 is reported with the
    // rule's own kind_msg, and its text stays stored.
    int32_t n;
    if (r.kind == TOKEN_NUMBER && !parse_int32(r.tok, &n)) r.flag(rule.kind_msg, r.tok, Line);
    // Checked against the type as read so far. A bound given before TYPE = RANGE sees the default
    // STRING and is reported.
    if (std::strcmp(def_of(rec).type, "RANGE") != 0)
        r.flag(rule.tag ? "ERROR : MAXVALUE attribute can be specified only for RANGE types : @%d\n"
                        : "ERROR : MINVALUE attribute can be specified only for RANGE types : @%d\n",
               Line);
    return 0;
}

int optional_flag(block_reader &r, const keyword_rule &, void *rec) {
    // isoptional is set before the checks, and stays set even when one of them reports.
    var_def &def = def_of(rec);
    def.isoptional = 1;
    // The mode and type are taken as they stand when OPTIONAL is read. Before MODE or TYPE appear,
    // the defaults VARIABLE-UNASSIGNED and STRING apply.
    if (std::strcmp(def.mode, "VARIABLE-UNASSIGNED") != 0)
        r.flag("ERROR: OPTIONAL attribute can be given only for variables of mode "
               "VARIABLE-UNASSIGNED @ %d \n",
               Line);
    if (std::strcmp(def.type, "NUMBER") != 0 && std::strcmp(def.type, "STRING") != 0)
        r.flag("ERROR: OPTIONAL attribute can be given only for variables of type NUMBER and "
               "STRING @ %d \n",
               Line);
    return 0;
}

// A mandatory or optional text keyword of up to 30 characters, where a longer value fails the
// entry.
constexpr keyword_rule name_rule(const char *keyword, int mandatory, field_ref field, bool upper = false) {
    return keyword_rule{.name = keyword, .mandatory = mandatory, .maxlen = 30,
                        .toolong_err = on_error::fail, .field = field, .upper = upper};
}

// Keywords inside VARIABLE = ( ... ). NAME and MODE are mandatory, and cross-field rules are
// enforced after ")" by variable_checks.
constinit keyword_table_of inpvartokens{
    {
        name_rule("NAME", 1, NDL_TEXT(var_def, name)),
        {.name = "MODE", .mandatory = 1, .maxlen = 30, .toolong_err = on_error::fail,
         .field = NDL_TEXT(var_def, mode), .upper = true,
         .checks = "every mode but VARIABLE-UNASSIGNED takes a VALUE; DERIVED-VAR's has two parts joined by a dot "
                   "(`\"A.B\"`), else \"Wrong value for DERIVED-VAR\"",
         .values = VariableTypes},
        {.name = "TYPE", .maxlen = 30, .toolong_err = on_error::fail, .field = NDL_TEXT(var_def, type),
         .upper = true, .before = type_first, .checks = "given before VALUE, DEFAULTVALUE and LISTNAME",
         .values = DomainVarTypes},
        // The value's length is checked only for quoted types.
        // A BOOLEAN's word is upper-cased (typed_value).
        {.name = "VALUE", .maxlen = 100, .length = length_rule::own, .stored = stored_form::as_written,
         .after = typed_value, .tag = 0,
         .checks = "TRUE or FALSE in any case for a BOOLEAN (stored in upper case), a number for a NUMBER, else a "
                   "quoted text of up to 100 characters",
         .mandatory_when = "MODE is FIXED-ASSIGNED, DYNAMIC-ASSIGNED or DERIVED-VAR"},
        {.name = "MINVALUE", .kind = value_kind::number,
         .kind_msg = "ERROR : Invalid value for MINVALUE attribute. Must be a number : %s @%d\n",
         .kind_err = on_error::flag, .field = NDL_TEXT(var_def, minvalue), .after = range_bound, .tag = 0,
         .checks = "for a RANGE; the loader does not check it against MAXVALUE: a MINVALUE above it is stored as given"},
        {.name = "MAXVALUE", .kind = value_kind::number,
         .kind_msg = "ERROR : Invalid value for MAXVALUE attribute. Must be a number : %s @%d\n",
         .kind_err = on_error::flag, .field = NDL_TEXT(var_def, maxvalue), .after = range_bound, .tag = 1,
         .checks = "for a RANGE; the loader does not check it against MINVALUE"},
        {.name = "DEFAULTVALUE", .maxlen = 100, .length = length_rule::own, .stored = stored_form::as_written,
         .after = typed_value, .tag = 1,
         .checks = "as VALUE"},
        {.name = "LISTNAME", .maxlen = 100, .toolong_err = on_error::fail,
         .field = NDL_TEXT(var_def, listname),
         .checks = "only with TYPE STATIC-LIST (a LIST of the LISTDEFS block) or DYNAMIC-LIST, never with LIST"},
        // Held to its field only.
        {.name = "UNIQUECONS", .maxlen = 100, .length = length_rule::field,
         .field = NDL_TEXT(var_def, uniquec), .upper = true, .after = uniquecons, .values = Constraints},
        name_rule("DISPLAYNAME", 0, NDL_TEXT(var_def, displayname)),
        {.name = "OPTIONAL", .kind = value_kind::none, .after = optional_flag,
         .checks = "none (the keyword alone): only for a VARIABLE-UNASSIGNED NUMBER or STRING"},
        token_row("(", TOKEN_LPAREN),
        token_row(")", TOKEN_RPAREN),
        token_row("=", TOKEN_EQUAL),
    },
    {.style = loop_style::separated,
     .invalid_msg = "ERROR :Syntax error 'NAME' 'MODE','TYPE'  'VALUE' or 'OPTIONAL' expected: %s @%d\n",
     .dup_msg = "ERROR: Duplicate token : '%s' @ %d\n",
     .equal_msg = "ERROR : Syntax error '=' expected : %s @%d\n",
     .separator_msg = "ERROR : Syntax error ',' or ')' expected :%s @%d\n"}};

// "object.variable": exactly two pieces once empty ones are dropped.
bool is_derived_reference(const char *value) {
    // Counts the non-empty pieces between dots. "A.B" gives 2 and passes, as do "A..B" and
    // ".A.B.". "AB" gives 1 and "A.B.C" gives 3, and both fail.
    int pieces = 0;
    for (const char *p = value; *p;) {
        size_t n = std::strcspn(p, ".");
        if (n) ++pieces;
        p += n;
        if (*p == '.') ++p;
    }
    return pieces == 2;
}

}  // namespace

namespace {

void variable_defaults(void *entry, void *) {
    // Resets every field, then records the line where the entry starts along with the default mode
    // and type.
    var_def *def = static_cast<var_def *>(entry);
    *def = var_def{};
    def->line = Line;
    std::strcpy(def->mode, "VARIABLE-UNASSIGNED");
    std::strcpy(def->type, "STRING");
}

// Checks after ")": the ")" is the token kept with them.
int variable_checks(block_reader &r, void *entry, void *) {
    var_def *def = static_cast<var_def *>(entry);
    // A STATIC-LIST must name a list that validate_listvalues knows.
    if (std::strcmp(def->type, "STATIC-LIST") == 0) {
        if (!validate_listvalues(def->listname))
            r.flag("ERROR : Syntax error . Please specify a valid list name: %s @%d\n", def->listname,
                   Line);
    } else if (std::strcmp(def->type, "DYNAMIC-LIST") != 0) {
        // Any type other than the two list types must not carry a LISTNAME. A RANGE without one
        // needs both MINVALUE and MAXVALUE.
        if (def->listname[0])
            r.flag("ERROR : Syntax error . List value can only be  specified for "
                   "'STATIC-LIST','DYNAMIC-LIST': %s @%d\n",
                   def->listname, Line);
        else if (std::strcmp(def->type, "RANGE") == 0 && (!def->minvalue[0] || !def->maxvalue[0]))
            r.flag("ERROR : Syntax error . A value is expected for type %s @%d\n", def->type, Line);
    }
    // Every mode but VARIABLE-UNASSIGNED needs a VALUE. The message names the type, so a
    // FIXED-ASSIGNED default STRING without VALUE reads "A value is expected for type STRING".
    if (std::strcmp(def->mode, "VARIABLE-UNASSIGNED") != 0 && !def->value[0])
        r.flag("ERROR : Syntax error . A value is expected for type %s @%d\n", def->type, Line);
    // This is the only check here that stops the entry: a DERIVED-VAR whose value is not two
    // dot-joined parts fails.
    if (std::strcmp(def->mode, "DERIVED-VAR") == 0 && !is_derived_reference(def->value))
        return r.fail("ERROR: Wrong value for DERIVED-VAR: @ %d\n", Line);
    // With no DISPLAYNAME given, the display name falls back to a copy of NAME.
    if (!def->displayname[0]) std::memcpy(def->displayname, def->name, sizeof def->name);
    r.check_mandatory("variable", "ERROR: token '%s' is missing in VARIABLE block : @ %d\n", Line);
    return 0;
}

}  // namespace

// There is no eof_msg here, unlike the pool entries.
const entry_def variable_entry{.keys = &inpvartokens,
                               .equal_msg = "ERROR : Syntax error '=' expected : %s @%d\n",
                               .open_msg = "ERROR : Syntax error '(' expected : %s @%d\n",
                               .size = sizeof(var_def),
                               .init = variable_defaults,
                               .check = variable_checks};

int parse_variables(FILE *fp, var_def *def) {
    // The caller's def is reset to the defaults before read_entry fills it.
    variable_defaults(def, nullptr);
    return read_entry(fp, variable_entry, def, nullptr);
}

// A word token is read as the table's VARIABLE keyword row. Any other token kind returns -1 so the
// reader handles it.
int word_opens_variable(block_reader &r, void *rec) {
    if (r.kind != TOKEN_WORD) return -1;
    return read_keyword(r, *r.keys->row("VARIABLE"), rec) == 1 ? 1 : 0;
}

namespace {

int file_networkvar(block_reader &r, var_def &def, void *ctx) {
    // ctx is the counter owned by parse_networkvars, advanced once for each variable that is
    // filed.
    int &sequence = *static_cast<int *>(ctx);
    // Only FIXED-ASSIGNED is allowed. Another mode is reported, and the variable is still filed
    // below.
    if (std::strcmp(def.mode, "FIXED-ASSIGNED") != 0)
        r.flag("ERROR: Only FIXED-ASSIGNED type of variables are allowd for Network variables :%s @%d\n",
               def.mode, Line);
    if (!validate_var(VariableTypes, def.mode))
        r.flag("ERROR: Syntsx error . Invalid mode specified :%s @%d\n", def.mode, Line);
    if (!validate_var(DomainVarTypes, def.type))
        r.flag("ERROR :Syntax error . Invalid type specified :%s @%d\n", def.type, Line);
    int datatype = 0;
    // validate_networkvariable succeeding means the name is already a network variable, so it is
    // reported as a duplicate.
    if (validate_networkvariable(def.name, &datatype))
        r.flag("ERROR Duplicate definition of network variable : %s @%d\n", def.name, Line);

    network_var_rec *rec = alloc_record<network_var_rec>();
    rec->line = def.line;
    // Sequences run 1, 2, 3 in the order the variables appear, restarting at 1 for each
    // NETWORKVARS block.
    rec->sequence = sequence++;
    rec->variablename = def.name;
    rec->variabletype = def.type;
    rec->variablevalue = def.value;
    append_record(prnetworkvars, rec);
    return 0;
}

// The generic variable-block grammar, with each finished VARIABLE handed to file_networkvar.
constinit keyword_table_of networkvarstokens =
    variable_block_keys(file_definition<file_networkvar>, "ERROR : Invalid Input : %s @%d %d\n");

}  // namespace

int parse_networkvars(FILE *fp, FILE *, const char *) {
    block_reader r(fp, networkvarstokens);
    // The block must open with BEGIN. The counter below starts at 1 and is shared with
    // file_networkvar through read_attributes.
    if (!r.expect("BEGIN", "ERROR: Keyword 'BEGIN' expected : %s @%d\n")) return 1;
    int sequence = 1;
    return read_attributes(r, &sequence);
}

namespace {

constexpr char kFixedVariable[] =
    "NETWORKVARS BEGIN\n"
    "  VARIABLE = ( NAME = ASNUMBER , MODE = FIXED-ASSIGNED , VALUE = \"65010\" )\n"
    "END\n";
// The second rule shows that dropping VALUE from the example triggers the missing-value message
// from variable_checks, since the default type is STRING.
constexpr block_rule networkvars_rules[] = {
    {.text = "Its variables are FIXED-ASSIGNED", .part = "MODE = FIXED-ASSIGNED",
     .instead = "MODE = VARIABLE-UNASSIGNED",
     .message = "Only FIXED-ASSIGNED type of variables are allowd for Network variables",
     .example = kFixedVariable},
    {.part = " , VALUE = \"65010\"", .message = "A value is expected for type STRING", .example = kFixedVariable},
};

// A duplicate is checked against every NETWORKVARS block of the network, not just the current one.
constexpr block_unique networkvars_unique[] = {
    {.what = "A VARIABLE's NAME", .within = "the network (every NETWORKVARS block of it)",
     .message = "ERROR Duplicate definition of network variable : %s @%d\n",
     .part = "  VARIABLE = ( NAME = ASNUMBER , MODE = FIXED-ASSIGNED , VALUE = \"65010\" )\n",
     .example = kFixedVariable},
};

const block_doc networkvars_doc{.header = "BEGIN",
                                .example = "NETWORKVARS BEGIN\n"
                                           "END\n",
                                .rules = networkvars_rules,
                                .unique = networkvars_unique};

}  // namespace

// Unlike the pool blocks, this passes kVariableWord, so the block is given its variable word.
block_keys networkvars_keys() { return {&networkvarstokens, &kVariableWord, &networkvars_doc}; }
