// A server session as the logon pins it, whatever the database's defaults:
// its schema (never one another role made for the loading user), literals,
// dates and zone; and no password in any message or in the process list.
#include "oci_pg_client.h"
#include "run_program.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kExtproc = std::string(NDL_BIN_DIR) + "/extproc";
const std::string kExamples = NDL_EXAMPLES;

std::string env(const char *name) { return std::getenv(name) ? std::getenv(name) : ""; }

// A load of the sample network into REPO, in MODE.
ProgramRun load(const std::string &repo, const std::string &mode = "", std::vector<std::string> vars = {}) {
    std::vector<std::string> args{"--repository", repo, "parse", "--dir", kExamples, "--files", "network.ndl"};
    if (!mode.empty()) args.insert(args.end(), {"--mode", mode});
    return run_program(kExtproc, args, Stdout::Captured, std::move(vars));
}

// The same database through 127.0.0.1:PORT, with the test account.
std::string over_tcp(const std::string &repo, int port) {
    std::string db = pg_server_detail::dbname_of(repo);
    return "postgresql://" + env("NDL_TEST_PG_USER") + ":" + env("NDL_TEST_PG_PASSWORD") + "@127.0.0.1:" +
           std::to_string(port) + "/" + db;
}

// Sets a variable of this process while it lives (TZ read again).
struct VariableForTest {
    VariableForTest(const char *name, const char *value) : name(name) {
        if (const char *old = std::getenv(name)) before = old, had = true;
        setenv(name, value, 1);
        tzset();
    }
    ~VariableForTest() {
        if (had)
            setenv(name, before.c_str(), 1);
        else
            unsetenv(name);
        tzset();
    }
    const char *name;
    std::string before;
    bool had = false;
};

// Now, in the zone TZ names, as SYSDATE stores it (to the minute).
std::string local_minute(const char *zone) {
    VariableForTest z("TZ", zone);
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    char out[32];
    strftime(out, sizeof out, "%Y-%m-%d %H:%M", &t);
    return out;
}

// Another session holding the repository's lock, as a load does (or the
// lock LOCK takes), until it goes.
struct HeldLock {
    explicit HeldLock(const std::string &repo,
                      std::string lock = "SELECT pg_advisory_xact_lock(hashtext('ndl repository public'))")
        : db(pg_server_detail::dbname_of(repo)), probe(repo) {
        c = pg_server_detail::connect(repo);
        PGresult *r = c ? PQexec(c, ("BEGIN; " + lock).c_str()) : nullptr;
        ok = PQresultStatus(r) != PGRES_FATAL_ERROR;
        PQclear(r);
    }
    ~HeldLock() { PQclear(PQexec(c, "ROLLBACK")), PQfinish(c); }  // let go before it returns
    // Sessions waiting for it.
    int waiting() const {
        auto rows = pg_query_rows(probe, "SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                                         "WHERE l.locktype = 'advisory' AND NOT l.granted AND d.datname = '" + db + "'");
        return rows.empty() ? -1 : std::atoi(rows[0].c_str());
    }
    std::string db, probe;
    PGconn *c = nullptr;
    bool ok = false;
};

// A table's DELETE is answered with the statement after it: its failure
// is still logged under its own table, and the reload stores nothing (the
// rows written before it keep their places).
TEST_F(PgTest, AFailedDeleteIsLoggedUnderItsTable) {
    ProgramRun first = load(repo, "initializedata");
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string kPlaces = "SELECT (SELECT string_agg(ndl_seq::text, ',') FROM networks), "
                                "(SELECT string_agg(ndl_seq::text, ',') FROM domain)";
    std::vector<std::string> before = pg_query_rows(repo, kPlaces);
    pg_run_sql(repo, "CREATE FUNCTION no_deletes() RETURNS trigger LANGUAGE plpgsql AS "
                     "$$BEGIN RAISE EXCEPTION 'no deletes of domain'; END$$; "
                     "CREATE TRIGGER no_deletes BEFORE DELETE ON domain EXECUTE FUNCTION no_deletes()");
    ProgramRun again = load(repo, "updateversion");
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.out.find("Error table DOMAIN - no deletes of domain"), std::string::npos) << again.out;
    EXPECT_EQ(pg_query_rows(repo, kPlaces), before);
}

