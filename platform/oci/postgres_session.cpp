// The logon to the server repository: the server's account, a session
// pinned when it begins, and the transaction that takes the repository's
// lock (its schema made inside the first load's).
#include "postgres_internal.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ndloci::pg {

namespace {

// What tells this server's history from another's: the cluster's system
// identifier, and the timeline it writes on (a WAL file name's first 8
// digits). A standby promoted after a failover keeps the identifier and
// starts a new timeline, where another transaction may take the lost one's
// id; a restart keeps both. Each is read where the role may call it.
constexpr char kSystemId[] = "(SELECT system_identifier FROM pg_control_system())::text";
constexpr char kTimeline[] = "substr(pg_walfile_name(pg_current_wal_lsn()), 1, 8)";

// What the layer keeps beside the loader's tables: the layout, and NVL for
// the three ways the statements call it (COALESCE cannot take a number and
// a text).
const char kOwnObjects[] =
    "CREATE TABLE ndl_layout (layout integer NOT NULL);\n"
    "CREATE FUNCTION nvl(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT coalesce(a, b)';\n"
    "CREATE FUNCTION nvl(a bigint, b text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT coalesce(a::text, b)';\n"
    "CREATE FUNCTION nvl(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT coalesce(a, b)';\n";

// Every table of the loader's schema gets the order column as its last,
// written into its CREATE TABLE (on a line of its own: the last column's
// line may end in a comment). Added by ALTER TABLE afterwards instead, the
// 106 tables took 2.5 s against 1.5 s (psql, the same text, one transaction,
// alternating runs on a loaded machine), with the same columns. It is
// filled from one sequence for every table: only the order within a table
// counts. A sequence of each table's own (an identity column, as older
// repositories have, which keep working) took the schema's creation 120 ms
// of server CPU against 100 ms, and 235 ms of wall against 204 (medians of
// 11 alternating runs, psql, on a busy machine).
std::string with_order_column(std::string_view schema) {
    std::string out = format("CREATE SEQUENCE %s;\n", kOrderSequence);
    out.reserve(schema.size() + 64 * 128);
    size_t from = 0;
    for (size_t at = schema.find("CREATE TABLE "); at != std::string_view::npos;
         at = schema.find("CREATE TABLE ", from)) {
        size_t end = schema.find("\n);", at);
        if (end == std::string_view::npos) break;
        out.append(schema.substr(from, end - from));
        out += format("\n  , %s bigint NOT NULL DEFAULT nextval('%s')", kOrderColumn, kOrderSequence);
        from = end;
    }
    out.append(schema.substr(from));
    return out;
}

// What a database keeps of the letters, by its encoding.
int letters_of(const char *server_encoding) {
    std::string_view enc = server_encoding ? server_encoding : "";
    if (enc == "SQL_ASCII") return OCIX_LETTERS_BYTES;
    if (enc == "UTF8") return OCIX_LETTERS_ALL;
    if (enc == "LATIN1") return OCIX_LETTERS_LATIN1;
    return OCIX_LETTERS_OTHER;
}

// The version indexes, made on the server when SQLite makes them: once a
// second version or network is stored, in that transaction. With one
// version of one network every row is that version's, and they serve no
// read. Made with the schema, COPY kept them on every row: a 10 MB first
// load took 0.97 s of the server's CPU against 0.51 s now, and 1.60 s of
// wall against 1.06 (medians of 5 alternating pairs, with the one order
// sequence, on a busy machine). Against SQLite (server_load_bench, three
// runs each) a fresh load went from 2.7-3.3x to 1.8-2.1x at 10 MB, and from
// 1.9-2.3x to 1.35-1.5x at 30 MB. Each part of them, as a count of those
// the repository's schema holds, and how many there are: read at the
// logon, so that a repository with them all (an older build made them
// with its schema) is never asked about its versions again. While a part
// is missing, the row of a version or a network asks in its own round trip.
//
// An index only speeds reads, so a lock in its way skips it, never the
// load: each table is locked as CREATE INDEX locks it (SHARE), without
// waiting, in a block of its own that takes no transaction id. A plain
// VACUUM or ANALYZE, autovacuum, or another session's uncommitted writes
// hold such a lock; waiting behind them would also hold every writer
// queued behind this load. A lock that CREATE INDEX then waits for
// elsewhere (a catalog row), within the session's lock_timeout, undoes
// the indexes made with it, and nothing else. So does a role that may
// write the rows but does not own the tables, as a team's designers may
// not: the owner's next load makes them. Any other failure (a full disk)
// fails the load, as a statement's would.
// One round trip still: the block made the versions' 50 indexes on the
// sample's tables in 20 ms of the server's time against 13 ms for the
// statements alone (medians of 15 alternating runs, on a busy machine),
// once in a repository's life; a 10 MB createversion load's wall time over
// SQLite's stayed 1.40x (1.28-1.56) against 1.41x (1.19-1.66) before
// (server_load_bench, medians of 5 interleaved pairs).
constexpr char kLockSkips[] = "lock_not_available OR deadlock_detected";
constexpr char kIndexSkips[] = "lock_not_available OR deadlock_detected OR insufficient_privilege";

struct IndexPart {
    std::string present, made;
    long count = 0;
};

const std::array<IndexPart, 2> &index_parts() {
    static const std::array<IndexPart, 2> parts = [] {
        constexpr std::string_view kCreate = "CREATE INDEX IF NOT EXISTS ", kOn = " ON ";
        VersionIndexParts text = version_index_parts(reinterpret_cast<const char *>(kServerVersionIndexes));
        std::array<IndexPart, 2> out;
        std::string_view each[2] = {text.versions, text.networks};
        for (int p = 0; p < 2; ++p) {
            std::string names;
            for (size_t at = each[p].find(kCreate); at != std::string_view::npos; at = each[p].find(kCreate, at + 1)) {
                size_t name = at + kCreate.size(), table = each[p].find(kOn, name) + kOn.size();
                names.append(names.empty() ? "" : ",").append(each[p].substr(name, each[p].find(' ', name) - name));
                out[p].made += format("ndl_free := true; BEGIN LOCK TABLE %.*s IN SHARE MODE NOWAIT; "
                                      "EXCEPTION WHEN %s THEN ndl_free := false; END;\nIF ndl_free THEN %.*s END IF;\n",
                                      static_cast<int>(each[p].find(' ', table) - table), each[p].data() + table,
                                      kLockSkips, static_cast<int>(each[p].find(';', at) + 1 - at), each[p].data() + at);
                ++out[p].count;
            }
            out[p].present = "(SELECT count(to_regclass(quote_ident(current_schema()) || '.' || n)) FROM unnest('{" +
                             names + "}'::text[]) n)";
        }
        return out;
    }();
    return parts;
}

}  // namespace

