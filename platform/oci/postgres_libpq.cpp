// libpq, loaded when a server repository is first named, and the waits on
// it: every wait parses libpq's input again and ends within its limit.
#include "postgres_internal.h"

#include <dlfcn.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace ndloci::pg {

#define NDL_DEFINE(f) decltype(&::f) f = nullptr;
NDL_LIBPQ(NDL_DEFINE)
#undef NDL_DEFINE

namespace {

// libpq's crypto library, where it has one, set up before the first logon
// as libpq's logon uses it (its configuration, then its random generator):
// an allocation that fails in that set-up leaves it a null lock that its
// next call crashes on, or a generator that fails the logon in words that
// do not say memory; here the failure is told for what it is. The set-up
// is once in a process, well or not, so every later logon is refused too.
void ready_crypto(void *libpq) {
    static bool failed = false;
    if (failed) throw std::bad_alloc();
    using Init = int (*)(uint64_t, const void *);
    using Status = int (*)();
    using Bytes = int (*)(unsigned char *, int);
    using Context = void *(*)();
    Init init = nullptr;
    Status status = nullptr;
    Bytes bytes = nullptr;
    Context context = nullptr;  // OpenSSL 3's default library context
    auto resolve = [libpq](auto &f, const char *name) {
        if (void *p = dlsym(libpq, name)) std::memcpy(&f, &p, sizeof f);
    };
    resolve(init, "OPENSSL_init_crypto");
    resolve(status, "RAND_status");
    resolve(bytes, "RAND_bytes");
    resolve(context, "OSSL_LIB_CTX_get0_global_default");
    if (!init || !status || !bytes) return;
    constexpr uint64_t kLoadConfig = 0x40;  // OPENSSL_INIT_LOAD_CONFIG
    unsigned char one;
    failed = !init(kLoadConfig, nullptr) || (context && !context()) || !status() || bytes(&one, 1) != 1;
    if (failed) throw std::bad_alloc();
}

}  // namespace

// Why libpq could not be loaded, or null once it is. Memory that failed
// the load throws, and a later logon tries again.
const char *libpq_missing() {
    static const char *why = "libpq was never loaded";
    static std::once_flag once;
    std::call_once(once, [] {
        errno = 0;
        void *h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            if (errno == ENOMEM) throw std::bad_alloc();
            why = "the server backend needs PostgreSQL's client library (libpq.so.5), which cannot be loaded";
            return;
        }
        bool all = true;
#define NDL_RESOLVE(f)                                   \
        if (void *p = dlsym(h, #f))                      \
            std::memcpy(&f, &p, sizeof f);               \
        else                                             \
            all = false;
        NDL_LIBPQ(NDL_RESOLVE)
#undef NDL_RESOLVE
        why = all ? nullptr : "PostgreSQL's client library (libpq.so.5) lacks a call the server backend needs";
        if (!why) ready_crypto(h);
    });
    return why;
}

long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

namespace {

// Rounds in a row, no byte coming, that libpq's parse fails for memory
// before the session is given up for it.
constexpr int kMemoryRounds = 10;

// Waits until libpq's next result is whole, or it has none. libpq's own
// wait (PQexec, PQgetResult) parses once, then waits for bytes; when that
// parse failed for memory, the message stays in its buffer, and the server,
// which waits for us, sends nothing more. Here every round parses again.
// Allocates nothing of ours: it runs after COMMIT has gone out.
// Whether an allocation of libpq's failed in its parser since the last wait
// began (PQgetResult parses too). In pipeline mode a message it could not
// parse for memory may be gone for good: the sync it waits for never comes.
thread_local bool t_parse_memory = false;

Wait wait_ready(PGconn *c, int quiet_limit_ms) {
    long last = now_ms();
    int short_rounds = 0;
    // Rounds without a byte since a parse failed for memory.
    int still_rounds = 0;
    bool parse_memory = t_parse_memory;
    t_parse_memory = false;
    for (;;) {
        // A failed malloc says ENOMEM; libpq's parser keeps quiet about it.
        errno = 0;
        if (!PQisBusy(c)) return Wait::Ready;
        bool memory = errno == ENOMEM;
        parse_memory = parse_memory || memory;
        pollfd p{PQsocket(c), POLLIN, 0};
        int ready = poll(&p, 1, kPollMs);
        // Read even when poll saw nothing: SSL may hold bytes already taken
        // from the socket. A closed connection then makes PQisBusy false.
        if (PQconsumeInput(c)) {
            if (ready > 0) last = now_ms();
        } else if (PQstatus(c) != CONNECTION_BAD) {
            memory = true;  // its input buffer could not grow
            if (ready > 0) poll(nullptr, 0, kPollMs);
        }
        short_rounds = memory ? short_rounds + 1 : 0;
        still_rounds = ready > 0 ? 0 : still_rounds + 1;
        if (short_rounds >= kMemoryRounds || (parse_memory && still_rounds >= kMemoryRounds)) return Wait::Memory;
        if (now_ms() - last > quiet_limit_ms) return Wait::Silent;
    }
}

}  // namespace

// libpq's next result, or null when it has none or the wait gave up (`how`
// says which).
PGresult *next_result(PGconn *c, int quiet_limit_ms, Wait &how) {
    how = wait_ready(c, quiet_limit_ms);
    if (how != Wait::Ready) return nullptr;
    errno = 0;
    PGresult *r = PQgetResult(c);
    if (errno == ENOMEM) t_parse_memory = true;
    return r;
}

namespace {

// The last result of what was sent, or its COPY's; null when the wait
// gave up.
PGresult *last_result(PGconn *c, int quiet_limit_ms, Wait &how) {
    PGresult *last = nullptr;
    while (PGresult *r = next_result(c, quiet_limit_ms, how)) {
        PQclear(last);
        last = r;
        ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_COPY_IN || s == PGRES_COPY_OUT || s == PGRES_COPY_BOTH || PQstatus(c) == CONNECTION_BAD) break;
    }
    if (how == Wait::Ready) return last;
    PQclear(last);
    return nullptr;
}

}  // namespace

// PQexec without its wait: the last result of the text, or its COPY's;
// null when the text could not be sent (libpq's memory, a lost connection)
// or the wait gave up.
PGresult *exec(PGconn *c, const char *sql, int quiet_limit_ms, Wait &how) {
    how = Wait::Ready;
    if (!c || PQsendQuery(c, sql) != 1) return nullptr;
    return last_result(c, quiet_limit_ms, how);
}

std::string trimmed(const char *s) {
    std::string t = s ? s : "";
    while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
    return t;
}

// A failure libpq made itself for want of memory (the server's own carry a
// SQLSTATE). Its parser may then have dropped a message, the pipeline's sync
// among them, and would wait for it until the server gave up on us.
bool libpq_out_of_memory(const PGresult *r) {
    if (PQresultErrorField(r, PG_DIAG_SQLSTATE)) return false;
    const char *m = PQresultErrorMessage(r);
    return m && std::strstr(m, "out of memory");
}

}  // namespace ndloci::pg
