// The repository on a PostgreSQL server, for a team that shares one from
// many machines: the logon is the server's account, loads wait for each
// other under an advisory lock, rows go to the server by COPY, and a commit
// whose answer was lost is settled on a new connection. What its units
// (postgres_*.cpp) share, private to the layer.
#pragma once

#include "oci_internal.h"

#include <libpq-fe.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ndloci::pg {

// libpq is loaded when a server repository is first named, not with the
// layer: linked, it and the libraries it needs cost every process about
// 13 M instructions of relocations at start (callgrind, 1.022x on the 3 MB
// fresh load into a file), which a load into a file never uses. The names
// below hide libpq's own in the server backend's units, so the calls read
// as libpq's; postgres_libpq.cpp defines them.
#define NDL_LIBPQ(X)                                                                                            \
    X(PQclear) X(PQcmdStatus) X(PQconnectPoll) X(PQconnectStartParams) X(PQconninfo) X(PQhost) X(PQhostaddr) \
    X(PQconninfoFree) X(PQconsumeInput) X(PQerrorMessage) X(PQfinish) X(PQgetResult) X(PQgetisnull)        \
    X(PQgetlength) X(PQgetvalue) X(PQisBusy) X(PQnfields) X(PQntuples)                                       \
    X(PQputCopyData) X(PQputCopyEnd) X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus)        \
    X(PQsendPrepare) X(PQsendQuery) X(PQsendQueryParams) X(PQsendQueryPrepared) X(PQsocket) X(PQstatus)        \
    X(PQparameterStatus) X(PQenterPipelineMode) X(PQexitPipelineMode) X(PQpipelineSync) X(PQtransactionStatus)  \
    X(PQconninfoParse) X(PQport)
#define NDL_DECLARE(f) extern decltype(&::f) f;
NDL_LIBPQ(NDL_DECLARE)
#undef NDL_DECLARE

constexpr sb4 kErrServer = 30010;  // the server refused a statement

// A connection, and the settle's question, are given at least this long:
// a server just back may take a moment for a handshake.
constexpr int kConnectFloorMs = 1000;

struct Result {
    explicit Result(PGresult *r = nullptr) : r(r) {}
    ~Result() { PQclear(r); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    void reset(PGresult *n) {
        PQclear(r);
        r = n;
    }
    PGresult *release() {
        PGresult *out = r;
        r = nullptr;
        return out;
    }
    ExecStatusType status() const { return r ? PQresultStatus(r) : PGRES_FATAL_ERROR; }
    PGresult *r;
};

// A loader's log keeps this much of a message (its buffer, with the NUL):
// what a refusal must say goes first, or fits.
constexpr size_t kLoggedMessage = 512;

// libpq's input is read and parsed again this often while it is busy.
constexpr int kPollMs = 20;

// How a wait for libpq's next result ended.
enum class Wait { Ready, Memory, Silent };

// ---- libpq (postgres_libpq.cpp) ----
// Why libpq cannot be used, or null once it is loaded and its crypto
// library set up; MEMORY: for want of memory (a later logon tries again).
const char *libpq_missing(bool &memory) noexcept;
// What the crypto library said of a set-up that failed for another reason
// than memory, else null: a logon that needs no crypto goes on without it,
// and one that fails says it too.
const char *crypto_failure() noexcept;
long now_ms();
// libpq's next result, or null when it has none or the wait gave up.
PGresult *next_result(PGconn *c, int quiet_limit_ms, Wait &how);
// PQexec without its wait; with VALUES, its N parameters bound. NUMBER,
// when given, gets a one-value answer among the text's statements.
PGresult *exec(PGconn *c, const char *sql, int quiet_limit_ms, Wait &how, int n = 0,
               const char *const *values = nullptr, long long *number = nullptr);
// A failure libpq made itself for want of memory.
bool libpq_out_of_memory(const PGresult *r);
std::string trimmed(const char *s);

// ---- names (postgres_names.cpp) ----
bool is_space(char c);
// The name as libpq takes it: without "pg:", a URI's scheme in lower case.
std::string libpq_name(const std::string &name);
// A repository name fit to be shown: no password in it.
std::string shown_name(const std::string &name);
// The server's reason for a refused connection.
std::string logon_reason(PGconn *c);
// `text` without the passwords of the repository's name.
void hide_secrets(std::string &text, const std::string &name);
// The schema that the name's libpq options set, or "public".
std::string named_schema(const char *options);
std::string quoted_name(const std::string &name);

// ---- the logon (postgres_session.cpp) ----
// Every table of the repository has the order column, filled on insert:
// readers get their rows in the order they were stored, as SQLite's rowid
// gives them. A repository of this build fills it from one sequence.
constexpr char kOrderColumn[] = "ndl_seq", kOrderSequence[] = "ndl_order";

// The parts of the version indexes, as PgRepo::indexed holds them.
constexpr unsigned kVersionsPart = 1, kNetworksPart = 2, kEveryPart = 3;
// The query whether the repository now holds several versions, and
// several networks (t or f each), and the parts its answer calls for.
const char *several_question();
unsigned several_parts(const PGresult *several);

// ---- the lock (postgres_lock.cpp) ----
// The transaction's BEGIN, which tries the repository's lock.
extern const char kBeginLocked[];
// The self-ending of a stalled session, on a server whose history reads
// as the expression HISTORY: written at the logon.
std::string own_ending(const std::string &history);

// ---- the repository on the server (its members: postgres_*.cpp) ----
struct PgRepo : Backend {
    explicit PgRepo(std::string n)
        : name(std::move(n)), shown(shown_name(name)), dbname(libpq_name(name)) {}
    ~PgRepo() override;
    NDL_BACKEND_CALLS
    sword defer(Stmt *st, Error *e) override;
    sword resolve(Stmt *st, Error *e) override;
    bool answers_together() const override { return true; }
    sword sync(Error *e) override {
        if (sword s = collect(e)) return s;
        return end_copy(e);
    }
    int letters() const override { return held; }
    const std::string &declared_encoding() const override { return declared; }
    sword text_encoding(int encoding, Error *e) override;
    const char *wanted_encoding() const;
    sword agree_encoding(Error *e);

