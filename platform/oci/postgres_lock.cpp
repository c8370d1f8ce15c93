// The repository's lock: loads wait for each other under an advisory lock.
// A load never ends another's session: what the server shows of the
// holder cannot prove it silent (no time of a client's last byte inside a
// pipeline or a COPY is kept), and pg_terminate_backend takes only a pid.
// The holder is named, with the statement that ends it bound to its
// transaction, or to its session where it holds the lock outside any. A
// load that stalls ends its own session, bound to it, on the server that
// holds it.
#include "postgres_internal.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ndloci::pg {

// One load at a time in a repository (the database's current schema); the
// lock ends with the transaction, committed or not. The transaction's id
// comes with the lock, at no cost of its own: a commit whose answer was
// lost is looked up by it, on a server of the same history (read with it,
// below). It is tried without a wait: its holder is waited for only when
// it is held (wait_for_lock).
#define NDL_LOCK_KEY "hashtext('ndl repository ' || current_schema())"
const char kBeginLocked[] =
    "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_try_advisory_xact_lock(" NDL_LOCK_KEY "), txid_current()";

namespace {

// The session that holds the repository's lock, read fresh: the server
// keeps one snapshot of its sessions for a whole transaction, taken at its
// first look. Its transaction is named by its virtual id, which pg_locks
// shows every role (pg_stat_activity hides another role's times from one
// that may not read its statistics). A virtual id whose local part is 0 is
// none: the holder is outside any transaction, and holds the lock at
// session level (pg_advisory_lock), until it lets go or ends.
constexpr char kLockHolder[] =
    "SELECT pg_stat_clear_snapshot(); "
    "SELECT l.pid, coalesce(a.usename, ''), "
    "CASE WHEN a.client_addr IS NOT NULL THEN host(a.client_addr) || ':' || a.client_port "
    "WHEN a.client_port = -1 THEN 'the local socket' ELSE '' END, "
    "coalesce(a.application_name, ''), coalesce(a.state, ''), coalesce(a.wait_event_type, ''), "
    "coalesce(a.wait_event, ''), coalesce(to_char(a.state_change, 'YYYY-MM-DD HH24:MI:SS'), ''), "
    "coalesce(floor(extract(epoch FROM clock_timestamp() - a.state_change))::bigint::text, ''), "
    "coalesce(to_char(a.query_start, 'YYYY-MM-DD HH24:MI:SS'), ''), l.virtualtransaction, "
    "coalesce(r.rolsuper::text, ''), coalesce(r.rolname, ''), split_part(l.virtualtransaction, '/', 2) = '0', "
    "coalesce(a.backend_start::text, ''), l.classid, l.objid "
    "FROM (SELECT " NDL_LOCK_KEY "::bigint AS k) lk "
    "JOIN pg_locks l ON l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
    "AND l.classid::bigint = (lk.k >> 32) & 4294967295 AND l.objid::bigint = lk.k & 4294967295 "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
    "LEFT JOIN pg_stat_activity a ON a.pid = l.pid LEFT JOIN pg_roles r ON r.oid = a.usesysid "
    "WHERE l.pid <> pg_backend_pid() LIMIT 1";
enum HolderColumn { kPid, kUser, kFrom, kApplication, kState, kWaitType, kWaits, kSince, kSeconds, kQueryStart,
                    kTransaction, kSuper, kRole, kOutside, kStart, kClassId, kObjId, kHolderColumns };

// What the holder is doing, as far as the server can tell: how long it has
// been idle in its transaction, or since when its statement runs and what
// it waits for. Never a silence the server cannot show.
std::string doing(const PGresult *r) {
    std::string state = PQgetvalue(r, 0, kState), since = PQgetvalue(r, 0, kSince);
    std::string started = PQgetvalue(r, 0, kQueryStart), waits = PQgetvalue(r, 0, kWaits);
    if (state.rfind("idle in transaction", 0) == 0 && *PQgetvalue(r, 0, kSeconds))
        return format(", idle in its %stransaction for %s s (since %s)",
                      state == "idle in transaction" ? "" : "failed ", PQgetvalue(r, 0, kSeconds), since.c_str());
    if (state == "active") {
        std::string text = ", running a statement since " + started;
        if (waits == "ClientRead")
            text += ", waiting now for its client inside it";
        else if (!waits.empty())
            text += ", waiting now on " + std::string(PQgetvalue(r, 0, kWaitType)) + ":" + waits;
        return text;
    }
    if (state.empty()) return ", its state not shown to this role";
    return ", " + state + (since.empty() ? "" : " since " + since);
}

// The statement that ends the holder, as printed for a person to run. One
// in a transaction: bound to it, so it ends nothing once that transaction
// has ended. One outside any: bound to its session (its start, where this
// role is shown it, else its holding the lock), which ends the lock with it.
std::string ending(const PGresult *r) {
    std::string pid = PQgetvalue(r, 0, kPid), start = PQgetvalue(r, 0, kStart);
    std::string head = "SELECT pg_terminate_backend(pid) FROM ";
    if (std::strcmp(PQgetvalue(r, 0, kOutside), "t") != 0)
        return head + "pg_locks WHERE pid = " + pid + " AND virtualxid = '" + PQgetvalue(r, 0, kTransaction) + "'";
    if (!start.empty()) return head + "pg_stat_activity WHERE pid = " + pid + " AND backend_start = '" + start + "'";
    return head + "pg_locks WHERE pid = " + pid + " AND locktype = 'advisory' AND granted AND classid = " +
           PQgetvalue(r, 0, kClassId) + " AND objid = " + PQgetvalue(r, 0, kObjId);
}

// The refusal of a repository still locked when the wait ends, naming the
// session that holds it and the statement that ends it. Who may run it, as
// the server allows: a superuser's session only a superuser.
std::string refusal(const PgRepo &db, const PGresult *r) {
    std::string pid = PQgetvalue(r, 0, kPid), user = PQgetvalue(r, 0, kUser), from = PQgetvalue(r, 0, kFrom);
    std::string application = PQgetvalue(r, 0, kApplication), role = PQgetvalue(r, 0, kRole);
    std::string who = std::strcmp(PQgetvalue(r, 0, kSuper), "true") == 0 ? "only a superuser may end it"
                      : role.empty() ? "a superuser, a member of pg_signal_backend or of its role may end it"
                                     : "a superuser, a member of pg_signal_backend or of the role " + role +
                                           " may end it";
    std::string outside = std::strcmp(PQgetvalue(r, 0, kOutside), "t") == 0 ? ", outside any transaction" : "";
    std::string state = doing(r);
    std::string end = "; " + who + ": " + ending(r);
    // The less a part tells, the sooner it goes to keep the rest whole: the
    // program, the client's address, the repository's name, then what the
    // holder is doing.
    std::string text;
    for (int shorter = 0; shorter < 5; ++shorter) {
        std::string head = shorter < 3 ? " \"" + db.shown + "\"" : "";
        text = format("the repository%s is locked by another session; gave up after waiting %d ms: held by the "
                      "server process %s (user %s",
                      head.c_str(), db.busy_ms, pid.c_str(), user.empty() ? "not shown" : user.c_str());
        if (shorter < 2 && !from.empty()) text += ", from " + from;
        if (shorter < 1 && !application.empty()) text += ", \"" + application + "\"";
        text += ")" + outside + (shorter < 4 ? state : "") + end;
        if (text.size() < kLoggedMessage) break;
    }
    return text;
}

}  // namespace

