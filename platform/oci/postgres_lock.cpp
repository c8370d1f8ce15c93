// The repository's lock: loads wait for each other under an advisory lock,
// its holder named, and ended only on proof read fresh.
#include "postgres_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ndloci::pg {

// One load at a time in a repository (the database's current schema); the
// lock ends with the transaction, committed or not. The transaction's id
// comes with the lock, at no cost of its own: a commit whose answer was
// lost is looked up by it, on a server of the same history (read with it,
// below). It is tried without a wait: its holder is looked up, and waited
// for, only when it is held (wait_for_lock).
#define NDL_LOCK_KEY "hashtext('ndl repository ' || current_schema())"
const char kBeginLocked[] =
    "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_try_advisory_xact_lock(" NDL_LOCK_KEY "), txid_current()";

namespace {

// The session that holds the repository's lock, as the server sees it; the
// time it has sent nothing while inside a statement (the server waits for
// its client in the middle of a pipeline: the idle timeout is not armed
// there), and whether this role may end it. A COPY waits for its client
// too, but shows no silence here: it may be streaming (the loaders' COPY
// texts begin with the word; pipelines hold none).
constexpr char kLockHolder[] =
    "SELECT a.pid, coalesce(a.usename, ''), "
    "CASE WHEN a.client_addr IS NOT NULL THEN host(a.client_addr) || ':' || a.client_port "
    "WHEN a.client_port = -1 THEN 'the local socket' ELSE '' END, "
    "coalesce(a.application_name, ''), coalesce(a.state, ''), coalesce(a.wait_event, ''), "
    "coalesce(to_char(a.state_change, 'YYYY-MM-DD HH24:MI:SS'), ''), "
    "CASE WHEN a.state = 'active' AND a.wait_event = 'ClientRead' "
    "AND upper(left(ltrim(a.query), 5)) <> 'COPY ' "
    "THEN (extract(epoch FROM clock_timestamp() - greatest(a.state_change, a.query_start)) * 1000)::bigint "
    "ELSE -1 END, "
    "coalesce((SELECT rolsuper FROM pg_roles WHERE rolname = current_user) OR (NOT r.rolsuper AND "
    "(pg_has_role(a.usesysid, 'USAGE') OR pg_has_role('pg_signal_backend', 'USAGE'))), false), "
    "coalesce(r.rolname, '') "
    "FROM (SELECT " NDL_LOCK_KEY "::bigint AS k) lk "
    "JOIN pg_locks l ON l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
    "AND l.classid::bigint = (lk.k >> 32) & 4294967295 AND l.objid::bigint = lk.k & 4294967295 "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
    "JOIN pg_stat_activity a ON a.pid = l.pid LEFT JOIN pg_roles r ON r.oid = a.usesysid "
    "WHERE l.pid <> pg_backend_pid() LIMIT 1";

// What the server shows of a session holding the lock: its process, user,
// client, program, and its state since when.
std::string held_by(const PgRepo::Holder &h) {
    std::string who = "the server process " + h.pid + " (user " + (h.user.empty() ? "not shown" : h.user);
    if (!h.from.empty()) who += ", from " + h.from;
    if (!h.application.empty()) who += ", \"" + h.application + "\"";
    if (!h.state.empty()) who += ", " + h.state;
    if (h.state == "active" && !h.waits.empty()) who += " waiting on " + h.waits;  // idle ones all wait on it
    if (!h.since.empty()) who += " since " + h.since;
    return who + ")";
}

}  // namespace