    sword pin_session(Error *e);
    // ---- connecting (postgres_connect.cpp) ----
    // Where a connection goes: one host of the name, or the logon's own.
    struct Host {
        std::string host, hostaddr, port;
    };
    sword log_on(Error *e);
    bool read_hosts(PGconn *probe);
    void ready_options();
    // A new connection to the first host that takes it, each given its own
    // limit within LIMIT_MS (at least a second each). Null when libpq had no
    // memory for it; else its status says whether it was made, and
    // SILENT_MS the time the last host was given when that ran out. WHY,
    // when given, gathers each host's reason. Allocates none of ours.
    PGconn *connect(int limit_ms, int &silent_ms, std::string *why = nullptr);
    PGconn *connect_host(const Host &h, const char *attrs, int limit_ms, int &silent_ms);
    int host_limit_ms() const;
    PGresult *run_text(const char *sql, int n = 0, const char *const *values = nullptr) {
        return exec(pg, sql, quiet_ms, waited, n, values);
    }
    bool send_prepared(const std::string &sql);
    sword collect(Error *e, PGresult **last = nullptr);
    bool discard();
    bool read_columns(Error *e, sword &status);
    sword server_error(Error *e, const PGresult *r, std::string_view what);
    sword lost(Error *e);
    sword read_layout(Error *e, bool &found);
    // After a row of a table that counts versions or networks, with the
    // answer of several_question() sent behind it: the version indexes it now calls for.
    sword add_version_indexes(Error *e, const PGresult *several);
    // The parts CALLED_FOR that the transaction lacks, but those a lock is
    // in the way of, which are left for a later load.
    sword make_version_indexes(Error *e, unsigned called_for);
    sword open_transaction(Error *e);
    sword wait_for_lock(Error *e);
    // The history of the server the transaction began on (null: not read).
    void note_own_server(const char *was);
    bool end_own_session(char *why, size_t size);
    sword stalled(Error *e);
    // Drops the connection and what waits on it; whether a transaction went.
    bool drop_connection();
    // SEVERAL: ask several_question() behind the statement, and add the indexes it calls for.
    sword run(Stmt *st, Error *e, ub4 iters, bool several = false);
    // Refuses a call on a session that has lost its server.
    sword ended(Error *e) {
        return fail(e, kErrLogon, format("the session with the server repository \"%s\" has ended", shown.c_str()));
    }
    struct Refusal {
        sb4 code = 0;
        const char *why = nullptr;
    };
    Refusal server_text(const Stmt *st, std::string &sql, std::string &head, bool &query);
    bool copy_row(std::string_view table, Error *e, sword &status);
    sword end_copy(Error *e);
    sword settle(int why, Error *e);
    // WAITING_STAY: deferred queries still waiting keep asking for their result.
    void end_cursors(bool waiting_stay = false);
    void roll_back();

