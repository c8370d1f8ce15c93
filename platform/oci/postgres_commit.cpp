// The end of a transaction on the server: its commit or rollback, a
// session that lost its server, and a commit whose answer was lost, settled
// on a new connection.
#include "postgres_internal.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ndloci::pg {

// A connection that cannot take the ROLLBACK (libpq out of memory, a
// server gone silent) is dropped: the server rolls back then, and no later
// statement joins the transaction.
void PgRepo::roll_back() {
    if (applied_in_transaction) applied = nullptr;
    applied_in_transaction = false;
    if (!pg) return;
    // A COPY left open (memory ran out while its rows were made) is ended
    // first, and any answer still unread taken: else the connection would
    // refuse the ROLLBACK, and with it the session's next load.
    if (!piped && PQtransactionStatus(pg) == PQTRANS_ACTIVE) {
        PQputCopyEnd(pg, "the transaction is rolled back");
        while (PGresult *r = next_result(pg, quiet_ms, waited)) PQclear(r);
    }
    if (waited != Wait::Silent && discard()) {
        Result r(run_text("ROLLBACK"));
        if (r.status() == PGRES_COMMAND_OK) return;
    }
    // A server gone silent may still wait for us inside the transaction,
    // with the repository's lock: its session is ended, as a stall's is.
    bool silent = waited == Wait::Silent && PQstatus(pg) != CONNECTION_BAD;
    PQfinish(pg);
    pg = nullptr;
    broken = true;
    char why[200];
    if (silent && own_pid > 0 && own_start[0]) end_own_session(why, sizeof why);
}

void PgRepo::end_cursors(bool waiting_stay) {
    for (Stmt *st : users) {
        Cursor after = waiting_stay && st->awaiting ? Cursor::Deferred : Cursor::None;
        PQclear(st->rows);
        st->rows = nullptr;
        PQclear(st->failure);
        st->failure = nullptr;
        st->awaiting = false;
        st->cursor = after;
    }
}

bool PgRepo::drop_connection() {
    // Deferred queries still waiting are answered with the session's end.
    end_cursors(true);
    PQfinish(pg);
    pg = nullptr;
    broken = true;
    piped = false;
    pending.clear();
    deferred = 0;
    bool was = in_transaction;
    in_transaction = false;
    lost_work = lost_work || was;
    copy_table.clear();
    return was;
}

// A lost connection, libpq out of memory, or a stall: the session ends
// here. The server rolls its transaction back when the connection has
// gone; a stall leaves its server session waiting (stalled).
sword PgRepo::lost(Error *e) {
    if (pg && PQstatus(pg) != CONNECTION_BAD && waited == Wait::Silent) return stalled(e);
    // The session ends even where its message finds no memory.
    std::string why;
    try {
        if (pg && PQstatus(pg) == CONNECTION_BAD) why = trimmed(PQerrorMessage(pg));
    } catch (const std::bad_alloc &) {
    }
    if (why.empty()) why = kOutOfMemory;  // fits the string's own room
    bool memory = why.find("out of memory") != std::string::npos;
    bool was = drop_connection();
    return fail(e, memory ? kErrMemory : kErrLogon,
                format("the session with the server repository \"%s\" has ended%s: %s", shown.c_str(),
                       was ? " and its transaction was rolled back" : "", why.c_str()));
}

sword PgRepo::server_error(Error *e, const PGresult *r, std::string_view what) {
    if (!r || PQstatus(pg) == CONNECTION_BAD) return lost(e);
    const char *primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    std::string text(what);
    if (!text.empty()) text += ": ";
    text += primary ? primary : trimmed(PQresultErrorMessage(r));
    if (libpq_out_of_memory(r)) return lost(e);
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    // The repository's own lock is waited for apart (wait_for_lock), its
    // holder named: this one is a table's or a row's, and the server does
    // not say whose it was.
    if (state && std::strcmp(state, "55P03") == 0)
        return fail(e, kErrServer,
                    format("the repository \"%s\" is locked by another session; gave up after waiting %d ms for "
                           "a lock on its tables or rows (as LOCK TABLE, ALTER TABLE, VACUUM FULL or CREATE INDEX "
                           "take, or rows changed in an open transaction): pg_locks names the session",
                           shown.c_str(), busy_ms));
    // A letter that the database, or the texts' encoding, cannot hold.
    if (state && (std::strcmp(state, "22P05") == 0 || std::strcmp(state, "22021") == 0))
        text += declared.empty()
                    ? std::string("; save the files as UTF-8 and keep the repository in a database whose encoding "
                                  "is UTF8, which holds every letter")
                    : format("; the files are read in the declared client encoding %s: save them in it, or declare "
                             "the one they are saved in, into a database whose encoding holds their letters (UTF8 "
                             "holds every one)", declared.c_str());
    return fail(e, kErrServer, std::move(text));
}