// The version indexes come as on SQLite: none while one version stands,
// those of several versions with the second.
TEST_F(PgTest, TheSecondVersionMakesTheVersionIndexes) {
    for (const char *mode : {"initializedata", "updateversion"}) {
        ASSERT_EQ(load(repo, mode).status, 0) << mode;
        EXPECT_EQ(pg_version_indexes(repo), 0) << mode;
    }
    ASSERT_EQ(load(repo, "createversion").status, 0);
    EXPECT_EQ(one("SELECT count(*) FROM pg_indexes WHERE indexname LIKE '%\\_network'"), "0");
    EXPECT_GT(pg_version_indexes(repo), 0);
}

// At a busy wait of 0, VACUUM's lock skips an index as the second version is stored; another
// session's writes skip it as a later load (storing no version) tries again; the first after makes it.
TEST_F(PgTest, ALockInAnIndexsWaySkipsItForALaterLoad) {
    VariableForTest busy("NDL_BUSY_TIMEOUT_MS", "0");
    ASSERT_EQ(load(repo, "initializedata").status, 0);
    const std::string kMade = "SELECT to_regclass('domainprotocols_version') IS NOT NULL";
    auto held = std::make_unique<HeldLock>(repo, "LOCK TABLE domainprotocols IN SHARE UPDATE EXCLUSIVE MODE");
    ASSERT_EQ(load(repo, "createversion").status, 0);
    EXPECT_EQ(one("SELECT count(*) FROM policyversions"), "2");
    EXPECT_EQ(one(kMade), "f");
    EXPECT_GT(pg_version_indexes(repo), 0);
    auto l = pg_logon(repo);
    for (const char *lock : {"LOCK TABLE domainprotocols IN ROW EXCLUSIVE MODE", ""}) {
        held = *lock ? std::make_unique<HeldLock>(repo, lock) : nullptr;
        EXPECT_EQ(l->value("SELECT count(*) FROM networks"), "1");
        ASSERT_EQ(l->commit(), OCI_SUCCESS) << l->error();
        EXPECT_EQ(one(kMade), *lock ? "f" : "t");
    }
}

