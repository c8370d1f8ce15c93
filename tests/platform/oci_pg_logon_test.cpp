// Logon on a server: the account is the server's, the repository's schema is
// made by the first load, in its transaction, and the other layout is
// refused; no password shows in any message.
#include "oci_pg_client.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string env(const char *name) { return std::getenv(name) ? std::getenv(name) : ""; }

// The repository's name with another account in it.
std::string with_account(const std::string &repo, const std::string &user, const std::string &password) {
    size_t at = repo.find('@');
    return "postgresql://" + user + (password.empty() ? "" : ":" + password) + repo.substr(at);
}

TEST_F(PgTest, TheFirstLoadMakesTheSchemaInItsTransaction) {
    const std::string kTables = "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'";
    {
        auto l = pg_logon(repo);
        ASSERT_EQ(l->begin_status, OCI_SUCCESS) << l->begin_error;
        EXPECT_EQ(one(kTables), "0");  // the logon wrote nothing
        ASSERT_EQ(l->exec("INSERT INTO networks VALUES (1, 'N', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')"), OCI_SUCCESS)
            << l->error();
        EXPECT_EQ(one(kTables), "0");  // not before it commits
        EXPECT_EQ(l->rollback(), OCI_SUCCESS);
    }
    EXPECT_EQ(one(kTables), "0");  // a first load that failed leaves the database empty
    made();
    EXPECT_NE(one(kTables), "0");
    EXPECT_EQ(one("SELECT layout FROM ndl_layout"), "1");
    EXPECT_EQ(one("SELECT count(*) FROM pg_tables WHERE tablename = 'policyversions'"), "1");
}

TEST_F(PgTest, TheOtherLayoutIsRefusedAtLogon) {
    {
        auto u = pg_logon(repo, OCIX_LAYOUT_UNVERSIONED);
        ASSERT_EQ(u->begin_status, OCI_SUCCESS) << u->begin_error;
        ASSERT_EQ(u->exec("DELETE networks WHERE networkid = 0"), OCI_SUCCESS) << u->error();
        ASSERT_EQ(u->end(), OCI_SUCCESS);
    }
    EXPECT_EQ(one("SELECT count(*) FROM pg_tables WHERE tablename = 'policyversions'"), "0");
    auto v = pg_logon(repo);
    EXPECT_EQ(v->begin_status, OCI_ERROR);
    EXPECT_NE(v->begin_error.find("has the unversioned layout; this program expects the versioned layout"),
              std::string::npos)
        << v->begin_error;
    // The name shown leaves the password out.
    EXPECT_EQ(v->begin_error.find(env("NDL_TEST_PG_PASSWORD")), std::string::npos) << v->begin_error;

    // A database holding tables of something else records no layout.
    std::string other = pg_fresh_database("other");
    pg_run_sql(other, "CREATE TABLE unrelated (a int)");
    auto o = pg_logon(other);
    EXPECT_EQ(o->begin_status, OCI_ERROR);
    EXPECT_NE(o->begin_error.find("records no layout"), std::string::npos) << o->begin_error;
    pg_drop_database(other);

    // A layout table whose row is gone, or names a layout this program
    // does not know, is refused too: nothing is written over it.
    pg_run_sql(repo, "UPDATE ndl_layout SET layout = 99");
    auto unknown = pg_logon(repo);
    EXPECT_EQ(unknown->begin_status, OCI_ERROR);
    EXPECT_NE(unknown->begin_error.find("has an unknown layout (99)"), std::string::npos) << unknown->begin_error;
    pg_run_sql(repo, "DELETE FROM ndl_layout");
    auto none = pg_logon(repo);
    EXPECT_EQ(none->begin_status, OCI_ERROR);
    EXPECT_NE(none->begin_error.find("records no layout"), std::string::npos) << none->begin_error;
    EXPECT_EQ(one("SELECT count(*) FROM ndl_layout"), "0");
}