namespace {

// The fault of a COMMIT whose answer is lost: the answer is waited for (a
// while), thrown away, and the connection cut, so that the server has
// committed and the layer never heard it.
void lose_answer(int fd) {
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 5000);
    char sink[512];
    while (recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    shutdown(fd, SHUT_RDWR);
}

// What a commit whose answer was lost says, by why it was lost (the
// connection, libpq's memory, or a server that kept silent past the wait)
// and what new connections found: a server of another history cannot tell.
enum Settled { RolledBack, Unknown, ReadBack, Elsewhere, kSettledKinds };
enum LostWhy { LostConnection, LostMemory, LostSilent, kLostWhys };
#define NDL_LOST_WHY_CONNECTION "the connection to the server was lost"
#define NDL_LOST_WHY_MEMORY "out of memory"
#define NDL_LOST_WHY_SILENT "the server did not answer it within the busy timeout and a minute"
#define NDL_LOST_COMMIT(why)                                                                                     \
    {"COMMIT failed, the transaction was rolled back: " why " before it committed",                              \
     "COMMIT's outcome is unknown: " why ", and no new connection within the busy timeout (NDL_BUSY_TIMEOUT_MS) " \
     "could tell whether the transaction committed, so " OCIX_COMMIT_UNKNOWN " yet: once the server answers "     \
     "again, the repository's rows show whether it was",                                                          \
     "COMMIT's answer was lost (" why ") and read back on a new connection: the transaction committed",          \
     "COMMIT's outcome is unknown: " why ", and the server now answering has another history than the one the "   \
     "transaction was sent to (a standby promoted, or another cluster behind the address), so it cannot tell: " \
     OCIX_COMMIT_UNKNOWN "; the load's rows may have gone with the old primary: check them once it is back, or "  \
     "load again"}
constexpr const char *kLostCommit[kLostWhys][kSettledKinds] = {
    NDL_LOST_COMMIT(NDL_LOST_WHY_CONNECTION), NDL_LOST_COMMIT(NDL_LOST_WHY_MEMORY),
    NDL_LOST_COMMIT(NDL_LOST_WHY_SILENT)};
#undef NDL_LOST_COMMIT
#undef NDL_LOST_WHY_CONNECTION
#undef NDL_LOST_WHY_MEMORY
#undef NDL_LOST_WHY_SILENT
// Room enough for the longest of them.
constexpr size_t lost_commit_room() {
    size_t most = 0;
    for (const auto &why : kLostCommit)
        for (const char *text : why) most = std::max(most, std::char_traits<char>::length(text) + 1);
    return most;
}
// A new connection is tried this often while the server is away.
constexpr int kSettlePauseMs = 100;

}  // namespace

// Whether the transaction committed, asked on new connections for up to the
// busy timeout: a server restarting comes back within it, and an old
// session still ending its COMMIT (waiting for a standby, or for the
// server to notice it lost us) answers "in progress" until it is done. A
// server of another history than the transaction's (another cluster, a
// standby promoted since) ends it at once: it cannot tell.
// Runs after COMMIT went out, so it allocates none of ours: the question
// was written at the logon, the error's room before COMMIT.
sword PgRepo::settle(int why, Error *e) {
    Settled outcome = Unknown;
    long deadline = now_ms() + busy_ms;
    const char *values[] = {own_history, ask_id};
    while (ask_id[0]) {
        // A connection and then its answer are each given the time left,
        // or a second: a host that never answers holds neither longer.
        int silent_ms = 0;
        PGconn *c = connect(static_cast<int>(std::max(deadline - now_ms(), long{kConnectFloorMs})), silent_ms);
        if (c && PQstatus(c) == CONNECTION_OK) {
            Wait how = Wait::Ready;
            int quiet = static_cast<int>(std::max(deadline - now_ms(), long{kConnectFloorMs}));
            PGresult *r = exec(c, ask.c_str(), quiet, how, 2, values);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)) {
                const char *status = PQgetvalue(r, 0, 0);
                if (std::strcmp(status, "committed") == 0)
                    outcome = ReadBack;
                else if (std::strcmp(status, "aborted") == 0)
                    outcome = RolledBack;
                else if (std::strcmp(status, "another history") == 0)
                    outcome = Elsewhere;
            }
            PQclear(r);
        }
        PQfinish(c);
        if (outcome != Unknown || now_ms() >= deadline) break;
        poll(nullptr, 0, static_cast<int>(std::min<long>(kSettlePauseMs, std::max(deadline - now_ms(), 1L))));
    }
    e->text.assign(kLostCommit[why][outcome]);
    if (outcome == ReadBack) {
        e->code = kErrCommitReadBack;
        return OCI_SUCCESS_WITH_INFO;
    }
    e->code = outcome == RolledBack ? kErrServer : kErrCommitUnknown;
    return OCI_ERROR;
}