// The repository's lock is held: waited for, the whole busy timeout at
// once, in a savepoint, so that a wait that ends keeps the transaction
// (the session's lock_timeout is the busy timeout). A busy timeout of 0 is
// no wait. When the wait ends without it, its holder is named; one that let
// go in between leaves it to be taken.
sword PgRepo::wait_for_lock(Error *e) {
    if (busy_ms > 0) {
        Result r(run_text("SAVEPOINT ndl_lock; SELECT pg_advisory_xact_lock(" NDL_LOCK_KEY "); "
                          "RELEASE SAVEPOINT ndl_lock"));
        if (r.status() == PGRES_COMMAND_OK) return OCI_SUCCESS;
        const char *state = r.r ? PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
        if (!state || std::strcmp(state, "55P03") != 0) return server_error(e, r.r, "cannot open a transaction");
        r.reset(run_text("ROLLBACK TO SAVEPOINT ndl_lock"));
        if (r.status() != PGRES_COMMAND_OK) return server_error(e, r.r, "cannot open a transaction");
    }
    Result h(run_text(kLockHolder));
    if (h.status() != PGRES_TUPLES_OK)
        return server_error(e, h.r, "cannot read which session holds the repository's lock");
    if (PQntuples(h.r) == 1 && PQnfields(h.r) == kHolderColumns) return fail(e, kErrServer, refusal(*this, h.r));
    Result again(run_text("SELECT pg_try_advisory_xact_lock(" NDL_LOCK_KEY ")"));
    if (again.status() != PGRES_TUPLES_OK) return server_error(e, again.r, "cannot open a transaction");
    if (std::strcmp(PQgetvalue(again.r, 0, 0), "t") == 0) return OCI_SUCCESS;
    return fail(e, kErrServer, format("the repository \"%s\" is locked by another session; gave up after waiting %d ms",
                                      shown.c_str(), busy_ms));
}

