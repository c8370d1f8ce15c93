// Rows written to a server go by COPY, table by table: what is stored is
// what the INSERTs say, byte for byte and in order, and a failure is
// reported against the table whose rows caused it. A table's DELETE waits
// in the pipeline for the statement after it, which reports its failure.
#include "failing_new.h"
#include "oci_pg_client.h"

#include <functional>
#include <regex>

namespace {

const char kNetwork[] = "INSERT INTO networks VALUES (1, 'N1', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";
const char kDelete[] = "DELETE domain WHERE networkid = 1";

using PgWrite = PgSession;

std::string network(int id, int name) {
    return "INSERT INTO networks VALUES (" + std::to_string(id) + ", 'N" + std::to_string(name) +
           "', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";
}

TEST_F(PgWrite, RowsInARowAreStoredAsTheirInsertsSay) {
    const char *values[] = {"plain", "it''s", "tab\there", "back\\slash", "new\nline", "", "-", "\\N", "cr\rlf\r\n"};
    for (int i = 0; i < 9; ++i) {
        std::string sql = "INSERT INTO listvalues VALUES (" + std::to_string(i - 3) + ", 'L', '" + values[i] + "')";
        ASSERT_EQ(l->exec(sql), OCI_SUCCESS) << sql << ": " << l->error();
    }
    // A reader in the same transaction sees them all.
    EXPECT_EQ(l->value("SELECT count(*) FROM listvalues"), "9");
    // Rows run alone (D1, D3) and by COPY (D2, D4) keep their order.
    for (const char *d : {"D1", "D2", "-", "D3", "D4"})
        ASSERT_EQ(l->exec(*d == '-' ? "INSERT INTO listvalues VALUES (9, 'L', '')"
                                    : "INSERT INTO domain VALUES (1, '" + std::string(d) + "')"),
                  OCI_SUCCESS);
    EXPECT_EQ(ocix_sync(l->svc, l->err), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
    EXPECT_EQ(pg_query_rows(repo, "SELECT networkid, listname, elementvalue FROM listvalues ORDER BY ndl_seq"),
              (std::vector<std::string>{"-3|L|plain", "-2|L|it's", "-1|L|tab\there", "0|L|back\\slash",
                                        "1|L|new\nline", "2|L|", "3|L|-", "4|L|\\N",
                                        "5|L|cr\rlf\r\n", "9|L|"}));
    EXPECT_EQ(pg_query_rows(repo, "SELECT domainname FROM domain ORDER BY ndl_seq"),
              (std::vector<std::string>{"D1", "D2", "D3", "D4"}));
}

// A second network, its row by COPY, makes the version indexes in its own
// transaction (none before it): gone with its rollback, kept with its commit.
TEST_F(PgWrite, ASecondNetworkMakesTheVersionIndexes) {
    const std::string kSecond = std::regex_replace(kNetwork, std::regex("1, 'N1'"), "2, 'N2'");
    for (bool commit : {false, true}) {
        ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
        ASSERT_EQ(l->exec(kSecond), OCI_SUCCESS) << l->error();
        EXPECT_EQ(l->value("SELECT count(*) FROM networks"), "2");
        ASSERT_EQ(commit ? l->commit() : l->rollback(), OCI_SUCCESS) << l->error();
        EXPECT_EQ(pg_version_indexes(repo), commit ? pg_declared_indexes() : 0);
    }
}

// The first load's schema goes with its rollback: the same session's next
// load makes it again.
TEST_F(PgTest, ASchemaRolledBackIsMadeAgainInTheSameSession) {
    auto l = pg_logon(repo);
    ASSERT_EQ(l->begin_status, OCI_SUCCESS) << l->begin_error;
    for (bool commit : {false, true}) {
        ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
        ASSERT_EQ(ocix_sync(l->svc, l->err), OCI_SUCCESS) << l->error();
        ASSERT_EQ(commit ? l->commit() : l->rollback(), OCI_SUCCESS) << l->error();
    }
    EXPECT_EQ(one("SELECT networkname FROM networks"), "N1");
}

// The server cannot store a NUL byte: such a value is refused, never cut.
TEST_F(PgWrite, AValueHoldingANulByteIsRefused) {
    const std::string nul = std::string("INSERT INTO listvalues VALUES (1, 'L', 'a") + '\0' + "b')";
    EXPECT_EQ(l->exec(nul), OCI_ERROR);
    EXPECT_NE(l->error().find("a text value holds a NUL byte, which the server cannot store"), std::string::npos)
        << l->error();
    l->end();
    EXPECT_EQ(one("SELECT count(*) FROM listvalues"), "0");
}

TEST_F(PgWrite, AFailureIsReportedAgainstItsTable) {
    // The duplicate key is found when the table's rows are done, or while
    // later rows still stream in (about 200 kB of them).
    for (int at = 1; at < 4000; ++at) EXPECT_EQ(l->exec(network(at == 3 ? 2 : at, at)), OCI_SUCCESS) << at;
    EXPECT_EQ(ocix_sync(l->svc, l->err), OCI_ERROR);
    EXPECT_NE(l->error().find("duplicate key"), std::string::npos) << l->error();
    EXPECT_NE(l->error().find("(row 3 of those written into networks in a row)"), std::string::npos) << l->error();
    // The load has failed: its commit stores nothing, and the session takes
    // the next load, of many chunks of COPY data (8 kB each), stored whole,
    // each row once and in order.
    EXPECT_NE(l->commit(), OCI_SUCCESS);
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "0");
    std::vector<std::string> sent;
    for (int at = 1; at <= 1000; ++at) {
        ASSERT_EQ(l->exec(network(at, at)), OCI_SUCCESS) << at << ": " << l->error();
        sent.push_back(std::to_string(at) + "|N" + std::to_string(at));
    }
    ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
    EXPECT_EQ(pg_query_rows(repo, "SELECT networkid, networkname FROM networks ORDER BY ndl_seq"), sent);
}

// With blocks of two places, rows 1 and 4 run alone and 2-3 and 5-6 go by
// COPY: row 6's failure, reported as its block runs out, names row 6.
TEST_F(PgWrite, AFailureAfterABlockOfPlacesNamesItsRow) {
    setenv("NDL_OCI_ORDER_BLOCK", "2", 1);
    int at = 1;
    while (at < 8 && l->exec(network(at == 6 ? 2 : at, at)) == OCI_SUCCESS) ++at;
    unsetenv("NDL_OCI_ORDER_BLOCK");
    EXPECT_EQ(at, 7);
    EXPECT_NE(l->error().find("(row 6 of those written into networks in a row)"), std::string::npos) << l->error();
}

TEST_F(PgWrite, ARowRunAloneFailsAtOnce) {
    // The first row of a table, and any row with SYSDATE, is its own
    // statement: its failure is the statement's.
    ASSERT_EQ(l->exec("INSERT INTO networks VALUES (1, 'N1', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')"), OCI_SUCCESS);
    ASSERT_EQ(l->exec("INSERT INTO domain VALUES (1, 'D1')"), OCI_SUCCESS);
    EXPECT_EQ(l->exec("INSERT INTO networks VALUES (1, 'N1', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')"), OCI_ERROR);
    EXPECT_NE(l->error().find("duplicate key"), std::string::npos) << l->error();
}

// The server refuses every DELETE of DOMAIN: whatever follows the DELETE
// (the table's first row, its sync, a query, the commit) fails with the
// DELETE's own message, and nothing of the load is stored.
TEST_F(PgWrite, AFailedDeleteIsReportedByWhatFollowsIt) {
    pg_run_sql(repo, "CREATE FUNCTION no_deletes() RETURNS trigger LANGUAGE plpgsql AS "
                     "$$BEGIN RAISE EXCEPTION 'no deletes of domain'; END$$; "
                     "CREATE TRIGGER no_deletes BEFORE DELETE ON domain EXECUTE FUNCTION no_deletes()");
    const std::function<sword(Logon &)> followers[] = {
        [](Logon &s) { return s.exec("INSERT INTO domain VALUES (1, 'D1')"); },
        [](Logon &s) { return ocix_sync(s.svc, s.err); },
        [](Logon &s) { return s.exec("SELECT count(*) FROM domain"); },
        [](Logon &s) { return s.commit(); },
    };
    for (size_t i = 0; i < std::size(followers); ++i) {
        SCOPED_TRACE(i);
        auto s = pg_logon(repo);
        ASSERT_EQ(s->exec(kNetwork), OCI_SUCCESS) << s->error();
        ASSERT_EQ(s->exec(kDelete), OCI_SUCCESS) << s->error();
        EXPECT_EQ(followers[i](*s), OCI_ERROR);
        EXPECT_NE(s->error().find("no deletes of domain"), std::string::npos) << s->error();
        s->rollback();
        EXPECT_EQ(one("SELECT count(*) FROM networks"), "0");
        // The session goes on, out of the pipeline.
        ASSERT_EQ(s->exec(kNetwork), OCI_SUCCESS) << s->error();
        EXPECT_EQ(s->value("SELECT count(*) FROM networks"), "1");
        EXPECT_EQ(s->rollback(), OCI_SUCCESS) << s->error();
    }
}

// A rollback while a table's rows stream by COPY (a load stopped mid-table)
// ends the COPY: the session takes the next load.
TEST_F(PgWrite, ARollbackInTheMiddleOfATablesRowsLeavesTheSessionWhole) {
    ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->exec("INSERT INTO domain VALUES (1, 'D1')"), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->exec("INSERT INTO domain VALUES (1, 'D2')"), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->rollback(), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
    EXPECT_EQ(l->value("SELECT count(*) FROM domain"), "0");
    ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "1");
}