namespace {

// Until COMMIT goes out, a failure here (memory) is the transaction's
// end: rolled back, never committed by a later call. OCI_SUCCESS, with the
// room of a lost answer's message made, or the failure, rolled back.
sword ready_commit(PgRepo &db, Error *e) {
    sword status = OCI_SUCCESS;
    try {
        status = db.collect(e);
        if (!status) status = db.end_copy(e);
        if (!status) status = fault_take(Fault::Commit, e);
        // Once COMMIT has gone out nothing of ours allocates: the room of
        // a lost answer's message is made now.
        if (!status) e->text.reserve(lost_commit_room());
    } catch (const std::bad_alloc &) {
        // libpq's ROLLBACK allocates in C; where it cannot, the connection
        // goes and the server rolls back.
        db.copy_table.clear();
        db.in_transaction = false;
        db.roll_back();
        throw;
    }
    if (status) {
        db.roll_back();
        db.in_transaction = false;
        e->text = "COMMIT failed, the transaction was rolled back: " + e->text;
    }
    return status;
}

// The server's one answer to COMMIT, which this takes.
sword commit_answered(PgRepo &db, PGresult *answer, Error *e) {
    // COMMIT of a transaction that an earlier statement failed answers
    // ROLLBACK.
    bool committed = PQresultStatus(answer) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(answer), "COMMIT") == 0;
    if (committed) {
        PQclear(answer);
        db.applied_in_transaction = false;
        db.indexed = db.indexed_now;
        db.needs_schema = false;
        return OCI_SUCCESS;
    }
    // The server answered: it rolled the transaction back.
    sword status = PQresultStatus(answer) == PGRES_COMMAND_OK
                       ? fail(e, kErrServer, "a statement of the transaction had failed")
                       : db.server_error(e, answer, "");
    PQclear(answer);
    db.roll_back();
    e->text = "COMMIT failed, the transaction was rolled back: " + e->text;
    return status;
}

}  // namespace

sword PgRepo::finish(Error *e, bool commit) {
    end_cursors();
    last_insert.clear();
    if (lost_work) {
        lost_work = false;
        if (commit)
            return fail(e, kErrLogon,
                        format("the session with the server repository \"%s\" has ended and its transaction was "
                               "rolled back", shown.c_str()));
    }
    if (!in_transaction) return OCI_SUCCESS;
    if (!commit) {
        copy_table.clear();
        copy_buf.clear();
        in_transaction = false;
        roll_back();
        return OCI_SUCCESS;
    }
    if (sword status = ready_commit(*this, e)) return status;
    in_transaction = false;
    bool sent = PQsendQuery(pg, "COMMIT") == 1;
    if (sent && fault_take(Fault::CommitDrop, nullptr)) lose_answer(PQsocket(pg));
    // COMMIT's result. An error the server sent has its SQLSTATE; one of
    // libpq's own (its memory) has none, and says nothing of what the
    // server did.
    PGresult *answer = nullptr;
    int got = 0;
    bool local = !sent;
    Wait how = Wait::Ready;
    while (PGresult *r = sent ? next_result(pg, quiet_ms, how) : nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !PQresultErrorField(r, PG_DIAG_SQLSTATE)) local = true;
        if (got++ == 0)
            answer = r;
        else
            PQclear(r);
    }
    // A wait that gave up heard no whole answer.
    bool connected = PQstatus(pg) == CONNECTION_OK && how == Wait::Ready;
    if (connected && !local && got == 1) return commit_answered(*this, answer, e);
    PQclear(answer);
    // No answer: what a reader now sees decides. libpq's memory failed
    // where it stays connected, or where its parse gave up for it.
    int why = how == Wait::Memory || connected ? LostMemory : how == Wait::Silent ? LostSilent : LostConnection;
    PQfinish(pg);
    pg = nullptr;
    broken = true;
    return settle(why, e);
}

void PgRepo::abandon() {
    end_cursors();
    copy_table.clear();
    copy_buf.clear();
    last_insert.clear();
    if (in_transaction) roll_back();
    in_transaction = false;
}

}  // namespace ndloci::pg