unsigned several_parts(const PGresult *several) {
    auto yes = [several](int column) {
        return PQntuples(several) == 1 && PQnfields(several) == 2 && std::strcmp(PQgetvalue(several, 0, column), "t") == 0;
    };
    return (yes(0) || yes(1) ? kVersionsPart : 0) | (yes(1) ? kNetworksPart : 0);
}

const char *several_question() {
    static const std::string q = [] {
        auto two = [](std::string_view table) {
            return "(SELECT count(*) FROM (SELECT FROM " + std::string(table) + " LIMIT 2) s) = 2";
        };
        return "SELECT " + two(deciders().versions) + ", " + two(deciders().networks);
    }();
    return q.c_str();
}

// The client_encoding the server converts the session's texts from and
// to its own: the one the user declared, as psql takes it; else the one
// that keeps the letters of texts written as `texts` says. SQL_ASCII
// converts nothing and would take UTF8's texts only when they are valid
// UTF-8: its bytes go as they are, as into a file.
const char *PgRepo::wanted_encoding() const {
    if (!declared.empty()) return declared.c_str();
    if (held == OCIX_LETTERS_BYTES) return "SQL_ASCII";
    return texts == OCIX_TEXT_LATIN1 ? "LATIN1" : "UTF8";
}

namespace {

// The client's own time zone, as the C library reads it (TZ, else the zone
// file /etc/localtime links to, else /etc/timezone), so that SYSDATE is the
// designer's local time on both backends: the server's TimeZone. A zone the
// zone files lack (a rule such as "JST-9"), or one the server refused by
// name (BY_OFFSET), goes as the offset the C library's localtime gives now,
// to the second: a zone of right/ counts leap seconds, which the server
// refuses.
std::string client_time_zone(bool by_offset) {
    std::string zone;
    if (const char *tz = std::getenv("TZ")) {
        zone = tz[0] == ':' ? tz + 1 : tz;
        if (zone.empty()) zone = "UTC";  // the C library's reading of an empty TZ
    } else {
        char link[512];
        ssize_t n = readlink("/etc/localtime", link, sizeof link - 1);
        if (n > 0) {
            zone.assign(link, static_cast<size_t>(n));
        } else if (FILE *f = std::fopen("/etc/timezone", "re")) {
            if (std::fgets(link, sizeof link, f)) zone = trimmed(link);
            std::fclose(f);
        }
    }
    size_t files = zone.find("zoneinfo/");
    if (files != std::string::npos) zone.erase(0, files + 9);
    // A name below the zone files, not a path of its own.
    bool named = !zone.empty() && zone.find("..") == std::string::npos && zone[0] != '/';
    const char *dir = std::getenv("TZDIR");
    std::string file = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + zone;
    if (!by_offset && named && access(file.c_str(), R_OK) == 0) return zone;
    // tm_gmtoff leaves out a right/ zone's leap seconds; the local time,
    // read as UTC, has them (by hand: the C library's timegm counts them too).
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    long y = local.tm_year + 1900L - (local.tm_mon < 2), era = (y >= 0 ? y : y - 399) / 400, of_era = y - era * 400;
    long day_of_year = (153L * (local.tm_mon + (local.tm_mon < 2 ? 10 : -2)) + 2) / 5 + local.tm_mday - 1;
    long days = era * 146097 + of_era * 365 + of_era / 4 - of_era / 100 + day_of_year - 719468;
    long seconds = days * 86400 + local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec - static_cast<long>(now);
    long a = std::labs(seconds);
    return format("INTERVAL '%c%02ld:%02ld:%02ld'", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
}

// The setup's failure was the server refusing the zone's name (one it
// lacks, or one of right/).
bool zone_refused(const PGresult *r) {
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const char *primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    return state && std::strcmp(state, "22023") == 0 && primary &&
           (std::strstr(primary, "time zone") || std::strstr(primary, "\"TimeZone\""));
}

}  // namespace

PgRepo::~PgRepo() {
    end_cursors();
    for (Stmt *st : users) st->conn = nullptr;
    if (active) {
        active->active = false;
        active->server = nullptr;
    }
    // The server rolls back what was not committed.
    if (pg) PQfinish(pg);
}

sword PgRepo::read_layout(Error *e, bool &found) {
    Result r(run_text("SELECT (SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()),"
                      " (SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename = 'ndl_layout')"));
    if (r.status() != PGRES_TUPLES_OK) return server_error(e, r.r, format("cannot use the repository \"%s\"", shown.c_str()));
    long tables = std::atol(PQgetvalue(r.r, 0, 0));
    bool has_layout = std::atol(PQgetvalue(r.r, 0, 1)) == 1;
    found = tables > 0;
    indexed = indexed_now = 0;
    client_order = false;
    if (!found) return OCI_SUCCESS;
    if (!has_layout) return fail(e, kErrLayout, format("the repository \"%s\" records no layout", shown.c_str()));
    const auto &parts = index_parts();
    r.reset(run_text(format("SELECT layout, %s, %s, to_regclass(quote_ident(current_schema()) || '.%s') IS NOT NULL "
                            "FROM ndl_layout", parts[0].present.c_str(), parts[1].present.c_str(), kOrderSequence).c_str()));
    if (r.status() != PGRES_TUPLES_OK) return server_error(e, r.r, format("cannot use the repository \"%s\"", shown.c_str()));
    int recorded = PQntuples(r.r) == 1 ? std::atoi(PQgetvalue(r.r, 0, 0)) : 0;
    if (recorded == layout) {
        bool versions = std::atol(PQgetvalue(r.r, 0, 1)) == parts[0].count;
        bool networks = std::atol(PQgetvalue(r.r, 0, 2)) == parts[1].count;
        indexed = indexed_now = layout != OCIX_LAYOUT_VERSIONED ? kEveryPart
                                                                : (versions ? kVersionsPart : 0) | (networks ? kNetworksPart : 0);
        client_order = std::strcmp(PQgetvalue(r.r, 0, 3), "t") == 0;
        return OCI_SUCCESS;
    }
    if (recorded == OCIX_LAYOUT_VERSIONED || recorded == OCIX_LAYOUT_UNVERSIONED)
        return fail(e, kErrLayout,
                    format("the repository \"%s\" has the %s layout; this program expects the %s layout",
                           shown.c_str(), layout_name(recorded), layout_name(layout)));
    if (recorded == 0) return fail(e, kErrLayout, format("the repository \"%s\" records no layout", shown.c_str()));
    return fail(e, kErrLayout, format("the repository \"%s\" has an unknown layout (%d)", shown.c_str(), recorded));
}

namespace {

// The session pinned in one round trip, whatever the database's or the
// role's defaults: literals read as written, the repository's schema alone
// on the path, the client's zone for SYSDATE, dates in one style, and a
// transaction the server drops when this client has gone silent. Every
// value is bound. The settings are made in a sub-select that runs first
// (OFFSET 0 keeps it one), so current_schema() reads the path set.
constexpr char kPinSession[] =
    "SELECT current_schema(), has_function_privilege('pg_control_system()', 'EXECUTE'), "
    "has_function_privilege('pg_current_wal_lsn()', 'EXECUTE') AND "
    "has_function_privilege('pg_walfile_name(pg_lsn)', 'EXECUTE'), "
    "(SELECT to_char(backend_start AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.US') || '+00' "
    "FROM pg_stat_activity WHERE pid = pg_backend_pid()), pg_backend_pid() "
    "FROM (SELECT set_config('client_min_messages', 'warning', false), set_config('lock_timeout', $1, false), "
    "set_config('default_transaction_isolation', 'read committed', false), "
    "set_config('standard_conforming_strings', 'on', false), set_config('client_encoding', $2, false), "
    "set_config('DateStyle', 'ISO, YMD', false), set_config('TimeZone', $3, false), "
    "set_config('idle_in_transaction_session_timeout', $4, false), set_config('tcp_keepalives_idle', $5, false), "
    "set_config('tcp_keepalives_interval', $6, false), set_config('tcp_keepalives_count', '3', false), "
    "set_config('search_path', quote_ident($7), false) OFFSET 0) AS pinned";
enum PinColumn { kSchema, kMaySystemId, kMayTimeline, kStart, kPid };

}  // namespace

sword PgRepo::pin_session(Error *e) {
    std::string options;
    for (const auto &[key, value] : options_read)
        if (key == "options") options = value;
    std::string schema = named_schema(options.c_str());
    // The encoding the layer's texts go to the server in: the one declared,
    // as the server names it (libpq sent it; "auto" it resolved by this
    // process's locale, C, to SQL_ASCII); else the caller's texts are UTF-8
    // until it says otherwise.
    held = letters_of(PQparameterStatus(pg, "server_encoding"));
    texts = OCIX_TEXT_UTF8;
    applied = nullptr;
    declared.clear();
    const char *named = PQparameterStatus(pg, "client_encoding");
    for (const auto &[key, value] : options_read)
        if (key == "client_encoding") declared = named ? named : value;
    const char *encoding = wanted_encoding();
    // A lock_timeout of 0 would be no limit: a wait of 0 is none.
    std::string lock_ms = std::to_string(std::max(busy_ms, 1)), idle_ms = std::to_string(quiet_ms);
    std::string zone = client_time_zone(false);
    const char *values[] = {lock_ms.c_str(), encoding, zone.c_str(), idle_ms.c_str(), keepalive_idle.c_str(),
                            keepalive_interval.c_str(), schema.c_str()};
    Result r(run_text(kPinSession, 7, values));
    // One statement: refused, none of it holds.
    if (r.status() == PGRES_FATAL_ERROR && PQstatus(pg) == CONNECTION_OK && zone_refused(r.r)) {
        zone = client_time_zone(true);
        values[2] = zone.c_str();
        r.reset(run_text(kPinSession, 7, values));
    }
    if (r.status() != PGRES_TUPLES_OK) return server_error(e, r.r, format("cannot use the repository \"%s\"", shown.c_str()));
    applied = encoding;
    applied_in_transaction = false;
    std::string quoted = quoted_name(schema);
    if (PQgetisnull(r.r, 0, kSchema)) {
        PQfinish(pg);
        pg = nullptr;
        return fail(e, kErrLogon,
                    format("cannot use the repository \"%s\": its schema %s does not exist (a name sets another "
                           "with libpq's options, -c search_path=SCHEMA)", shown.c_str(), quoted.c_str()));
    }
    // What ends this session, and no other, should it stall (stalled).
    own_pid = static_cast<int>(std::clamp(std::atol(PQgetvalue(r.r, 0, kPid)), 0L, long{INT_MAX}));
    const char *start = PQgetvalue(r.r, 0, kStart);
    std::snprintf(own_start, sizeof own_start, "%s", std::strlen(start) < sizeof own_start ? start : "");
    stall_room.reserve(kLoggedMessage);
    bool system_id = std::strcmp(PQgetvalue(r.r, 0, kMaySystemId), "t") == 0;
    bool timeline = std::strcmp(PQgetvalue(r.r, 0, kMayTimeline), "t") == 0;
    history = system_id && timeline ? format("%s || '/' || %s", kSystemId, kTimeline)
              : system_id           ? kSystemId
              : timeline            ? kTimeline
                                    : "''";
    begin_locked = format("%s, %s", kBeginLocked, history.c_str());
    // A server of another history cannot tell: its id may be another's.
    ask = format("SELECT CASE WHEN %s = $1 THEN txid_status($2::bigint) ELSE 'another history' END", history.c_str());
    own_end = own_ending(history);
    // A new connection of the session (a commit's outcome asked for) reads
    // the same schema; a backslash keeps the options' words together.
    pinned_options = options.empty() ? "-c search_path=" : options + " -c search_path=";
    for (char c : quoted) {
        if (is_space(c) || c == '\\') pinned_options += '\\';
        pinned_options += c;
    }
    ready_options();
    return OCI_SUCCESS;
}

sword PgRepo::begin(Session &ses, int expected, bool ext, Error *e) {
    if (broken) return ended(e);
    user = ses.user;
    password = ses.password;
    external = ext;
    layout = expected;
    busy_ms = busy_timeout_ms();
    quiet_ms = busy_ms + quiet_margin_ms();
    // A peer gone silent is given up within the quiet limit: after half of
    // it, three probes in the other half.
    keepalive_idle = std::to_string(std::max(1, quiet_ms / 2000));
    keepalive_interval = std::to_string(std::max(1, quiet_ms / 6000));
    pinned_options.clear();
    std::snprintf(application, sizeof application, "%s " NDL_VERSION, program_invocation_short_name);
    bool no_memory = false;
    if (const char *why = libpq_missing(no_memory))
        return no_memory ? out_of_memory(e)
                         : fail(e, kErrLogon, format("cannot log on to the repository \"%s\": %s", shown.c_str(), why));
    PQfinish(pg);
    pg = nullptr;
    shapes.clear();  // prepared on the session that ended
    piped = false;
    pending.clear();
    deferred = 0;
    if (sword s = log_on(e)) return s;
    if (sword s = pin_session(e)) return s;
    bool found = false;
    if (sword s = read_layout(e, found)) {
        PQfinish(pg);
        pg = nullptr;
        return s;
    }
    needs_schema = !found;
    asked = false;
    return OCI_SUCCESS;
}

// The first statement opens the transaction and takes the repository's
// lock; an empty database gets its schema here, so a first load that fails
// leaves it empty, and a second first load waits and finds it made.
sword PgRepo::open_transaction(Error *e) {
    if (in_transaction) return OCI_SUCCESS;
    if (sword s = agree_encoding(e)) return s;
    Result r(run_text(begin_locked.c_str()));
    sword status = OCI_SUCCESS;
    try {
        status = r.status() == PGRES_TUPLES_OK ? OCI_SUCCESS : server_error(e, r.r, "cannot open a transaction");
        if (!status && std::strcmp(PQgetvalue(r.r, 0, 0), "t") != 0) status = wait_for_lock(e);
    } catch (const std::bad_alloc &) {
        roll_back();  // no later statement joins the transaction begun
        throw;
    }
    if (status) {
        roll_back();
        return status;
    }
    in_transaction = true;
    indexed_now = indexed;
    tried_now = 0;
    bool shaped = PQnfields(r.r) == 3 && PQntuples(r.r) == 1;
    const char *id = shaped ? PQgetvalue(r.r, 0, 1) : "";
    const char *was = shaped ? PQgetvalue(r.r, 0, 2) : nullptr;
    note_own_server(was);
    // The settle asks by the id, on a server of the history noted.
    bool known = own_history_read && std::strlen(id) < sizeof ask_id;
    std::snprintf(ask_id, sizeof ask_id, "%s", known ? id : "");
    sword s = OCI_SUCCESS;
    bool found = true;
    if (needs_schema) {
        s = read_layout(e, found);
    } else if (indexed != kEveryPart && (!asked || (wanted & ~indexed))) {
        // A part of the version indexes that a lock skipped comes with the
        // next load, though that stores no version, as SQLite makes them at
        // its logon: the session's first transaction, once the lock is held,
        // asks whether the repository calls for one it lacks (a round trip
        // of 0.12 ms), and its later ones try again what the answer called for.
        r.reset(run_text(several_question()));
        if (r.status() != PGRES_TUPLES_OK) {
            s = server_error(e, r.r, "");
        } else {
            asked = true;
            wanted = several_parts(r.r);
            s = make_version_indexes(e, wanted);
        }
    }
    if (!s && !found) {
        std::string_view versioned = reinterpret_cast<const char *>(kServerSchemaVersioned);
        std::string schema = with_order_column(layout == OCIX_LAYOUT_VERSIONED ? std::string(versioned)
                                                                               : older_schema(versioned));
        schema += kOwnObjects;
        indexed_now = layout == OCIX_LAYOUT_VERSIONED ? 0 : kEveryPart;
        client_order = true;
        schema += format("INSERT INTO ndl_layout VALUES (%d);\n", layout);
        r.reset(run_text(schema.c_str()));
        if (r.status() != PGRES_COMMAND_OK)
            s = server_error(e, r.r, format("cannot create the schema of the repository \"%s\"", shown.c_str()));
    }
    if (s) {
        roll_back();
        in_transaction = false;
        return s;
    }
    // Still needed until the commit: a rollback takes the schema with it,
    // and the session's next transaction makes it again.
    return OCI_SUCCESS;
}

sword PgRepo::add_version_indexes(Error *e, const PGresult *several) {
    return make_version_indexes(e, several_parts(several));
}

sword PgRepo::make_version_indexes(Error *e, unsigned called_for) {
    // A part tried once in the transaction waits for the next.
    unsigned missing = called_for & ~indexed_now & ~tried_now;
    if (!missing) return OCI_SUCCESS;
    // Those of the part that stand (a repository of an older build) stay;
    // what was made is read back, in the same round trip.
    const auto &parts = index_parts();
    std::string sql = format("DO $ndl$DECLARE ndl_free boolean; BEGIN BEGIN\n%s%sEXCEPTION WHEN %s THEN NULL; "
                             "END; END $ndl$; SELECT %s, %s",
                             missing & kVersionsPart ? parts[0].made.c_str() : "",
                             missing & kNetworksPart ? parts[1].made.c_str() : "", kIndexSkips,
                             parts[0].present.c_str(), parts[1].present.c_str());
    Result r(run_text(sql.c_str()));
    if (r.status() != PGRES_TUPLES_OK || PQntuples(r.r) != 1) return server_error(e, r.r, "");
    tried_now |= missing;
    indexed_now |= (std::atol(PQgetvalue(r.r, 0, 0)) == parts[0].count ? kVersionsPart : 0) |
                   (std::atol(PQgetvalue(r.r, 0, 1)) == parts[1].count ? kNetworksPart : 0);
    return OCI_SUCCESS;
}

}  // namespace ndloci::pg

namespace ndloci {

std::unique_ptr<Backend> open_server_repository(const std::string &name) {
    close_repositories_at_exit();
    return std::make_unique<pg::PgRepo>(name);
}

}  // namespace ndloci