    std::string name, shown;
    std::string dbname;  // what libpq takes for the name
    std::string user, password;
    // What every connection of the session takes at its start: TCP
    // keepalives, so that each side lets go of a dead peer, and, once the
    // logon has pinned it, the repository's schema.
    std::string keepalive_idle, keepalive_interval, pinned_options;
    // The program and its version, as the server shows the session (to one
    // refused by the lock it holds), unless the name or PGAPPNAME gives one.
    char application[64] = "";
    // libpq's reading of the name (with its environment and service file),
    // but its hosts, and the hosts as libpq pairs their host, hostaddr and
    // port lists: each connection goes to one host, given its own limit,
    // as libpq's own connect does. Read at the logon, so that the settle's
    // connections allocate none of ours.
    std::vector<std::pair<std::string, std::string>> options_read;
    std::vector<Host> hosts;
    std::vector<size_t> host_order;
    // options_read (the pinned options in place of its own), then one
    // host's host, hostaddr and port, then target_session_attrs for a pass
    // that looks for a standby alone.
    std::vector<const char *> conn_keys, conn_vals;
    size_t host_slot = 0;
    int connect_limit_ms = 0;     // libpq's connect_timeout (0: none)
    bool random_order = false;    // load_balance_hosts=random, where libpq knows it
    bool prefer_standby = false;  // target_session_attrs=prefer-standby: standbys first, then any
    // The transaction's BEGIN, with what the role may read of the server's
    // history (kSystemId, kTimeline), chosen at the logon.
    std::string history, begin_locked;
    bool external = false;
    int layout = OCIX_LAYOUT_VERSIONED;
    PGconn *pg = nullptr;
    int quiet_ms = quiet_margin_ms();  // how long libpq may stay busy with no byte coming
    Wait waited = Wait::Ready;         // how the last wait for a result ended
    // The session has lost its server (a dropped connection, libpq out of
    // memory): nothing more runs, and its transaction is gone.
    bool broken = false;
    // A transaction the lost session took with it: a later commit of it
    // fails, never says it stored what the server rolled back.
    bool lost_work = false;
    bool in_transaction = false;
    bool needs_schema = false;  // an empty database: the first load makes it
    // The parts of the version indexes the repository holds (kVersionsPart,
    // kNetworksPart; every part in the older layout, which has none): as
    // committed, read at the logon, and with those the open transaction made;
    // those it tried to make; and those the repository called for when the
    // session last asked (ASKED), as a transaction began.
    unsigned indexed = 0, indexed_now = 0, tried_now = 0, wanted = 0;
    bool asked = false;
    // The repository's order column is filled from kOrderSequence, read at
    // the logon: COPY's rows then carry their places, from a block of its
    // values taken as the COPY starts (ORDER_NEXT up to ORDER_END).
    bool client_order = false;
    long long order_next = 0, order_end = 0;
    // This session's server process and its start (UTC, to the microsecond),
    // read from the server at the logon (a proxy or pooler shows its own id
    // in the protocol): a stall ends it by both, never another that took its
    // pid since. Where it is: the host, address and port the logon reached,
    // never another host of the name. The history of that server, read as
    // the transaction began, and the statement that ends the session there
    // once that history is checked.
    int own_pid = 0;
    char own_start[40] = "";
    Host own_host;
    char own_history[64] = "";
    bool own_history_read = false;
    std::string own_end;
    // The room of a stall's message, made at the logon: told whole however
    // short memory is then.
    std::string stall_room;
    // The question whether the open transaction committed, made at the
    // logon, and the transaction's id, kept when it began with its server's
    // history (own_history): a commit whose answer was lost asks it,
    // allocating nothing. The id is empty when it is not known.
    std::string ask;
    char ask_id[24] = "";
    // The last statement was a literal INSERT into this table, run alone;
    // the rows after it go by COPY. RUN_ROWS were written into it in a row
    // before the open COPY's (COPY_ROWS): a COPY that uses up its block of
    // places ends, its next row runs alone, and a new COPY counts on.
    std::string last_insert;
    std::string copy_table;  // the table a COPY is open for, or empty
    std::string copy_buf;
    long long run_rows = 0, copy_rows = 0;
    std::unordered_map<std::string, std::string> columns;  // COPY's column list, by table
    bool columns_read = false;                             // of every table, at the first COPY
    std::vector<Literal> literals;
    // The values of the statement being run, as parameters, and the
    // statement shapes this session has used: the names of those prepared
    // (empty until a second use), by their text and their parameters'
    // types. A name is never given twice.
    std::vector<Param> params;
    std::string param_text, shape_key;
    std::vector<const char *> param_values;
    std::vector<Oid> param_types;
    std::unordered_map<std::string, std::string> shapes;
    unsigned long shapes_named = 0;
    // Statements go to the server in libpq's pipeline mode: sent without
    // waiting, their results read together behind one sync. `pending`
    // holds, in order, one entry per result still to come. Deferred
    // queries share a pipeline with nothing else: a failure among them is
    // each one's own, and the server skips those after it, which then run
    // again alone when their result is asked for.
    struct Pending {
        std::string *shape = nullptr;  // the name of a shape whose PREPARE this answers (cleared where it failed)
        Stmt *query = nullptr;         // the deferred query this answers, while it waits
        bool deferred = false;         // sent for a deferred query
    };
    bool piped = false;
    std::vector<Pending> pending;
    size_t deferred = 0;  // deferred queries in the pipeline
    int held = OCIX_LETTERS_BYTES;  // what the database keeps of the letters
    int texts = OCIX_TEXT_UTF8;     // how the caller's texts are written
    std::string declared;           // the client encoding the user declared, "" when none
    // The client_encoding in force, null when unknown: one set inside a
    // transaction goes with its rollback.
    const char *applied = nullptr;
    bool applied_in_transaction = false;
};

}  // namespace ndloci::pg
