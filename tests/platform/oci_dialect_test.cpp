// The server's dialect on statement texts, without a server: what each
// text becomes and which of its literals go as parameters. A statement's
// meaning never changes: comments, type modifiers, typed literals and the
// positions of an ORDER BY stay as the server must read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oci_internal.h"

namespace {

struct Mapped {
    std::string sql;
    std::vector<std::string> params;
};

Mapped server(const std::string &text) {
    size_t tail = 0;
    std::vector<ndloci::Param> params;
    Mapped m{ndloci::map_dialect_server(text, "SYSDATE_", "ndl_seq", tail, params), {}};
    EXPECT_EQ(tail, std::string::npos) << text;
    for (const ndloci::Param &p : params) m.params.emplace_back(p.raw);
    return m;
}

struct Case {
    const char *text, *sql;
    std::vector<std::string> params;
};

void expect_cases(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        Mapped m = server(c.text);
        EXPECT_EQ(m.sql, c.sql) << c.text;
        EXPECT_EQ(m.params, c.params) << c.text;
    }
}

// A comment is a blank to the server: the order a query gets never falls
// into one, nor does a literal in one become a parameter (the server's /*
// comments nest). A comment the text never closes goes as written, for
// the server to refuse.
TEST(ServerDialect, CommentsAreBlanks) {
    expect_cases({
        {"SELECT a FROM t -- why", "SELECT a FROM t ORDER BY ndl_seq  ", {}},
        {"SELECT a FROM t ORDER BY a -- why", "SELECT a FROM t ORDER BY a, ndl_seq  ", {}},
        {"SELECT a FROM t; -- why", "SELECT a FROM t ORDER BY ndl_seq", {}},
        {"SELECT a--x\nFROM t WHERE b = '--y'", "SELECT a FROM t WHERE b = $1 ORDER BY ndl_seq", {"--y"}},
        {"SELECT a /* x /* 'y' */ 7 */ FROM t WHERE b = 1", "SELECT a   FROM t WHERE b = $1 ORDER BY ndl_seq", {"1"}},
        {"/* lead */ DELETE networks WHERE c = 'x'", "  DELETE FROM networks WHERE c = $1", {"x"}},
        {"SELECT DATE /* d */ '2020-01-01' FROM t", "SELECT DATE   '2020-01-01' FROM t ORDER BY ndl_seq", {}},
        {"SELECT a FROM t /* open 'x'", "SELECT a FROM t ORDER BY ndl_seq /* open 'x'", {}},
    });
    // SQLite's comments stay, and do not nest.
    EXPECT_EQ(ndloci::map_dialect("SELECT SYSDATE /* 'x' /* */ -- y"), "SELECT datetime('now','localtime') /* 'x' /* */ -- y");
}

// The integers of a type's modifiers, and a literal that a type's name
// prefixes (however many words it has), stay in the text; any other
// literal still goes as a parameter.
TEST(ServerDialect, TypesKeepTheirModifiersAndLiterals) {
    expect_cases({
        {"SELECT CAST(a AS VARCHAR(30)) FROM t", "SELECT CAST(a AS VARCHAR(30)) FROM t ORDER BY ndl_seq", {}},
        {"SELECT CAST(5 AS NUMERIC(10, 2)), 6 FROM t", "SELECT CAST($1 AS NUMERIC(10, 2)), $2 FROM t ORDER BY ndl_seq",
         {"5", "6"}},
        {"SELECT a::character varying (30), 7", "SELECT a::character varying (30), $1", {"7"}},
        {"SELECT TIMESTAMP WITH TIME ZONE '2020-01-02 03:04:05+00' AT TIME ZONE 'UTC'",
         "SELECT TIMESTAMP WITH TIME ZONE '2020-01-02 03:04:05+00' AT TIME ZONE 'UTC'", {}},
        {"SELECT time without time zone '10:00', DOUBLE PRECISION '1.5', 'x'",
         "SELECT time without time zone '10:00', DOUBLE PRECISION '1.5', $1", {"x"}},
        {"SELECT TIMESTAMP(3) '2020-01-01 00:00:00.5', TIMESTAMP(3) WITH TIME ZONE '2020-01-01 00:00+00'",
         "SELECT TIMESTAMP(3) '2020-01-01 00:00:00.5', TIMESTAMP(3) WITH TIME ZONE '2020-01-01 00:00+00'", {}},
        {"SELECT a FROM t WHERE b LIKE 'x' ESCAPE '!' AND c = substr(d, 2, 3)",
         "SELECT a FROM t WHERE b LIKE $1 ESCAPE $2 AND c = substr(d, $3, $4) ORDER BY ndl_seq", {"x", "!", "2", "3"}},
    });
    // A utility statement's text goes as written.
    expect_cases({{"CREATE TABLE t (a VARCHAR(30) DEFAULT 'x', b NUMERIC(10,2))",
                   "CREATE TABLE t (a VARCHAR(30) DEFAULT 'x', b NUMERIC(10,2))", {}}});
}

// An integer at the top of an ORDER BY or GROUP BY list is a column's
// position, wherever it stands in the list; one inside an expression of it
// is a value, and a list ends with its clause or its parentheses.
TEST(ServerDialect, ListPositionsStayAfterExpressions) {
    expect_cases({
        {"SELECT a, b FROM t ORDER BY lower(a), 2", "SELECT a, b FROM t ORDER BY lower(a), 2", {}},
        {"SELECT substr(a, 1, 2) FROM t ORDER BY substr(a, 3, 4) DESC, 1",
         "SELECT substr(a, $1, $2) FROM t ORDER BY substr(a, $3, $4) DESC, 1", {"1", "2", "3", "4"}},
        {"SELECT a FROM t WHERE b = 3 GROUP BY lower(a), 1 HAVING count(*) > 2 ORDER BY 1",
         "SELECT a FROM t WHERE b = $1 GROUP BY lower(a), 1 HAVING count(*) > $2 ORDER BY 1", {"3", "2"}},
        {"SELECT a FROM t ORDER BY (SELECT max(b) FROM u GROUP BY c), 2",
         "SELECT a FROM t ORDER BY (SELECT max(b) FROM u GROUP BY c), 2", {}},
        {"SELECT a FROM t WHERE b IN (SELECT c FROM u ORDER BY lower(c), 1 LIMIT 5) AND d = 4",
         "SELECT a FROM t WHERE b IN (SELECT c FROM u ORDER BY lower(c), 1 LIMIT $1) AND d = $2 ORDER BY ndl_seq",
         {"5", "4"}},
    });
}

}  // namespace