namespace {

// The statement that ends the session of process PID begun at START, and
// no other that takes its pid later: printed for a person to run.
int own_session(char *out, size_t size, int pid, const char *start) {
    return std::snprintf(out, size,
                         "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = %d AND backend_start = "
                         "'%s'",
                         pid, start);
}

// The self-ending, on a new connection to the address the session was
// reached at: the server's history ($3) first, which a standby has not of
// its own; on that server alone, the session of process $1 begun at $2 told
// to end. Its answer: how the server differs (empty: it does not), and
// whether the session was told to end (null: none such). The history's
// expression, as the role may read it, is set in at the logon.
constexpr char kEndOwn[] =
    "SELECT s.other, CASE WHEN s.other = '' THEN (SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
    "WHERE pid = $1::integer AND backend_start = $2::timestamptz) END "
    "FROM (SELECT CASE WHEN pg_is_in_recovery() THEN 'is a standby' WHEN (%s)::text = $3::text THEN '' "
    "ELSE 'has another history' END AS other) s";
// Whether the server still shows that session.
constexpr char kOwnShown[] =
    "SELECT count(*) FROM pg_stat_activity WHERE pid = $1::integer AND backend_start = $2::timestamptz";

// A new connection and the ending are given this long in all: a few
// seconds past the wait that gave up.
constexpr int kEndOwnFloorMs = 2000, kEndOwnMostMs = 5000;

}  // namespace

// The transaction began on a server of history WAS (null: not read). A
// session that stalls is ended only on a server of that history.
void PgRepo::note_own_server(const char *was) {
    own_history_read = was && std::strlen(was) < sizeof own_history;
    std::snprintf(own_history, sizeof own_history, "%s", own_history_read ? was : "");
}

std::string own_ending(const std::string &history) { return format(kEndOwn, history.c_str()); }

// The load's own server session, which a stall left waiting for its client
// inside the transaction (a COPY or a pipeline, where no idle timeout runs,
// a cancel is not read, and whatever keeps TCP up answers keepalives),
// ended from a new connection to the server that holds it, bound to it by
// its process and start, and its going confirmed. True only when the
// server ended it and it has gone; else WHY says what stopped it.
// Allocates none of ours.
bool PgRepo::end_own_session(char *why, size_t size) {
    int limit_ms = std::clamp(busy_ms, kEndOwnFloorMs, kEndOwnMostMs);
    long deadline = now_ms() + limit_ms;
    auto left = [&] { return static_cast<int>(std::max(deadline - now_ms(), long{kPollMs})); };
    if (!own_history_read) {
        std::snprintf(why, size, "the server's history was not read, so no new connection can be proved to reach it");
        return false;
    }
    int silent_ms = 0;
    PGconn *c = connect_host(own_host, nullptr, std::max(left(), kConnectFloorMs), silent_ms);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        if (silent_ms)
            std::snprintf(why, size, "no new connection: the server did not answer within %d ms", silent_ms);
        else
            std::snprintf(why, size, "no new connection: %s", c ? PQerrorMessage(c) : kOutOfMemory);
        PQfinish(c);
        return false;
    }
    char pid[16];
    std::snprintf(pid, sizeof pid, "%d", own_pid);
    const char *values[] = {pid, own_start, own_history};
    Wait how = Wait::Ready;
    PGresult *r = exec(c, own_end.c_str(), left(), how, 3, values);
    bool gone = false;
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1 || PQnfields(r) != 2) {
        const char *primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::snprintf(why, size, "the new connection could not end it: %s",
                      primary                  ? primary
                      : how == Wait::Silent    ? "the server did not answer"
                                               : PQerrorMessage(c));
    } else if (*PQgetvalue(r, 0, 0)) {
        std::snprintf(why, size, "the server answering there now %s: nothing was ended", PQgetvalue(r, 0, 0));
    } else if (PQgetisnull(r, 0, 1)) {
        std::snprintf(why, size, "the server there shows no session of that process begun at that time");
    } else if (std::strcmp(PQgetvalue(r, 0, 1), "t") != 0) {
        std::snprintf(why, size, "the server did not end it");
    } else {
        // Gone once the server shows it no more: it has let go of its locks
        // before it leaves the list.
        for (;;) {
            PQclear(r);
            r = exec(c, kOwnShown, left(), how, 2, values);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) break;
            gone = std::strcmp(PQgetvalue(r, 0, 0), "0") == 0;
            if (gone || now_ms() >= deadline) break;
            poll(nullptr, 0, 50);
        }
        if (!gone) std::snprintf(why, size, "it had not gone %d ms after it was told to end", limit_ms);
    }
    PQclear(r);
    PQfinish(c);
    return gone;
}

