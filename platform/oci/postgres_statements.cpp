// Statements on the server: values as bound parameters, statements sent in
// libpq's pipeline, rows of a table streamed by COPY.
#include "postgres_internal.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include <strings.h>

namespace ndloci::pg {

namespace {

// SYSDATE as SQLite's layer stores it: a text of the local time.
constexpr char kSysdate[] = "to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')";

// Rows of one table are streamed in one COPY; this much is handed to libpq
// at a time. libpq sends in units of 8 kB: at that size the server parses
// a table's rows while later ones are made, and trails them by one unit
// when the COPY ends. Against 64 kB, a 10 MB first load took 0.87x the
// wall time and 0.94x the server's CPU (medians of 9 alternating pairs,
// every pair faster); 2 kB gained nothing more.
constexpr size_t kCopyChunk = 1 << 13;

// A value's text as the server takes it, NUL-terminated: a quoted text
// with its '' pairs made single (it holds no NUL: the statement is refused
// before).
void param_value(const Param &p, std::string &out) {
    if (!p.doubled) {
        out.append(p.raw);
    } else {
        for (size_t i = 0; i < p.raw.size(); ++i) {
            out += p.raw[i];
            if (p.raw[i] == '\'' && i + 1 < p.raw.size() && p.raw[i + 1] == '\'') ++i;
        }
    }
    out += '\0';
}

// Shapes kept in one session at most; a session that sends more (texts
// that differ beyond their values) runs the others unprepared.
constexpr size_t kShapesKept = 1000;

bool table_word(std::string_view t) {
    if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) return false;
    for (char c : t)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Sends `sql` with the values of `params` into the pipeline, its shape
// prepared once in the session; false when libpq could not take it (its
// memory, a lost connection). A text goes with no type, as a quoted literal
// does, and takes the type its place gives it; an integer goes as the
// integer a literal of its digits is.
bool PgRepo::send_prepared(const std::string &sql) {
    constexpr Oid kInt4 = 23;
    param_text.clear();
    shape_key.assign(sql).push_back('\0');
    param_types.clear();
    for (const Param &p : params) {
        param_value(p, param_text);
        param_types.push_back(p.text ? 0 : kInt4);
        shape_key += p.text ? 't' : 'i';
    }
    param_values.clear();
    for (const char *v = param_text.data(); param_values.size() < params.size(); v += std::strlen(v) + 1)
        param_values.push_back(v);
    const int n = static_cast<int>(params.size());
    // Room for the entries first: what libpq has taken is always counted.
    if (pending.capacity() < pending.size() + 2) pending.reserve(2 * pending.size() + 8);
    if (!pg || (!piped && PQenterPipelineMode(pg) != 1)) return false;
    piped = true;
    // A shape's first use runs unprepared, in one round trip as a prepared
    // one does: most of a load's statements other than its rows (a DELETE
    // per table) come once. Its second use prepares it, in the same trip.
    auto it = shapes.find(shape_key);
    if (it == shapes.end()) {
        if (shapes.size() < kShapesKept) shapes.emplace(shape_key, std::string());
        if (PQsendQueryParams(pg, sql.c_str(), n, param_types.data(), param_values.data(), nullptr, nullptr, 0) != 1)
            return false;
        pending.push_back(Pending{});
        return true;
    }
    if (it->second.empty()) {
        std::string name = format("ndl_%lu", ++shapes_named);
        if (PQsendPrepare(pg, name.c_str(), sql.c_str(), n, param_types.data()) != 1) return false;
        it->second.swap(name);
        pending.push_back(Pending{&it->second});
    }
    if (PQsendQueryPrepared(pg, it->second.c_str(), n, param_values.data(), nullptr, nullptr, 0) != 1) return false;
    pending.push_back(Pending{});
    return true;
}

namespace {

// Result R of the pipeline's entry ITEM (beyond the entries: none), given
// to whom it answers: a deferred query keeps its rows or its failure, the
// first failure goes to FAILED, the last statement's result to LAST when
// given; any other is cleared.
void take_result(std::vector<PgRepo::Pending> &pending, size_t item, PGresult *r, Result &failed, PGresult **last) {
    ExecStatusType s = PQresultStatus(r);
    bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    PgRepo::Pending *p = item < pending.size() ? &pending[item] : nullptr;
    if (!ok && p && p->shape) p->shape->clear();  // not prepared after all
    if (p && p->deferred) {
        // Kept for the query it answers; a PREPARE's answer, or a
        // query skipped behind a failure, leaves nothing.
        Stmt *q = p->query && p->query->awaiting ? p->query : nullptr;  // not ended since
        if (q && s == PGRES_TUPLES_OK && !q->rows) {
            q->rows = r;
        } else if (q && s == PGRES_FATAL_ERROR && !q->failure) {
            q->failure = r;
        } else {
            PQclear(r);
        }
    } else if (s == PGRES_FATAL_ERROR && !failed.r) {
        failed.reset(r);
    } else if (last && ok && item + 1 == pending.size() && !*last) {
        *last = r;
    } else {
        PQclear(r);
    }
}

}  // namespace

// Reads the results of everything sent into the pipeline, behind one sync,
// and leaves pipeline mode. The first statement that failed is reported
// (those after it the server skipped); LAST, when given, gets the result of
// the last statement sent. A lost connection or libpq's memory ends the
// session. Allocates nothing of ours until it reports.
sword PgRepo::collect(Error *e, PGresult **last) {
    if (last) *last = nullptr;
    if (!piped) return OCI_SUCCESS;
    waited = Wait::Ready;
    if (PQpipelineSync(pg) != 1) return lost(e);
    Result failed;
    size_t item = 0;
    for (;;) {
        PGresult *r = next_result(pg, quiet_ms, waited);
        if (!r) {
            // Each statement's results end with a null; one beyond them
            // all, or a wait that gave up, means the sync's never comes.
            if (waited != Wait::Ready || PQstatus(pg) == CONNECTION_BAD || item > pending.size()) return lost(e);
            ++item;
            continue;
        }
        ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (s == PGRES_FATAL_ERROR && libpq_out_of_memory(r)) {
            PQclear(r);
            if (last) PQclear(*last), *last = nullptr;
            return lost(e);  // says memory: the connection is still up
        }
        take_result(pending, item, r, failed, last);
        if (PQstatus(pg) == CONNECTION_BAD) break;
    }
    Result kept(last ? *last : nullptr);
    // Deferred queries still waiting then hear the session's end.
    if (PQstatus(pg) == CONNECTION_BAD || PQexitPipelineMode(pg) != 1) return lost(e);
    for (Pending &p : pending)
        if (p.query) p.query->awaiting = false;
    pending.clear();
    deferred = 0;
    piped = false;
    if (failed.r) return server_error(e, failed.r, "");
    if (last) *last = kept.release();
    return OCI_SUCCESS;
}

// The pipeline's results thrown away, for a rollback; false when they
// cannot be read. Allocates nothing of ours.
bool PgRepo::discard() {
    if (!piped) return true;
    bool ok = PQpipelineSync(pg) == 1;
    size_t item = 0;
    while (ok) {
        PGresult *r = next_result(pg, quiet_ms, waited);
        if (!r) {
            ok = waited == Wait::Ready && PQstatus(pg) != CONNECTION_BAD && item++ <= pending.size();
            continue;
        }
        bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        bool memory = PQresultStatus(r) == PGRES_FATAL_ERROR && libpq_out_of_memory(r);
        PQclear(r);
        if (synced) break;
        if (memory) ok = false;
        ok = PQstatus(pg) != CONNECTION_BAD;
    }
    for (Pending &p : pending) {
        if (p.shape) p.shape->clear();
        if (p.query) p.query->awaiting = false;
    }
    pending.clear();
    deferred = 0;
    piped = false;
    return ok && PQexitPipelineMode(pg) == 1;
}

// The column lists of every table of the repository's schema, in one
// round trip: asked table by table, the 87 tables of a 1 MB load took 87
// round trips and 9 ms of the server's statement time. False with STATUS
// set when the query failed.
bool PgRepo::read_columns(Error *e, sword &status) {
    Result r(run_text("SELECT c.relname, string_agg(quote_ident(a.attname), ',' ORDER BY a.attnum) "
                      "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                      "JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "WHERE n.nspname = current_schema() AND c.relkind = 'r' "
                      "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'ndl_seq' GROUP BY c.relname"));
    if (r.status() != PGRES_TUPLES_OK) {
        status = server_error(e, r.r, "");
        return false;
    }
    columns.clear();
    for (int i = 0; i < PQntuples(r.r); ++i) columns.emplace(PQgetvalue(r.r, i, 0), PQgetvalue(r.r, i, 1));
    columns_read = true;
    return true;
}

namespace {

// A text value as COPY's text format takes it: its backslashes, tabs and
// line ends escaped, a quoted literal's '' pairs made single. Runs of plain
// characters go whole: one append per run. One per character took the 1 MB
// reload's execute calls 2.6 M instructions more, of 100.9 M (callgrind,
// the client).
void append_copy_text(std::string &buf, const Literal &lit) {
    std::string_view raw = lit.raw;
    for (size_t i = 0; i < raw.size();) {
        size_t at = raw.find_first_of(lit.doubled ? "\\\t\n\r'" : "\\\t\n\r", i);
        if (at == std::string_view::npos) at = raw.size();
        buf.append(raw.substr(i, at - i));
        if (at == raw.size()) break;
        char c = raw[at];
        switch (c) {
        case '\\': buf += "\\\\"; break;
        case '\t': buf += "\\t"; break;
        case '\n': buf += "\\n"; break;
        case '\r': buf += "\\r"; break;
        default: buf += c; at += lit.doubled;  // '' stands for one quote
        }
        i = at + 1;
    }
}

}  // namespace

// A literal INSERT that follows another into the same table joins its
// table's COPY. False: it runs alone.
//
// Where the order column is filled from the one sequence, COPY's rows carry
// their places themselves, from a block of the sequence's values reserved
// in the COPY's own round trip. Drawn by the server row by row, they took
// a 10 MB first load 0.57 s of the server's CPU against 0.51 s, and 1.04 s
// of wall against 0.95 (medians of 7 alternating pairs, 6 faster; a reload
// 0.91 s against 0.83; a busy machine). A row filled by the server before
// the block drew a smaller value, and one after it a larger (the block is
// reserved past it), so each table keeps its order. A COPY that uses up
// its block ends, and its next row runs alone.
bool PgRepo::copy_row(std::string_view table, Error *e, sword &status) {
    std::string key = lower(table);
    if (copy_table == key && client_order && order_next >= order_end) {
        status = end_copy(e);
        return status != OCI_SUCCESS;
    }
    if (copy_table != key) {
        if (lower(last_insert) != key || !table_word(table)) return false;
        if (sword s = collect(e)) {
            status = s;
            return true;
        }
        if (!columns_read && !read_columns(e, status)) return true;
        auto it = columns.find(key);
        if (it == columns.end()) return false;
        // As many columns as the row has values, as the INSERT takes them.
        std::string_view cols = it->second;
        size_t at = 0;
        for (size_t v = 0; v < literals.size(); ++v) {
            at = cols.find(',', at);
            if (at == std::string_view::npos) {
                if (v + 1 < literals.size()) return false;  // more values than columns: the server says so
                at = cols.size();
                break;
            }
            if (v + 1 < literals.size()) ++at;
        }
        std::string list(cols.substr(0, at)), copy;
        const long long block = order_block();
        if (client_order) {
            list.append(",").append(kOrderColumn);
            copy = format("SELECT setval('%s', nextval('%s') + %lld); ", kOrderSequence, kOrderSequence, block);
        }
        copy += "COPY " + key + " (" + list + ") FROM STDIN";
        long long reserved = 0;
        Result r(exec(pg, copy.c_str(), quiet_ms, waited, 0, nullptr, client_order ? &reserved : nullptr));
        if (r.status() != PGRES_COPY_IN) {
            status = server_error(e, r.r, "");
            return true;
        }
        order_end = reserved;
        order_next = reserved - block;
        copy_table = key;
        copy_rows = 0;
        copy_buf.clear();
    }
    for (size_t v = 0; v < literals.size(); ++v) {
        const Literal &lit = literals[v];
        if (v) copy_buf += '\t';
        if (lit.kind == Literal::Int) {
            copy_buf += std::to_string(lit.value);
            continue;
        }
        append_copy_text(copy_buf, lit);
    }
    if (client_order) {
        char place[24];
        copy_buf += '\t';
        copy_buf.append(place, static_cast<size_t>(std::to_chars(place, place + sizeof place, order_next++).ptr - place));
    }
    copy_buf += '\n';
    ++copy_rows;
    status = OCI_SUCCESS;
    if (copy_buf.size() >= kCopyChunk) {
        if (PQputCopyData(pg, copy_buf.data(), static_cast<int>(copy_buf.size())) != 1) status = lost(e);
        copy_buf.clear();
    }
    return true;
}

// Ends the open COPY: its rows are stored, or the error names its table
// and the row.
sword PgRepo::end_copy(Error *e) {
    if (copy_table.empty()) return OCI_SUCCESS;
    std::string table;
    table.swap(copy_table);
    const long long before = run_rows;
    run_rows += copy_rows;
    if ((!copy_buf.empty() && PQputCopyData(pg, copy_buf.data(), static_cast<int>(copy_buf.size())) != 1) ||
        PQputCopyEnd(pg, nullptr) != 1)
        return lost(e);
    copy_buf.clear();
    Result r(next_result(pg, quiet_ms, waited));
    sword s = OCI_SUCCESS;
    if (r.status() != PGRES_COMMAND_OK) {
        // No SQLSTATE: libpq's own failure (its memory), not the server's.
        if (!r.r || PQstatus(pg) == CONNECTION_BAD || !PQresultErrorField(r.r, PG_DIAG_SQLSTATE)) return lost(e);
        const char *primary = PQresultErrorField(r.r, PG_DIAG_MESSAGE_PRIMARY);
        const char *context = PQresultErrorField(r.r, PG_DIAG_CONTEXT);
        // COPY's line n is the run's row n after those before the COPY.
        long line = 0;
        if (context) {
            const char *l = std::strstr(context, "line ");
            if (l) line = std::atol(l + 5);
        }
        s = fail(e, kErrServer,
                 line ? format("%s (row %lld of those written into %s in a row)", primary ? primary : "", before + line,
                               table.c_str())
                      : format("%s (rows written into %s)", primary ? primary : "", table.c_str()));
    }
    while (PGresult *more = next_result(pg, quiet_ms, waited)) PQclear(more);
    if (waited != Wait::Ready) return lost(e);
    if (s || indexed_now == kEveryPart || !is_decider(table)) return s;
    r.reset(run_text(several_question()));
    return r.status() == PGRES_TUPLES_OK ? add_version_indexes(e, r.r) : server_error(e, r.r, "");
}

// The server converts each text between the session's client_encoding and
// its own, both ways: values in statements, COPY's rows, the rows read
// back, its messages. Set where it differs from what the texts need.
sword PgRepo::agree_encoding(Error *e) {
    const char *want = wanted_encoding();
    if (applied && std::strcmp(applied, want) == 0) return OCI_SUCCESS;
    if (sword s = collect(e)) return s;
    if (sword s = end_copy(e)) return s;
    Result r(run_text("SELECT set_config('client_encoding', $1, false)", 1, &want));
    if (r.status() != PGRES_TUPLES_OK) return server_error(e, r.r, format("cannot use the repository \"%s\"", shown.c_str()));
    applied = want;
    applied_in_transaction = in_transaction;
    return OCI_SUCCESS;
}

sword PgRepo::text_encoding(int encoding, Error *e) {
    if (broken || !pg) return ended(e);
    texts = encoding;
    // Outside a transaction it waits for the next one to begin.
    return in_transaction ? agree_encoding(e) : OCI_SUCCESS;
}

// The statement's text for the server, its values in `params`, its first
// word (lower case) and whether it is a query; or why the server cannot
// take it as written.
PgRepo::Refusal PgRepo::server_text(const Stmt *st, std::string &sql, std::string &head, bool &query) {
    size_t tail = 0;
    sql = map_dialect_server(st->text, kSysdate, kOrderColumn, tail, params);
    if (tail != std::string_view::npos) return {kErrUsage, "one statement per text: text follows the first statement"};
    for (const Param &p : params)
        if (p.raw.find('\0') != std::string_view::npos)
            return {kErrServer, "a text value holds a NUL byte, which the server cannot store"};
    size_t first = sql.find_first_not_of(" \t\n\r\f");
    if (first == std::string::npos) return {kErrUsage, "the statement text is empty"};
    head = lower(std::string_view(sql).substr(first, 6));
    query = head == "select" || head.rfind("with", 0) == 0;
    return {};
}

sword PgRepo::run(Stmt *st, Error *e, ub4 iters, bool several) {
    // A statement refused here comes after those still in the pipeline:
    // a failure among them is reported first, as it would have been.
    auto refuse = [&](sb4 code, const char *why) {
        if (sword s = collect(e)) return s;
        return fail(e, code, why);
    };
    std::string sql, head;
    bool query = false;
    if (Refusal no = server_text(st, sql, head, query); no.why) return refuse(no.code, no.why);
    if (!query && iters == 0) return refuse(kErrUsage, "a statement that is not a query needs one iteration");
    // Deferred queries are answered first: their pipeline holds nothing else.
    if (deferred)
        if (sword s = collect(e)) return s;
    if (!send_prepared(sql)) return lost(e);
    // The question rides in the statement's own round trip.
    if (several) {
        if (pending.capacity() < pending.size() + 1) pending.reserve(2 * pending.size() + 8);
        if (PQsendQueryParams(pg, several_question(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) return lost(e);
        pending.push_back(Pending{});
    }
    // A DELETE's result waits in the pipeline for the statement after it:
    // the writers follow a table's DELETE with its rows or its ocix_sync,
    // under the same table's label, so a failure is still reported as that
    // table's. Anything else is answered before the call returns (a
    // writer's last statement may be followed by another table's).
    if (!query && head == "delete") return OCI_SUCCESS;
    PGresult *last = nullptr;
    if (sword s = collect(e, &last)) return s;
    Result r(last);
    if (several) return add_version_indexes(e, r.r);
    if (r.status() == PGRES_COMMAND_OK) return OCI_SUCCESS;
    if (r.status() != PGRES_TUPLES_OK) return server_error(e, r.r, "");
    users.insert(st);
    st->conn = this;
    st->query = true;
    st->rows = r.release();
    st->row = -1;
    if (sword s = check_define_positions(st, e, PQnfields(st->rows))) return s;
    if (iters == 1) return step(st, e);
    // Zero iterations: the first row waits for the first fetch.
    st->row = 0;
    st->cursor = PQntuples(st->rows) > 0 ? Cursor::Pending : Cursor::Done;
    return OCI_SUCCESS;
}

sword PgRepo::execute(Stmt *st, Error *e, ub4 iters) {
    if (broken || !pg) return ended(e);
    release(st);
    if (sword s = open_transaction(e)) return s;
    std::string_view text = st->text, table;
    size_t at = iters == 1 ? literal_insert_head(text, table) : 0;
    size_t sysdates = 0;
    bool literal = at && literal_insert_values(text, at, literals, sysdates) && sysdates == 0;
    // A row that may make the versions or networks several, while the
    // repository lacks version indexes, asks whether it did: in its own
    // round trip when it runs alone, else when its COPY ends.
    bool several = literal && indexed_now != kEveryPart && is_decider(table);
    sword status = OCI_SUCCESS;
    if (literal && copy_row(table, e, status)) return status;
    if (sword s = end_copy(e)) return s;
    status = run(st, e, iters, several);
    if (literal && status == OCI_SUCCESS) {
        bool same = last_insert.size() == table.size() &&
                    strncasecmp(last_insert.data(), table.data(), table.size()) == 0;
        run_rows = same ? run_rows + 1 : 1;
        last_insert.assign(table);
    } else
        last_insert.clear();
    return status;
}

sword PgRepo::defer(Stmt *st, Error *e) {
    if (broken || !pg) return ended(e);
    release(st);
    if (sword s = open_transaction(e)) return s;
    if (sword s = end_copy(e)) return s;
    last_insert.clear();
    // Whatever else is on its way is answered first, so that its failure
    // is reported now, as it would have been.
    if (!deferred)
        if (sword s = collect(e)) return s;
    std::string sql, head;
    bool query = false;
    // What would be refused, or runs as no query, does so at its result,
    // as it would have at its execute.
    if (server_text(st, sql, head, query).why || !query) {
        st->cursor = Cursor::Deferred;
        return OCI_SUCCESS;
    }
    // Listed before it is sent: a session that ends clears what it holds.
    users.insert(st);
    st->conn = this;
    st->query = true;
    size_t from = pending.size();
    if (!send_prepared(sql)) return lost(e);
    for (size_t i = from; i < pending.size(); ++i) pending[i].deferred = true;
    pending.back().query = st;
    st->awaiting = true;
    st->cursor = Cursor::Deferred;
    ++deferred;
    return OCI_SUCCESS;
}

sword PgRepo::resolve(Stmt *st, Error *e) {
    if (broken || !pg) return ended(e);
    if (st->awaiting)
        if (sword s = collect(e)) return s;
    if (st->failure) {
        Result r(st->failure);
        st->failure = nullptr;
        return server_error(e, r.r, "");
    }
    // Skipped behind another's failure, or refused before it was sent:
    // run alone now, as it would have run at its execute.
    if (!st->rows) {
        if (sword s = open_transaction(e)) return s;
        if (sword s = end_copy(e)) return s;
        return run(st, e, 0);
    }
    st->row = 0;
    if (sword s = check_define_positions(st, e, PQnfields(st->rows))) return s;
    st->cursor = PQntuples(st->rows) > 0 ? Cursor::Pending : Cursor::Done;
    return OCI_SUCCESS;
}

sword PgRepo::deliver(Stmt *st, Error *e) {
    PGresult *r = st->rows;
    int row = st->row;
    return deliver_cells(st, e, [r, row](int col) {
        Cell v;
        if (PQgetisnull(r, row, col)) return v;
        v.kind = Cell::Text;
        v.text = PQgetvalue(r, row, col);
        v.len = static_cast<size_t>(PQgetlength(r, row, col));
        return v;
    });
}

sword PgRepo::step(Stmt *st, Error *e) {
    if (!st->rows || ++st->row >= PQntuples(st->rows)) {
        st->cursor = Cursor::Done;
        return OCI_NO_DATA;
    }
    st->cursor = Cursor::Open;
    return deliver(st, e);
}

void PgRepo::release(Stmt *st) {
    PQclear(st->rows);
    st->rows = nullptr;
    PQclear(st->failure);
    st->failure = nullptr;
    // An answer still to come goes to nobody.
    if (st->awaiting)
        for (Pending &p : pending)
            if (p.query == st) p.query = nullptr;
    st->awaiting = false;
    users.erase(st);
    st->conn = nullptr;
    st->query = false;
    st->cursor = Cursor::None;
}

}  // namespace ndloci::pg