TEST_F(PgTest, TheAccountIsTheServersAndItsRefusalsSayWhy) {
    const std::string user = env("NDL_TEST_PG_USER"), password = env("NDL_TEST_PG_PASSWORD");
    // The login's account (cfgload's user/password/connection id) on a
    // name that carries none: pg:DBNAME on the server PGHOST names.
    std::string dbname = repo.substr(repo.rfind('/') + 1);
    dbname = dbname.substr(0, dbname.find('?'));
    {
        Logon l("pg:" + dbname, OCIX_LAYOUT_VERSIONED, OCI_CRED_RDBMS, user, password);
        EXPECT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
        EXPECT_EQ(l.value("SELECT current_user"), user);
    }
    struct Case {
        std::string name, user, password, reason;
    } cases[] = {
        {"wrong password", user, "not-" + password, "password authentication failed"},
        {"unknown user", "nobody_here", "whatever-pass", "password authentication failed for user \"nobody_here\""},
    };
    for (const Case &c : cases) {
        Logon l("pg:" + dbname, OCIX_LAYOUT_VERSIONED, OCI_CRED_RDBMS, c.user, c.password);
        EXPECT_EQ(l.begin_status, OCI_ERROR) << c.name;
        EXPECT_EQ(l.begin_error.rfind("cannot log on to the repository \"pg:" + dbname + "\": ", 0), 0u) << l.begin_error;
        EXPECT_NE(l.begin_error.find(c.reason), std::string::npos) << c.name << ": " << l.begin_error;
        EXPECT_EQ(l.begin_error.find(c.password), std::string::npos) << l.begin_error;
        EXPECT_NE(l.exec("SELECT 1"), OCI_SUCCESS);
    }
    // The same refusal from an account in the name.
    auto wrong = pg_logon(with_account(repo, user, "not-" + password));
    EXPECT_EQ(wrong->begin_status, OCI_ERROR);
    EXPECT_EQ(wrong->begin_error.find("not-" + password), std::string::npos) << wrong->begin_error;
    // A server that cannot be reached.
    auto away = pg_logon("postgresql://" + user + ":" + password + "@127.0.0.1:1/" + dbname);
    EXPECT_EQ(away->begin_status, OCI_ERROR);
    EXPECT_NE(away->begin_error.find("cannot log on to the repository \"postgresql://" + user + "@127.0.0.1:1/"),
              std::string::npos)
        << away->begin_error;
    EXPECT_EQ(away->begin_error.find(password), std::string::npos) << away->begin_error;
    // A password under a percent-encoded key, in either case, is as hidden;
    // so is one beside a key libpq cannot decode.
    for (const char *query : {"?passw%6Frd=", "?passw%6frd=", "?pass%zzword=1&password="}) {
        auto coded = pg_logon("postgresql://" + user + "@127.0.0.1:1/" + dbname + query + password);
        EXPECT_EQ(coded->begin_status, OCI_ERROR);
        EXPECT_NE(coded->begin_error.find("cannot log on to the repository"), std::string::npos) << coded->begin_error;
        EXPECT_EQ(coded->begin_error.find(password), std::string::npos) << coded->begin_error;
    }
    // Nothing was made by any of them.
    EXPECT_EQ(one("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
}

// A name typed as a URI but not read as one is refused before any
// connection: neither it nor its password reaches the server's log, where a
// database that does not exist is quoted. The refusal shows it without its
// password, a ?password= too, as the argument vector keeps it.
TEST_F(PgTest, AMistypedNameIsRefusedBeforeAnyConnection) {
    const std::string user = env("NDL_TEST_PG_USER"), secret = "Zr8Np3Lq5";
    const std::string at = "@127.0.0.1:" + env("PGPORT") + "/" + pg_server_detail::dbname_of(repo);
    const std::string log_path = env("PGHOST") + "/server.log";
    std::ifstream log(log_path, std::ios::binary | std::ios::ate);
    ASSERT_TRUE(log) << log_path;
    const std::streamoff from = log.tellg();
    struct Case {
        std::string name, shown;
    } cases[] = {
        {"pg:postgresql:/" + user + ":" + secret + at, "pg:postgresql:/" + user + at},
        {"pg:" + user + ":" + secret + at, "pg:" + user + at},
        {"pg:postgresql//" + user + ":" + secret + at, "pg:postgresql//" + user + at},
        {"pg:dbname=postgresql:/127.0.0.1/ndl?password=" + secret, "pg:dbname=postgresql:/127.0.0.1/ndl"},
        {"pg:port=" + env("PGPORT") + " dbname='postgresql://127.0.0.1/ndl?password=" + secret + "&port=1'",
         "pg:port=" + env("PGPORT") + " dbname='postgresql://127.0.0.1/ndl?port=1'"},
        // A file's name typed as a server's.
        {"PG:postgresql://127.0.0.1/ndl?password=" + secret, "PG:postgresql://127.0.0.1/ndl"},
        {"Postgres:/" + user + ":" + secret + at, "Postgres:/" + user + at},
        {"PG:dbname=ndl password=" + secret, "PG:dbname=ndl"},
    };
    for (const Case &c : cases) {
        Logon l(c.name, OCIX_LAYOUT_VERSIONED, OCI_CRED_RDBMS, user, env("NDL_TEST_PG_PASSWORD"));
        EXPECT_EQ(l.begin_error,
                  "the repository \"" + c.shown + "\" is typed as a URI but is not one: write postgresql://user@host:port/db");
        std::string arg = c.name;
        ocix_hide_password(arg.data());
        EXPECT_EQ(arg.find(secret), std::string::npos) << arg;
    }
    log.seekg(from);
    std::string logged{std::istreambuf_iterator<char>(log), {}};
    EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
    // SQLite's own URI is a file's name.
    TempDir dir;
    EXPECT_EQ(Logon("file:" + dir.path + "/x.db").begin_status, OCI_SUCCESS);
}

}  // namespace