// The load stalled: the server sent nothing within the quiet limit. The
// session is dropped here; its server session, which may hold the
// repository's lock and waits for this client, is ended from a new
// connection, and the message says whether the lock is free, or names the
// process and the statement that ends it. Never after COMMIT went out (the
// settle decides there). Its text goes in the room made at the logon, so
// that no memory still tells it whole.
sword PgRepo::stalled(Error *e) {
    bool was = drop_connection();
    char why[200] = "";
    bool known = own_pid > 0 && own_start[0];
    bool gone = known && end_own_session(why, sizeof why);
    // libpq's reason: its first line.
    why[std::strcspn(why, "\n")] = '\0';
    for (char *p = why; *p; ++p)
        if (*p == '\t') *p = ' ';
    char text[kLoggedMessage], end[256], where[160];
    own_session(end, sizeof end, own_pid, own_start);
    // Where to run it: the address the session was reached at.
    const Host &h = own_host;
    bool both = !h.host.empty() && !h.hostaddr.empty() && h.host != h.hostaddr;
    std::snprintf(where, sizeof where, "%.80s%s%.46s%s port %.8s", h.host.empty() ? h.hostaddr.c_str() : h.host.c_str(),
                  both ? " (" : "", both ? h.hostaddr.c_str() : "", both ? ")" : "", h.port.c_str());
    // What ends the session stays whole: the repository's name goes first,
    // then the reason's end.
    int n = 0;
    for (int named = 1; named >= -1; --named) {
        if (named < 0) {
            size_t over = n > 0 ? static_cast<size_t>(n) + 1 - sizeof text : 0, length = std::strlen(why);
            if (over >= length) break;
            why[length - over] = '\0';
        }
        const char *name = named > 0 ? shown.c_str() : "";
        const char *quote = named > 0 ? "\"" : "";
        const char *space = named > 0 ? " " : "";
        if (gone)
            n = std::snprintf(text, sizeof text,
                              "the session with the server repository%s%s%s%s has ended%s: the server sent nothing "
                              "for %d ms; its server session (process %d) was ended, and the repository's lock "
                              "is free",
                              space, quote, name, quote, was ? " and its transaction was rolled back" : "", quiet_ms,
                              own_pid);
        else if (known)
            n = std::snprintf(text, sizeof text,
                              "the session with the server repository%s%s%s%s has ended: the server sent nothing "
                              "for %d ms; the repository's lock may still be held by its server process %d on %s: "
                              "this load's role or a superuser ends it there with %s (%s)",
                              space, quote, name, quote, quiet_ms, own_pid, where, end, why);
        else
            n = std::snprintf(text, sizeof text,
                              "the session with the server repository%s%s%s%s has ended: the server sent nothing "
                              "for %d ms",
                              space, quote, name, quote, quiet_ms);
        if (n >= 0 && static_cast<size_t>(n) < sizeof text) break;
    }
    e->code = kErrLogon;
    if (stall_room.capacity() >= std::strlen(text)) {
        stall_room.assign(text);
        e->text.swap(stall_room);
    } else {
        try {
            e->text.assign(text);
        } catch (const std::bad_alloc &) {
            e->text.assign(kOutOfMemory);
        }
    }
    return OCI_ERROR;
}

}  // namespace ndloci::pg