sword PgRepo::find_holder(Holder &h, Error *e) {
    Result r(run_text(kLockHolder));
    if (r.status() != PGRES_TUPLES_OK)
        return server_error(e, r.r, "cannot read which session holds the repository's lock");
    h = Holder{};
    if (PQntuples(r.r) != 1 || PQnfields(r.r) != 10) return OCI_SUCCESS;
    h.found = true;
    h.pid = PQgetvalue(r.r, 0, 0);
    h.user = PQgetvalue(r.r, 0, 1);
    h.from = PQgetvalue(r.r, 0, 2);
    h.application = PQgetvalue(r.r, 0, 3);
    h.state = PQgetvalue(r.r, 0, 4);
    h.waits = PQgetvalue(r.r, 0, 5);
    h.since = PQgetvalue(r.r, 0, 6);
    h.silent_ms = std::atol(PQgetvalue(r.r, 0, 7));
    h.may_end = std::strcmp(PQgetvalue(r.r, 0, 8), "t") == 0;
    h.role = PQgetvalue(r.r, 0, 9);
    return OCI_SUCCESS;
}

// The refusal of a repository still locked when the wait ends, naming the
// session that holds it.
sword PgRepo::locked(Error *e, const Holder &h, bool ended) {
    std::string text = format("the repository \"%s\" is locked by another session; gave up after waiting %d ms",
                              shown.c_str(), busy_ms);
    if (ended) {
        text += "; " + lock_note + ", and its lock is free once it has gone";
    } else if (h.found) {
        text += ": held by " + held_by(h);
        // Short: a loader's log keeps 512 bytes of a message.
        if (h.silent_ms > quiet_ms)
            text += format(", silent inside its transaction for %ld ms, past the %d ms limit; a superuser, a member "
                           "of pg_signal_backend or the role %s can end it: SELECT pg_terminate_backend(%s)",
                           h.silent_ms, quiet_ms, h.role.empty() ? "that holds it" : h.role.c_str(), h.pid.c_str());
    }
    return fail(e, kErrServer, std::move(text));
}

// The repository's lock is held: waited for up to the busy timeout, in
// a savepoint, so that a wait that ends keeps the transaction. A holder that
// has sent nothing inside its transaction for longer than the limit that
// ends one idle between statements is ended, where this role may, and the
// lock taken; one that may reach that limit during the wait is looked at
// again then.
sword PgRepo::wait_for_lock(Error *e) {
    long deadline = now_ms() + busy_ms;
    bool ended = false;
    Holder h;
    for (;;) {
        if (sword s = find_holder(h, e)) return s;
        if (!ended && h.found && h.silent_ms > quiet_ms && h.may_end) {
            Result t(run_text(("SELECT pg_terminate_backend(" + h.pid + ")").c_str()));
            if (t.status() != PGRES_TUPLES_OK)
                return server_error(e, t.r, "cannot end the session that holds the repository's lock");
            ended = std::strcmp(PQgetvalue(t.r, 0, 0), "t") == 0;
            if (ended)
                lock_note = format("the repository \"%s\" was held by %s, silent inside its transaction for "
                                   "%ld ms, past the %d ms limit: that session was ended and its transaction "
                                   "rolled back",
                                   shown.c_str(), held_by(h).c_str(), h.silent_ms, quiet_ms);
        }
        long wait = deadline - now_ms();
        if (!ended && h.found && h.silent_ms >= 0 && h.silent_ms <= quiet_ms)
            wait = std::min(wait, quiet_ms - h.silent_ms + kPollMs);
        if (wait <= 0) return locked(e, h, ended);
        Result r(run_text(format("SAVEPOINT ndl_lock; SET LOCAL lock_timeout = %ld; "
                                 "SELECT pg_advisory_xact_lock(" NDL_LOCK_KEY "); "
                                 "SET LOCAL lock_timeout = %d; RELEASE SAVEPOINT ndl_lock",
                                 wait, std::max(busy_ms, 1))
                              .c_str()));
        if (r.status() == PGRES_COMMAND_OK) return OCI_SUCCESS;
        const char *state = r.r ? PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
        if (!state || std::strcmp(state, "55P03") != 0) return server_error(e, r.r, "cannot open a transaction");
        r.reset(run_text("ROLLBACK TO SAVEPOINT ndl_lock"));
        if (r.status() != PGRES_COMMAND_OK) return server_error(e, r.r, "cannot open a transaction");
    }
}

}  // namespace ndloci::pg
