// Connecting to the server repository: the hosts of its name are tried one
// at a time, as libpq's own connect does, each within a limit of its own.
// libpq's polled connect keeps no limit: polled as one list against one
// deadline, a first host that takes the connection and never answers
// would spend the whole list's time.
#include "postgres_internal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ndloci::pg {

namespace {

// libpq's connect_timeout in ms, 0 when none: as in libpq, 2 s at least.
int timeout_ms(const char *value) {
    long seconds = std::strtol(value, nullptr, 10);
    return seconds > 0 ? static_cast<int>(std::clamp(seconds, 2L, 2000000L) * 1000) : 0;
}

// The elements of one of libpq's comma-separated lists, which it reads
// without escapes or spaces.
std::vector<std::string> elements(const std::string &list) {
    std::vector<std::string> out;
    for (size_t from = 0; !list.empty();) {
        size_t comma = list.find(',', from);
        out.push_back(list.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Polls C, started, until it is made or has failed, or until its server
// has kept silent for LIMIT_MS (SILENT_MS is then set to it). A failed
// malloc leaves errno ENOMEM for the caller, which later calls change.
void await(PGconn *c, int limit_ms, int &silent_ms) {
    long until = now_ms() + limit_ms;
    bool memory = errno == ENOMEM;
    silent_ms = 0;
    for (PostgresPollingStatusType s = PGRES_POLLING_WRITING; s != PGRES_POLLING_OK && s != PGRES_POLLING_FAILED;) {
        long left = until - now_ms();
        pollfd p{PQsocket(c), static_cast<short>(s == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready == 0) {
            silent_ms = limit_ms;
            break;
        }
        if (ready < 0 && errno == EINTR) continue;
        errno = 0;
        s = PQconnectPoll(c);
        memory = memory || errno == ENOMEM;
    }
    if (memory) errno = ENOMEM;
}

// Why C, just failed, was refused, without the name's passwords. Read
// first: errno says whether a malloc failed, where libpq's words may not
// ("could not calculate client proof").
std::string failure(PGconn *c, int silent_ms, const std::string &name) {
    bool memory = errno == ENOMEM;
    std::string why = silent_ms ? format("the server did not answer within %d ms", silent_ms) : logon_reason(c);
    hide_secrets(why, name);
    if (memory && why.find("out of memory") == std::string::npos) why += " (out of memory)";
    return why;
}

// Adds host H's reason for refusing C, just failed, to WHY. C is
// finished where memory runs out.
void add_reason(std::string &why, const PgRepo::Host &h, PGconn *c, int silent_ms, const std::string &name) try {
    std::string reason = failure(c, silent_ms, name);
    const std::string &where = !h.host.empty() ? h.host : h.hostaddr;
    why += format("%s%s%s%s: %s", why.empty() ? "" : "; ", where.empty() ? "the default host" : where.c_str(),
                  h.port.empty() ? "" : " port ", h.port.c_str(), reason.c_str());
} catch (const std::bad_alloc &) {
    PQfinish(c);
    throw;
}

}  // namespace

// libpq's reading of the name as PROBE, started with it, holds it: its
// environment and service file applied. False when libpq had no memory.
bool PgRepo::read_hosts(PGconn *probe) {
    auto free_info = [](PQconninfoOption *o) { PQconninfoFree(o); };
    std::unique_ptr<PQconninfoOption, decltype(free_info)> info(PQconninfo(probe), free_info);
    if (!info) return false;
    options_read.clear();
    connect_limit_ms = 0;
    random_order = prefer_standby = false;
    std::string host, hostaddr, port;
    for (PQconninfoOption *o = info.get(); o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        std::string_view key = o->keyword;
        if (key == "host")
            host = o->val;
        else if (key == "hostaddr")
            hostaddr = o->val;
        else if (key == "port")
            port = o->val;
        else
            options_read.emplace_back(o->keyword, o->val);
        if (key == "connect_timeout") connect_limit_ms = timeout_ms(o->val);
        if (key == "target_session_attrs") prefer_standby = std::strcmp(o->val, "prefer-standby") == 0;
        if (key == "load_balance_hosts") random_order = std::strcmp(o->val, "random") == 0;
    }
    // Paired as libpq pairs them: hostaddr's count, else host's; one port
    // for all, or one each. Lists libpq would not pair go to it whole.
    std::vector<std::string> names = elements(host), addresses = elements(hostaddr), ports = elements(port);
    size_t n = !addresses.empty() ? addresses.size() : std::max<size_t>(names.size(), 1);
    bool paired = (names.empty() || names.size() == n) && (ports.size() <= 1 || ports.size() == n);
    hosts.clear();
    for (size_t i = 0; paired && i < n; ++i)
        hosts.push_back({names.empty() ? "" : names[i], addresses.empty() ? "" : addresses[i],
                         ports.empty() ? "" : ports[ports.size() == 1 ? 0 : i]});
    if (!paired) hosts.push_back({host, hostaddr, port});
    host_order.resize(hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i) host_order[i] = i;
    return true;
}

// What every connection of the session takes: libpq's reading of the name
// with the pinned options in place of its own, then one host's place.
void PgRepo::ready_options() {
    conn_keys.clear();
    conn_vals.clear();
    bool pinned = pinned_options.empty();
    for (const auto &[key, value] : options_read) {
        bool options = !pinned && key == "options";
        conn_keys.push_back(key.c_str());
        conn_vals.push_back(options ? pinned_options.c_str() : value.c_str());
        pinned = pinned || options;
    }
    if (!pinned) {
        conn_keys.push_back("options");
        conn_vals.push_back(pinned_options.c_str());
    }
    host_slot = conn_keys.size();
    for (const char *key : {"host", "hostaddr", "port", "target_session_attrs", static_cast<const char *>(nullptr)}) {
        conn_keys.push_back(key);
        conn_vals.push_back(nullptr);
    }
}

// A host is given libpq's connect_timeout (its name's, else
// PGCONNECT_TIMEOUT), else the busy timeout, and a second at least.
int PgRepo::host_limit_ms() const {
    return connect_limit_ms > 0 ? connect_limit_ms : std::max(busy_ms, kConnectFloorMs);
}

// A connection to host H alone, made or failed within LIMIT_MS; ATTRS, when
// not null, the target_session_attrs it is held to. libpq's checks (the
// target_session_attrs, a password file's line for the host) apply to it.
PGconn *PgRepo::connect_host(const Host &h, const char *attrs, int limit_ms, int &silent_ms) {
    // An empty value is no value to libpq: the name's own list holds.
    conn_vals[host_slot] = h.host.c_str();
    conn_vals[host_slot + 1] = h.hostaddr.c_str();
    conn_vals[host_slot + 2] = h.port.c_str();
    conn_vals[host_slot + 3] = attrs;
    silent_ms = 0;
    errno = 0;
    PGconn *c = PQconnectStartParams(conn_keys.data(), conn_vals.data(), 0);
    if (c && PQstatus(c) != CONNECTION_BAD) await(c, limit_ms, silent_ms);
    return c;
}

PGconn *PgRepo::connect(int limit_ms, int &silent_ms, std::string *why) {
    long until = now_ms() + limit_ms;
    if (random_order) {
        // As libpq's load_balance_hosts=random: a new order each time.
        unsigned long seed = static_cast<unsigned long>(now_ms()) * 2654435761UL ^ static_cast<unsigned long>(getpid());
        for (size_t k = host_order.size(); k > 1; --k) {
            seed = seed * 6364136223846793005UL + 1442695040888963407UL;
            std::swap(host_order[k - 1], host_order[(seed >> 33) % k]);
        }
    }
    PGconn *c = nullptr;
    // prefer-standby: a pass for a standby alone, then one for any server.
    for (int pass = prefer_standby ? 0 : 1; pass < 2; ++pass) {
        if (why) why->clear();
        for (size_t i : host_order) {
            PQfinish(c);
            long left = std::max(until - now_ms(), long{kConnectFloorMs});
            int limit = static_cast<int>(std::min<long>(host_limit_ms(), left));
            c = connect_host(hosts[i], pass == 0 ? "standby" : nullptr, limit, silent_ms);
            if (!c || PQstatus(c) == CONNECTION_OK) return c;
            if (why) add_reason(*why, hosts[i], c, silent_ms, name);
        }
    }
    return c;
}

// The logon's connection: libpq reads the name (a connection started for
// it), then the hosts are tried in turn. A name of one host keeps that
// first connection.
sword PgRepo::log_on(Error *e) {
    // The keepalives before the name, which may set its own; the login's
    // account after it, so that it holds.
    const char *keys[9], *vals[9];
    int n = 0;
    keys[n] = "keepalives", vals[n++] = "1";
    keys[n] = "keepalives_idle", vals[n++] = keepalive_idle.c_str();
    keys[n] = "keepalives_interval", vals[n++] = keepalive_interval.c_str();
    keys[n] = "keepalives_count", vals[n++] = "3";
    keys[n] = "dbname", vals[n++] = dbname.c_str();
    if (!external && !user.empty()) keys[n] = "user", vals[n++] = user.c_str();
    if (!external && !password.empty()) keys[n] = "password", vals[n++] = password.c_str();
    keys[n] = "fallback_application_name", vals[n++] = application;
    keys[n] = nullptr, vals[n] = nullptr;
    errno = 0;
    PGconn *probe = PQconnectStartParams(keys, vals, 1);
    int started = errno;  // a failed malloc, which reading the hosts may hide
    bool read = false;
    try {
        read = probe && read_hosts(probe);
        if (read) ready_options();
    } catch (const std::bad_alloc &) {
        PQfinish(probe);
        throw;
    }
    if (!read) {
        PQfinish(probe);
        return out_of_memory(e);
    }
    int silent_ms = 0;
    std::string why;
    errno = started;
    if (hosts.size() == 1) {
        // libpq's own reading of a name it refused, or of a host that
        // failed at once, is the reason.
        pg = probe;
        if (PQstatus(pg) != CONNECTION_BAD) await(pg, host_limit_ms(), silent_ms);
        if (PQstatus(pg) != CONNECTION_OK) why = failure(pg, silent_ms, name);
    } else {
        PQfinish(probe);
        int passes = prefer_standby ? 2 : 1;
        pg = connect(static_cast<int>(std::min<long>(long{host_limit_ms()} * static_cast<long>(hosts.size()) * passes,
                                                      2000000000L)),
                     silent_ms, &why);
        if (!pg) return out_of_memory(e);
        if (PQstatus(pg) != CONNECTION_OK) why = "no host took the logon: " + why;
    }
    if (PQstatus(pg) == CONNECTION_OK) {
        // The server that holds this session, should it stall: the address
        // reached, which a host's name may no longer give.
        own_host = {PQhost(pg), PQhostaddr(pg), PQport(pg)};
        return OCI_SUCCESS;
    }
    PQfinish(pg);
    pg = nullptr;
    // A crypto set-up that failed may be why.
    if (const char *crypto = crypto_failure()) why += format("; %s", crypto);
    return fail(e, kErrLogon, format("cannot log on to the repository \"%s\": %s", shown.c_str(), why.c_str()));
}

}  // namespace ndloci::pg