// A role that may write every row but owns no table stores the second
// version; the indexes wait for a load by the owner.
TEST_F(PgTest, ARoleThatDoesNotOwnTheTablesSkipsTheIndexes) {
    ASSERT_EQ(load(repo, "initializedata").status, 0);
    const std::string writer = "ndl_writer_" + std::to_string(getpid());
    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE ROLE " + writer + " LOGIN PASSWORD 'plain'");
    pg_run_sql(repo, "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + writer +
                         "; GRANT USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + writer);
    ProgramRun run = load("postgresql://" + writer + ":plain@127.0.0.1:" + env("PGPORT") + "/" +
                              pg_server_detail::dbname_of(repo),
                          "createversion");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(one("SELECT count(*) FROM policyversions"), "2");
    EXPECT_EQ(pg_version_indexes(repo), 0);
    ASSERT_EQ(load(repo, "updateversion").status, 0);
    EXPECT_GT(pg_version_indexes(repo), 0);
    pg_run_sql(repo, "DROP OWNED BY " + writer + "; DROP ROLE " + writer);
}

// A repository as an earlier build made it (every version index, and each
// table's order from an identity column of its own) keeps loading, in its
// order; one it lacks is made with the next version.
TEST_F(PgTest, ARepositoryOfAnEarlierBuildKeepsLoading) {
    ASSERT_EQ(load(repo, "initializedata").status, 0);
    std::ifstream in(NDL_VERSION_INDEXES);
    pg_run_sql(repo, std::string(std::istreambuf_iterator<char>(in), {}) +
                         "DROP INDEX policyversions_version; DROP SEQUENCE ndl_order CASCADE; "
                         "DO $$DECLARE t text; BEGIN FOR t IN SELECT table_name FROM information_schema.columns "
                         "WHERE column_name = 'ndl_seq' AND table_schema = 'public' LOOP EXECUTE format('ALTER TABLE "
                         "%I ALTER ndl_seq ADD GENERATED ALWAYS AS IDENTITY (START WITH 1000000000)', t); "
                         "END LOOP; END$$");
    const std::string kPlaces = "SELECT string_agg(domainname, ',' ORDER BY ndl_seq) FROM domain";
    std::string domains = one(kPlaces);
    for (const char *mode : {"updateversion", "createversion"}) {
        ProgramRun run = load(repo, mode);
        ASSERT_EQ(run.status, 0) << mode << run.out;
        EXPECT_EQ(one(kPlaces), domains) << mode;
    }
    EXPECT_EQ(pg_version_indexes(repo), pg_declared_indexes());
    EXPECT_EQ(one("SELECT min(ndl_seq) >= 1000000000 FROM domain"), "t");
}

TEST_F(PgTest, TheLogonPinsTheSessionWhateverTheDatabaseSays) {
    VariableForTest busy("NDL_BUSY_TIMEOUT_MS", "5000");
    std::string db = pg_server_detail::dbname_of(repo);
    pg_run_sql(pg_server_detail::uri_for("postgres"),
               "ALTER DATABASE \"" + db + "\" SET standard_conforming_strings = off; "
               "ALTER DATABASE \"" + db + "\" SET search_path = '\"$user\", elsewhere'; "
               "ALTER DATABASE \"" + db + "\" SET DateStyle = 'SQL, DMY'; "
               "ALTER DATABASE \"" + db + "\" SET TimeZone = 'America/New_York'; "
               "ALTER DATABASE \"" + db + "\" SET client_encoding = 'LATIN1'");
    struct Case {
        const char *tz, *zone;
    } zones[] = {{"Asia/Tokyo", "Asia/Tokyo"}, {":Europe/Lisbon", "Europe/Lisbon"}, {"JST-9", "<+09>-09"}};
    for (const Case &c : zones) {
        VariableForTest z("TZ", c.tz);
        // localtimestamp is the transaction's start, which the logon may
        // open: the client's minute is read before it and after the query.
        std::string before = local_minute(c.tz);
        auto l = pg_logon(repo);
        ASSERT_EQ(l->begin_status, OCI_SUCCESS) << l->begin_error;
        EXPECT_EQ(l->value("SELECT current_setting('standard_conforming_strings')"), "on");
        EXPECT_EQ(l->value("SELECT current_setting('search_path')"), "public");
        EXPECT_EQ(l->value("SELECT current_setting('DateStyle')"), "ISO, YMD");
        EXPECT_EQ(l->value("SELECT current_setting('client_encoding')"), "UTF8");
        EXPECT_EQ(l->value("SELECT current_setting('TimeZone')"), c.zone) << c.tz;
        std::string server = l->value("SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI')");
        std::string after = local_minute(c.tz);
        EXPECT_TRUE(before <= server && server <= after) << c.tz << ": " << server << " not " << before;
        // Gone silent, the client is dropped by the server within the wait
        // a statement is given: the busy timeout and a minute.
        EXPECT_EQ(l->value("SELECT current_setting('idle_in_transaction_session_timeout')"), "65s");
    }
    // Over TCP the server's keepalives probe a silent client.
    auto tcp = pg_logon(over_tcp(repo, std::atoi(env("PGPORT").c_str())));
    ASSERT_EQ(tcp->begin_status, OCI_SUCCESS) << tcp->begin_error;
    EXPECT_EQ(tcp->value("SELECT current_setting('tcp_keepalives_idle') || ' ' || "
                         "current_setting('tcp_keepalives_interval') || ' ' || current_setting('tcp_keepalives_count')"),
              "32 10 3");
    // A zone's name with a quote (a file among the client's zones) is a
    // value: the server refuses it as a name, and the offset goes.
    tcp.reset();
    TempDir files;
    const std::string odd = "Asia/Tokyo'; SET TIME ZONE 'UTC";
    std::filesystem::create_directory(files.path + "/Asia");
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", files.path + "/" + odd);
    VariableForTest dir("TZDIR", files.path.c_str()), z("TZ", odd.c_str());
    EXPECT_EQ(pg_logon(repo)->value("SELECT current_setting('TimeZone')"), "<+09>-09");
}

// Another role with CREATE on the database makes a schema named after the
// loading user and lets it in: the loads keep to public all the same.
TEST_F(PgTest, ASchemaNamedAfterTheUserTakesNothing) {
    const std::string user = env("NDL_TEST_PG_USER"), other = "ndl_other_" + std::to_string(getpid());
    ProgramRun first = load(repo);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    std::string db = pg_server_detail::dbname_of(repo);
    pg_run_sql(pg_server_detail::uri_for("postgres"), "CREATE ROLE " + other + " LOGIN");
    pg_run_sql(repo, "GRANT CREATE ON DATABASE \"" + db + "\" TO " + other + "; SET ROLE " + other +
                         "; CREATE SCHEMA " + user + "; GRANT USAGE, CREATE ON SCHEMA " + user + " TO " + user +
                         "; RESET ROLE");
    ProgramRun again = load(repo, "updateversion");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(one("SELECT count(*) FROM pg_tables WHERE schemaname = '" + user + "'"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM pg_proc WHERE pronamespace = '" + user + "'::regnamespace"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM public.networks"), "1");
    EXPECT_NE(one("SELECT count(*) FROM public.policyversions"), "0");
    pg_drop_database(repo);
    repo.clear();
    pg_run_sql(pg_server_detail::uri_for("postgres"), "DROP ROLE " + other);
}

// The repository's name may set its schema with libpq's options; one that
// does not exist is refused at the logon.
TEST_F(PgTest, TheNameMaySetTheSchema) {
    pg_run_sql(repo, "CREATE SCHEMA \"Team A\"");
    ProgramRun r = load(repo + "&options=-c%20search_path%3D%22%24user%22%2C%22Team%5C%20A%22%2Cpublic");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(one("SELECT count(*) FROM \"Team A\".networks"), "1");
    EXPECT_EQ(one("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
    auto absent = pg_logon(repo + "&options=-csearch_path%3Dnowhere");
    EXPECT_EQ(absent->begin_status, OCI_ERROR);
    EXPECT_EQ(absent->begin_error.find(env("NDL_TEST_PG_PASSWORD")), std::string::npos) << absent->begin_error;
    EXPECT_NE(absent->begin_error.find("its schema \"nowhere\" does not exist"), std::string::npos)
        << absent->begin_error;
    // The long form of the option, a quote doubled inside a quoted name,
    // and a path of "$user" alone, which leaves public.
    pg_run_sql(repo, "CREATE SCHEMA \"Odd\"\"One\"");
    auto odd = pg_logon(repo + "&options=--search-path%3D%22Odd%22%22One%22");
    ASSERT_EQ(odd->begin_status, OCI_SUCCESS) << odd->begin_error;
    EXPECT_EQ(odd->value("SELECT current_schema()"), "Odd\"One");
    auto user_only = pg_logon(repo + "&options=-c%20search_path%3D%22%24user%22");
    ASSERT_EQ(user_only->begin_status, OCI_SUCCESS) << user_only->begin_error;
    EXPECT_EQ(user_only->value("SELECT current_schema()"), "public");
    // Quotes, a backslash and a space are the schema's own, at the logon and
    // on the new connection that reads back a COMMIT whose answer was lost.
    pg_run_sql(repo, "CREATE SCHEMA " + pg_server_detail::quote_ident("it's a\\b\"c"));
    r = load(repo + "&options=" + pg_server_detail::uri_encode("-c search_path=\"it's\\ a\\\\b\"\"c\""), "",
             {"NDL_OCI_FAULT=commitdrop:1"});
    EXPECT_NE(r.out.find("read back on a new connection: the transaction committed"), std::string::npos) << r.out;
}

// SYSDATE is the designer's local time on both backends.
TEST_F(PgTest, SysdateIsTheClientsLocalTimeOnBothBackends) {
    TempDir dir;
    std::string file = dir.path + "/repository.db";
    std::string before = local_minute("Asia/Tokyo");
    for (const std::string &r : {repo, file}) {
        ProgramRun run = load(r, "", {"TZ=Asia/Tokyo"});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }
    std::string after = local_minute("Asia/Tokyo");
    std::string on_server = one("SELECT created FROM project").substr(0, 16);
    EXPECT_TRUE(on_server == before || on_server == after) << on_server << " not " << before;
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT created FROM project", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    std::string in_file = std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).substr(0, 16);
    sqlite3_finalize(st);
    sqlite3_close(h);
    EXPECT_TRUE(in_file == before || in_file == after) << in_file << " not " << before;
}

// A zone that counts leap seconds (right/), which the server refuses by
// name, goes as the C library's offset now, to the second: the logon holds,
// and SYSDATE is the same local time as on a file.
TEST_F(PgTest, ALeapSecondZoneLogsOnWithTheSysdateOfAFile) {
    auto seconds = [](const std::string &date) {
        tm t{};
        return strptime(date.c_str(), "%Y-%m-%d %H:%M:%S", &t) ? static_cast<long>(timegm(&t)) : -1L;
    };
    for (const char *zone : {"right/UTC", "right/Europe/Paris"}) {
        if (access(("/usr/share/zoneinfo/" + std::string(zone)).c_str(), R_OK) != 0)
            GTEST_SKIP() << zone << " is not installed";
        VariableForTest z("TZ", zone);
        TempDir dir;
        Logon file(dir.path + "/repository.db");
        auto server = pg_logon(repo);
        ASSERT_EQ(server->begin_status, OCI_SUCCESS) << zone << ": " << server->begin_error;
        std::string on_server = server->value("SELECT SYSDATE"), in_file = file.value("SELECT SYSDATE");
        EXPECT_NE(seconds(in_file), -1) << in_file;
        EXPECT_LE(std::labs(seconds(on_server) - seconds(in_file)), 3) << zone << ": " << on_server << " against "
                                                                        << in_file;
    }
}

// No form of a password that libpq takes from the name shows in a message,
// even where libpq quotes what it could not read of the name.
TEST_F(PgTest, NoPasswordShowsInAnyForm) {
    const std::string user = env("NDL_TEST_PG_USER"), host = env("PGHOST"), port = env("PGPORT");
    const std::string db = pg_server_detail::dbname_of(repo), secret = "S3cret-pass";
    const std::string refused = "password authentication failed for user";
    struct Case {
        std::string name, shown;
        std::string reason = "";  // what the server said, where the test asks
    } cases[] = {
        {"postgresql://" + user + ":" + secret + "@127.0.0.1:" + port + "/" + db,
         "postgresql://" + user + "@127.0.0.1:" + port + "/" + db},
        {"postgresql://" + user + "@127.0.0.1:" + port + "/" + db + "?password=" + secret + "&connect_timeout=5",
         "postgresql://" + user + "@127.0.0.1:" + port + "/" + db + "?connect_timeout=5"},
        {"postgres:///" + db + "?host=" + host + "&port=" + port + "&user=" + user + "&pass%77ord=" + secret,
         "postgres:///" + db + "?host=" + host + "&port=" + port + "&user=" + user},
        {"pg:dbname=" + db + " password = '" + secret + "' user=" + user + " host=" + host + " port=" + port,
         "pg:dbname=" + db + " user=" + user + " host=" + host + " port=" + port},
        {"pg:host=" + host + " port=" + port + " user=" + user + " dbname=" + db + " password=" + secret,
         "pg:host=" + host + " port=" + port + " user=" + user + " dbname=" + db},
        {"pg:postgresql://" + user + ":" + secret + "@127.0.0.1:" + port + "/" + db,
         "pg:postgresql://" + user + "@127.0.0.1:" + port + "/" + db},
        // libpq quotes the name it cannot read.
        {"postgresql://" + user + ":" + secret + "@[::1/" + db, "postgresql://" + user + "@[::1/" + db},
        // Escaped, percent-encoded, the key's password.
        {"pg:dbname=" + db + " host=" + host + " port=" + port + " password='S3cret\\-pass' user=" + user,
         "pg:dbname=" + db + " host=" + host + " port=" + port + " user=" + user},
        {"postgresql://" + user + ":S3cret%2Dpass@127.0.0.1:" + port + "/" + db,
         "postgresql://" + user + "@127.0.0.1:" + port + "/" + db},
        {"pg:host=" + host + " port=" + port + " user=" + user + " dbname=" + db + " password=x sslpassword=" + secret,
         "pg:host=" + host + " port=" + port + " user=" + user + " dbname=" + db},
        // libpq quotes a password it cannot decode.
        {"postgresql://" + user + ":S3cret-pass%zz@127.0.0.1:" + port + "/" + db,
         "postgresql://" + user + "@127.0.0.1:" + port + "/" + db, "invalid percent-encoded token"},
        // A scheme in any case is a URI's.
        {"POSTGRESQL://" + user + ":" + secret + "@127.0.0.1:" + port + "/" + db,
         "POSTGRESQL://" + user + "@127.0.0.1:" + port + "/" + db, refused},
        {"pg:Postgres://" + user + "@127.0.0.1:" + port + "/" + db + "?password=" + secret,
         "pg:Postgres://" + user + "@127.0.0.1:" + port + "/" + db, refused},
    };
    for (const Case &c : cases) {
        auto l = pg_logon(c.name);
        EXPECT_EQ(l->begin_status, OCI_ERROR) << c.name;
        EXPECT_EQ(l->begin_error.find(secret), std::string::npos) << l->begin_error;
        EXPECT_EQ(l->begin_error.rfind("cannot log on to the repository \"" + c.shown + "\": ", 0), 0u)
            << l->begin_error;
        EXPECT_NE(l->begin_error.find(c.reason), std::string::npos) << l->begin_error;
        // The program's argument vector loses it too.
        std::string arg = c.name;
        ocix_hide_password(arg.data());
        EXPECT_EQ(arg.find(secret), std::string::npos) << arg;
        EXPECT_EQ(arg.size(), c.name.size());
    }
    // A SQLite file's name is no server's, nor a URI's: it stays as given.
    std::string file = "backup:2024@password=x.db";
    ocix_hide_password(file.data());
    EXPECT_EQ(file, "backup:2024@password=x.db");
}

// A name libpq cannot read as written may hold a password anywhere in what
// it could not read, and libpq's reason may quote any of it: the name is
// shown, and kept in the argument vector, only up to that place, with our
// reason. The password's pieces are distinct, for a part of it shows too.
TEST_F(PgTest, NoPartOfAPasswordShowsWhereTheNameCannotBeRead) {
    const std::string user = env("NDL_TEST_PG_USER"), host = env("PGHOST"), port = env("PGPORT");
    const std::string db = pg_server_detail::dbname_of(repo), at = "@127.0.0.1:" + port + "/" + db;
    const std::string keys = "pg:host=" + host + " port=" + port, uri = "postgresql://" + user;
    struct Case {
        std::string name, shown, from;  // the name is not read as written from `from` on
    } cases[] = {
        {keys + " foo password=Qz7Wk9Jx4 dbname=" + db, keys, "foo"},
        {keys + " user=" + user + " PASSWORD=Qz7Wk9Jx4 dbname=" + db, keys + " user=" + user, "PASSWORD"},
        {keys + " Password='Qz7 Wk9 Jx4'", keys, "Password"},
        {keys + " password=Qz7 Wk9 Jx4", keys, "Wk9"},
        {keys + " password='Qz7 Wk9\\' Jx4", keys, "password"},
        // libpq's user info ends at the first "@" before any "/".
        {uri + ":Qz7@Wk9@localhost:" + port + "/" + db, uri, ":Qz7"},
        {uri + ":Qz7@W@k9/Jx4@localhost/" + db, uri, ":Qz7"},
        {uri + ":Qz7/Wk9@localhost:" + port + "/" + db, uri, ":Qz7"},
        {uri + ":Qz7Wk9/Jx4", uri, ":Qz7"},
        {"pg:" + uri + ":Qz7@Wk9@localhost/" + db, "pg:" + uri, ":Qz7"},
        {"postgresql://127.0.0.1?password=Qz7@Wk9Jx4", "postgresql://127.0.0.1", "?password"},
        {uri + at + "?password=Qz7&Wk9&Jx4", uri + at + "?", "Wk9"},
        {uri + at + "?PASSWORD=Qz7Wk9Jx4", uri + at + "?", "PASSWORD"},
        {uri + at + "?password=Qz7Wk9Jx4&bogus=1", uri + at + "?", "bogus"},
    };
    for (const Case &c : cases) {
        const size_t cut = c.name.find(c.from);
        ASSERT_NE(cut, std::string::npos) << c.name;
        auto l = pg_logon(c.name);
        EXPECT_EQ(l->begin_status, OCI_ERROR) << c.name;
        EXPECT_EQ(l->begin_error, "cannot log on to the repository \"" + c.shown +
                                      "\": the name is not shown from its character " + std::to_string(cut + 1) +
                                      ", where it cannot be read as written: " +
                                      l->begin_error.substr(l->begin_error.rfind(": ") + 2));
        std::string arg = c.name;
        ocix_hide_password(arg.data());
        EXPECT_EQ(arg.size(), c.name.size());
        EXPECT_EQ(arg.find_first_not_of('x', cut), std::string::npos) << arg;
        for (const char *piece : {"Qz7", "Wk9", "Jx4"}) {
            EXPECT_EQ(l->begin_error.find(piece), std::string::npos) << l->begin_error;
            EXPECT_EQ(arg.find(piece), std::string::npos) << arg;
        }
    }
}

// Every keyword the installed libpq knows is one where libpq is not at
// hand (the programs' argument vectors, read before anything runs): a
// password after it is still blanked, and the keyword kept. Needs no server.
TEST(PgNames, TheArgumentScrubKnowsEveryKeywordOfTheInstalledLibpq) {
    PQconninfoOption *defaults = PQconndefaults();
    ASSERT_NE(defaults, nullptr);
    for (PQconninfoOption *o = defaults; o->keyword; ++o) {
        std::string name = std::string("pg:host=h ") + o->keyword + "=v password=Qz7Wk9Jx4";
        ocix_hide_password(name.data());
        std::string blanked = std::string("pg:host=h ") + o->keyword + "=v password=xxxxxxxxx";
        if (std::string_view(o->keyword).find("password") != std::string_view::npos)
            blanked = "pg:host=h " + std::string(o->keyword) + "=x password=xxxxxxxxx";
        EXPECT_EQ(name, blanked);
    }
    PQconninfoFree(defaults);
    // A URI's parameter too, its scheme in any case.
    std::string uri = "PostgreSQL://u@h/db?target_session_attrs=any&password=Qz7Wk9Jx4";
    ocix_hide_password(uri.data());
    EXPECT_EQ(uri, "PostgreSQL://u@h/db?target_session_attrs=any&password=xxxxxxxxx");
}

// The load's lock held by another session: the load waits, and meanwhile
// the process list shows its command line without the password.
TEST_F(PgTest, ThePasswordLeavesTheProcessListDuringALoad) {
    made();
    const std::string password = env("NDL_TEST_PG_PASSWORD");
    std::string db = pg_server_detail::dbname_of(repo);
    const std::string account = env("NDL_TEST_PG_USER") + ":" + password + "@127.0.0.1:" + env("PGPORT") + "/" + db;
    for (const std::string &name :
         {repo, "pg:dbname=" + db + " host=" + env("PGHOST") + " port=" + env("PGPORT") + " user=" +
                    env("NDL_TEST_PG_USER") + " password=" + password,
          // A scheme in any case is a URI's.
          "pg:POSTGRESQL://" + account, "Postgres://" + account}) {
        auto held = std::make_unique<HeldLock>(repo);
        ASSERT_TRUE(held->ok);
        // The second load is the network's next version.
        auto p = start_program(kExtproc,
                               {"--repository", name, "parse", "--dir", kExamples, "--files", "network.ndl", "--mode",
                                name == repo ? "initializedata" : "updateversion"},
                               {"NDL_BUSY_TIMEOUT_MS=30000"});
        ASSERT_GT(p->pid, 0);
        std::string seen;
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(20ms)) {
            if (held->waiting() > 0) break;
        }
        EXPECT_EQ(held->waiting(), 1) << "the load never waited for the lock";
        EXPECT_TRUE(p->running());
        seen = p->command_line();
        EXPECT_EQ(seen.find(password), std::string::npos) << seen;
        EXPECT_NE(seen.find("parse --dir"), std::string::npos) << seen;
        held.reset();
        ProgramRun r = p->finish();
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(password), std::string::npos);
        EXPECT_EQ(r.err.find(password), std::string::npos);
    }
}

// Whatever the name, and however the option is written, no part of the
// password shows in what the program writes, nor in its command line once
// it writes: held at its first word on standard error, after the scrub.
TEST_F(PgTest, NoPartOfAPasswordShowsInTheProgramsOutputOrCommandLine) {
    const std::string user = env("NDL_TEST_PG_USER"), port = env("PGPORT");
    const std::string db = pg_server_detail::dbname_of(repo);
    const std::string keys = "pg:host=" + env("PGHOST") + " port=" + port;
    const std::vector<std::string> parse{"parse", "--dir", kExamples, "--files", "network.ndl"};
    std::vector<std::vector<std::string>> runs = {
        {"--repository", keys + " foo password=Qz7Wk9Jx4 dbname=" + db},
        {"--repository", keys + " user=" + user + " PASSWORD=Qz7Wk9Jx4 dbname=" + db},
        {"--repository", "postgresql://" + user + ":Qz7@Wk9@Jx4@localhost:" + port + "/" + db},
        {"--repository", "postgresql://" + user + ":Qz7Wk9/Jx4@localhost:" + port + "/" + db},
        {"--repository=postgresql://" + user + ":Qz7Wk9Jx4@127.0.0.1:" + port + "/" + db},
        {"--repository", "pg:PostgreSQL://" + user + ":Qz7Wk9/Jx4@localhost:" + port + "/" + db},
        // A URI mistyped (one "/", none, its ":" missing, a dbname's), "pg:"
        // in another case (a file's name), a name typed as the command.
        {"--repository", "pg:postgresql:/" + user + ":Qz7Wk9Jx4@localhost:" + port + "/" + db},
        {"--repository", "pg:postgresql:" + user + ":Qz7Wk9Jx4@localhost"},
        {"--repository", "pg:postgresql//" + user + ":Qz7Wk9Jx4@localhost/" + db},
        {"--repository", keys + " dbname='postgresql://" + user + ":Qz7Wk9Jx4@localhost/" + db + "'"},
        {"--repository", "Pg:postgres://" + user + ":Qz7Wk9Jx4@localhost/" + db},
        {"--repository", "PG:postgresql://127.0.0.1/" + db + "?password=Qz7Wk9Jx4"},
        {"--repository", "pg:dbname=postgresql:/127.0.0.1/" + db + "?password=Qz7Wk9Jx4"},
        {"PG:postgresql://" + user + ":Qz7Wk9Jx4@localhost/" + db},
    };
    for (auto &args : runs) args.insert(args.end(), parse.begin(), parse.end());
    // After parse, among its options.
    runs.push_back(parse);
    runs.back().push_back("--repository=" + keys + " password=Qz7Wk9Jx4 PASSWORD=Qz7Wk9Jx4 dbname=" + db);
    for (const auto &args : runs) {
        // The account's, so that the server quotes a mistyped name's database.
        auto p = start_program(kExtproc, args, {"PGUSER=" + user, "PGPASSWORD=" + env("NDL_TEST_PG_PASSWORD")},
                               STDERR_FILENO);
        ASSERT_GT(p->pid, 0);
        auto shows = [](const std::string &text) {
            for (const char *piece : {"Qz7", "Wk9", "Jx4"})
                if (text.find(piece) != std::string::npos) return true;
            return false;
        };
        std::string seen;
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until && ((seen = p->command_line()).empty() || shows(seen));
             std::this_thread::sleep_for(5ms)) {
        }
        EXPECT_TRUE(p->running()) << "not held at its first word";
        EXPECT_FALSE(shows(seen)) << seen;
        EXPECT_NE(seen.find("--files network.ndl"), std::string::npos) << seen;
        ProgramRun r = p->finish();
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(args[0].starts_with("PG:") ? "unknown command" : " the repository \""), std::string::npos)
            << r.err;
        EXPECT_FALSE(shows(r.out + r.err)) << r.out << r.err;
    }
}

}  // namespace
