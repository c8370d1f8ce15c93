// libpq, loaded when a server repository is first named, and the waits on
// it: every wait parses libpq's input again and ends within its limit.
#include "postgres_internal.h"

#include <dlfcn.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "loader_memory.h"

namespace ndloci::pg {

#define NDL_DEFINE(f) decltype(&::f) f = nullptr;
NDL_LIBPQ(NDL_DEFINE)
#undef NDL_DEFINE

namespace {

// What an attempt says of the crypto library's set-up.
enum class Crypto { Ready, Memory, Failed };

// What the crypto library said of its failed set-up, else empty.
char crypto_said[320] = "";
constexpr char kGenerator[] = "its random generator";

// The crypto library's first error, by the calls LIBPQ resolves, into
// crypto_said after WHAT, and whether it was its want of memory (V3: the
// library's codes are OpenSSL 3's); the rest of its errors are dropped, so
// that libpq reads none of them as its own.
bool crypto_error(void *libpq, const char *what, bool v3) noexcept {
    using Get = unsigned long (*)();
    using Text = void (*)(unsigned long, char *, size_t);
    Get get = nullptr;
    Text text = nullptr;
    if (void *p = dlsym(libpq, "ERR_get_error")) std::memcpy(&get, &p, sizeof get);
    if (void *p = dlsym(libpq, "ERR_error_string_n")) std::memcpy(&text, &p, sizeof text);
    unsigned long first = get ? get() : 0;
    if (get)
        while (get()) {
        }
    // ERR_R_MALLOC_FAILURE in the reason bits (3's fatal flag, or 1.1's),
    // or 3's system error ENOMEM.
    bool memory = v3 ? (first & 0x80000000UL ? (first & 0x7FFFFFFF) == ENOMEM : (first & 0x7FFFFF) == 0x40100)
                     : (first & 0xFFF) == 65;
    char reason[200] = "it gave no reason";
    if (first && text) text(first, reason, sizeof reason);
    // A generator left unmade by an allocation that failed says only
    // "unsupported", as one its configuration leaves out does.
    const char *which = !memory && std::strcmp(what, kGenerator) == 0 ? " (for want of memory, or by its configuration)" : "";
    const char *conf = std::getenv("OPENSSL_CONF");
    std::snprintf(crypto_said, sizeof crypto_said, "the crypto library's set-up failed at %s: %s%s%s%s", what, reason,
                  which, conf ? "; OPENSSL_CONF names " : "", conf ? conf : "");
    return memory;
}

// libpq's crypto library, where it has one, set up before a logon as
// libpq's logon uses it (its configuration, then its random generator): an
// allocation that fails in that set-up leaves it a null lock that its next
// call crashes on, or a generator that fails the logon in words that do
// not say memory. Such a logon is refused for memory, and the next one
// tries again (a set-up that failed for memory fails again at once). A
// set-up that failed otherwise (a broken OPENSSL_CONF) is said with any
// logon that fails: one that needs no crypto (trust, peer, a password in
// clear) goes on.
Crypto ready_crypto(void *libpq) noexcept {
    // Once failed for memory, a set-up that fails without saying why
    // failed for the same.
    static bool memory_before = false;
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
    if (!init || !status || !bytes) return Crypto::Ready;
    constexpr uint64_t kLoadConfig = 0x40;  // OPENSSL_INIT_LOAD_CONFIG
    // A failed malloc says ENOMEM; the crypto library may not.
    errno = 0;
    const char *what = nullptr;
    if (!init(kLoadConfig, nullptr)) {
        what = "its configuration";
    } else if (context && !context()) {
        // Its default context has no lock: nothing more may call it.
        std::snprintf(crypto_said, sizeof crypto_said, "the crypto library's set-up failed at its default context");
        memory_before = true;
        return Crypto::Memory;
    } else if (unsigned char one; !status() || bytes(&one, 1) != 1) {
        what = kGenerator;
    }
    if (!what) {
        memory_before = false;
        crypto_said[0] = '\0';
        return Crypto::Ready;
    }
    bool memory = errno == ENOMEM;
    bool said = crypto_error(libpq, what, context != nullptr);
    memory = memory || said || (memory_before && std::strstr(crypto_said, "it gave no reason"));
    memory_before = memory;
    return memory ? Crypto::Memory : Crypto::Failed;
}

// What the loader found, under its lock: libpq's handle once it is loaded
// whole, or why it never will be. A load or a crypto set-up that failed is
// tried again by the next logon.
std::mutex loading;
void *loaded = nullptr;
const char *missing = nullptr;  // a lasting reason, once found
bool crypto_ready = false;

}  // namespace

// Why libpq cannot be used, or null when it is loaded and its crypto
// library set up; MEMORY says it was for want of memory (a later logon
// tries again). Throws nothing: an exception from a dlopen or a once would
// cross C frames, and the unwinder may itself need memory to load.
const char *libpq_missing(bool &memory) noexcept {
    memory = false;
    std::lock_guard<std::mutex> hold(loading);
    if (missing) return missing;
    if (!loaded) {
        errno = 0;
        void *h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            // Tried again by the next logon.
            const char *said = dlerror();
            memory = loader_short_of_memory(errno, said);
            if (memory) return "out of memory";
            static char why[480];
            std::snprintf(why, sizeof why,
                          "the server backend needs PostgreSQL's client library (libpq.so.5), which cannot be "
                          "loaded (%s)", said ? said : "the loader gave no reason");
            return why;
        }
        bool all = true;
#define NDL_RESOLVE(f)                                   \
        if (void *p = dlsym(h, #f))                      \
            std::memcpy(&f, &p, sizeof f);               \
        else                                             \
            all = false;
        NDL_LIBPQ(NDL_RESOLVE)
#undef NDL_RESOLVE
        if (!all) {
            missing = "PostgreSQL's client library (libpq.so.5) lacks a call the server backend needs";
            return missing;
        }
        loaded = h;
    }
    if (crypto_ready) return nullptr;
    // A set-up that failed otherwise is told with a logon that fails.
    if (ready_crypto(loaded) == Crypto::Memory) {
        memory = true;
        return "out of memory";
    }
    crypto_ready = true;
    return nullptr;
}

const char *crypto_failure() noexcept {
    std::lock_guard<std::mutex> hold(loading);
    return crypto_said[0] ? crypto_said : nullptr;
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
// gave up. NUMBER, when given, gets a one-value answer among them.
PGresult *last_result(PGconn *c, int quiet_limit_ms, Wait &how, long long *number) {
    PGresult *last = nullptr;
    while (PGresult *r = next_result(c, quiet_limit_ms, how)) {
        PQclear(last);
        last = r;
        ExecStatusType s = PQresultStatus(r);
        if (number && s == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQnfields(r) == 1)
            *number = std::atoll(PQgetvalue(r, 0, 0));
        if (s == PGRES_COPY_IN || s == PGRES_COPY_OUT || s == PGRES_COPY_BOTH || PQstatus(c) == CONNECTION_BAD) break;
    }
    if (how == Wait::Ready) return last;
    PQclear(last);
    return nullptr;
}

}  // namespace

// PQexec without its wait: the last result of the text, or its COPY's;
// null when the text could not be sent (libpq's memory, a lost connection)
// or the wait gave up. With VALUES, one statement, its N parameters bound.
PGresult *exec(PGconn *c, const char *sql, int quiet_limit_ms, Wait &how, int n, const char *const *values,
               long long *number) {
    how = Wait::Ready;
    if (!c) return nullptr;
    int sent = values ? PQsendQueryParams(c, sql, n, nullptr, values, nullptr, nullptr, 0) : PQsendQuery(c, sql);
    if (sent != 1) return nullptr;
    return last_result(c, quiet_limit_ms, how, number);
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