// A connection cut while a DELETE's result is on its way ends the session
// as any lost connection does: the transaction rolled back, nothing stored.
TEST_F(PgWrite, AConnectionCutWithAResultPendingEndsTheSession) {
    ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
    std::string pid = l->value("SELECT pg_backend_pid()");
    ASSERT_EQ(l->exec(kDelete), OCI_SUCCESS) << l->error();
    pg_run_sql(repo, "SELECT pg_terminate_backend(" + pid + ")");
    EXPECT_EQ(ocix_sync(l->svc, l->err), OCI_ERROR);
    EXPECT_NE(l->error().find("has ended and its transaction was rolled back"), std::string::npos) << l->error();
    EXPECT_NE(l->end(), OCI_SUCCESS);
    EXPECT_EQ(one("SELECT count(*) FROM networks"), "0");
}

// Every allocation of the statement sent behind a pending DELETE fails in
// turn: the statement fails for memory or runs, and after the rollback the
// session stores the next load whole.
TEST_F(PgWrite, AnAllocationFailureBehindAPendingDeleteLeavesTheSessionWhole) {
    const std::string insert = "INSERT INTO domain VALUES (1, 'D1')";
    long made = 0;
    for (long n = 0; n == 0 || n <= made; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(l->exec(kNetwork), OCI_SUCCESS) << l->error();
        ASSERT_EQ(l->exec(kDelete), OCI_SUCCESS) << l->error();
        long used = 0;
        sword s = with_failing_allocation(n, [&] { return l->exec(insert); }, &used);
        if (n == 0) made = used;
        if (s != OCI_SUCCESS) {
            EXPECT_NE(l->error().find("out of memory"), std::string::npos) << l->error();
        }
        ASSERT_EQ(l->rollback(), OCI_SUCCESS) << l->error();
        EXPECT_EQ(one("SELECT count(*) FROM networks"), "0");
    }
    EXPECT_GT(made, 0);
    ASSERT_EQ(l->exec(kDelete), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->exec(insert), OCI_SUCCESS) << l->error();
    ASSERT_EQ(l->end(), OCI_SUCCESS) << l->error();
    EXPECT_EQ(one("SELECT count(*) FROM domain"), "1");
}

}  // namespace
