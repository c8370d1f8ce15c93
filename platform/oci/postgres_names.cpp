// Repository names on a server and the secrets they hold: a name is read
// with libpq's own grammar, and no password reaches a message or a log.
#include "postgres_internal.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace ndloci::pg {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

namespace {

// Where a repository name holds a password, in every form libpq takes it
// from the name (after "pg:" too): a URI's user info, a URI's password=
// parameter, a keyword/value password= (sslpassword= too); and so in a
// name typed as a URI that libpq would not read as one. `f(secret, cut)`:
// the password's own characters, and what a shown name leaves out with
// them. One reading serves the messages, the log and the argument vector:
// libpq reads no positions out, and ocix_hide_password runs before
// anything else, so it must neither load libpq nor allocate. It also finds
// the place from which a name cannot be read as written, whose rest libpq
// would quote in its reasons, password and all: a keyword libpq does not
// know, a quote not closed, and where libpq's reading may differ from what
// was meant (a raw "@" or "/" in a URI's password, which libpq takes for a
// host's part). From the place returned no secret is reported.
struct Span {
    size_t begin, end;
};

struct Unread {
    size_t at = std::string_view::npos;
    const char *what = nullptr;
};

constexpr size_t npos = std::string_view::npos;

// "pg:" in any case: in lower case, before a name that libpq reads; in
// another, before a file's name that may be a server's mistyped.
size_t prefix_length(std::string_view name) {
    return name.size() >= 3 && strncasecmp(name.data(), "pg:", 3) == 0 ? 3 : 0;
}

// The length of the URI scheme S starts with, in any case (a scheme is
// read so), or 0 when none.
size_t scheme_length(std::string_view s) {
    for (std::string_view scheme : {std::string_view("postgresql://"), std::string_view("postgres://")})
        if (s.size() >= scheme.size() && strncasecmp(s.data(), scheme.data(), scheme.size()) == 0) return scheme.size();
    return 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether `key`, percent-decoded when `uri`, is `word`.
bool key_is(std::string_view key, std::string_view word, bool uri) {
    size_t n = 0;
    for (size_t i = 0; i < key.size(); ++i, ++n) {
        char c = key[i];
        if (uri && c == '%' && i + 2 < key.size() && hex_digit(key[i + 1]) >= 0 && hex_digit(key[i + 2]) >= 0) {
            c = static_cast<char>(hex_digit(key[i + 1]) * 16 + hex_digit(key[i + 2]));
            i += 2;
        }
        if (n >= word.size() || c != word[n]) return false;
    }
    return n == word.size();
}

bool names_password(std::string_view key, bool uri) {
    return key_is(key, "password", uri) || key_is(key, "sslpassword", uri);
}

// libpq's keywords (case-sensitive): any other is refused with the rest of
// the name. A newer libpq's keyword missing here only hides more, and a
// test holds it to the installed libpq's.
bool libpq_keyword(std::string_view key, bool uri) {
    static constexpr std::string_view kKeywords[] = {
        "service", "user", "password", "passfile", "channel_binding", "connect_timeout", "dbname", "host",
        "hostaddr", "port", "client_encoding", "options", "application_name", "fallback_application_name",
        "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
        "sslmode", "sslcompression", "sslcert", "sslkey", "sslpassword", "sslrootcert", "sslcrl", "sslcrldir",
        "sslsni", "requirepeer", "ssl_min_protocol_version", "ssl_max_protocol_version", "gssencmode",
        "krbsrvname", "gsslib", "replication", "target_session_attrs", "require_auth", "sslcertmode",
        "load_balance_hosts", "sslnegotiation", "min_protocol_version", "max_protocol_version"};
    for (std::string_view k : kKeywords)
        if (key_is(key, k, uri)) return true;
    return uri && key_is(key, "ssl", uri);  // a URI's ssl=true
}

// Whether S is typed as a URI that libpq does not read as one: a word like
// a scheme (a letter, then letters, digits, "+", "-", ".") at its start,
// then ":" or "//". DATABASE: S is a database name, which the server shows
// in its log: any such word counts ("pg:postgresql//u@h"), and so does a
// ":" before an "@" with no "=" before it, which keywords would have
// ("pg:u_1:pw@h/db"). A file's name counts only with
// postgres or postgresql in any case and ":", or another word of two
// characters or more and ":/"; so a drive's letter (C:\x.db, C:/x.db),
// backup:2024.db and SQLite's own file: stay files' names.
bool typed_uri(std::string_view s, bool database) {
    size_t word = 0, at = s.find('@');
    if (database && at != npos && s.find(':') < at && s.find('=') > at) return true;
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    while (word < s.size() && (std::isalnum(static_cast<unsigned char>(s[word])) || s[word] == '+' ||
                               s[word] == '-' || s[word] == '.'))
        ++word;
    std::string_view rest = s.substr(word);
    if (database) return rest.starts_with(':') || rest.starts_with("//");
    auto is = [&](std::string_view w) { return word == w.size() && strncasecmp(s.data(), w.data(), word) == 0; };
    if (!rest.starts_with(':') || is("file")) return false;
    return is("postgres") || is("postgresql") || (word >= 2 && rest.starts_with(":/"));
}

constexpr const char *kUnreadWord = "a word without \"=\"";
constexpr const char *kUnreadKeyword = "not one of libpq's keywords, which are lower case";
constexpr const char *kUnreadQuote = "a quote that is not closed";
constexpr const char *kUnreadParameter = "a query parameter that is not one key=value";
constexpr const char *kUnreadPort = "a port that is not a number";
constexpr const char *kUnreadAt =
    "an \"@\" where libpq looks for none; a password's \"@\" and \"/\" are written %40 and %2F";

// A URI's query parameters from Q, its "?".
template <class F> Unread query_secrets(std::string_view s, size_t base, size_t q, F &&f) {
    while (q < s.size()) {
        size_t start = q + 1, amp = s.find('&', start);
        if (start == s.size()) break;  // a "?" or "&" that ends the name
        size_t stop = std::min(amp, s.size()), eq = s.find('=', start);
        if (eq >= stop || s.find('=', eq + 1) < stop) return Unread{base + start, kUnreadParameter};
        std::string_view key = s.substr(start, eq - start);
        if (!libpq_keyword(key, true)) return Unread{base + start, kUnreadKeyword};
        if (names_password(key, true)) {
            // The parameter goes with the "&" after it, or the last one
            // with the one before it.
            Span cut = amp != npos ? Span{start, amp + 1} : Span{q, stop};
            f(Span{base + eq + 1, base + stop}, Span{base + cut.begin, base + cut.end});
        }
        q = amp;
    }
    return {};
}

// A URI: its user info as libpq finds it (up to the first "@" before any
// "/"), its ports and its query parameters.
template <class F> Unread uri_secrets(std::string_view s, size_t base, size_t scheme, F &&f) {
    size_t p = scheme;
    while (p < s.size() && s[p] != '@' && s[p] != '/') ++p;
    bool info = p < s.size() && s[p] == '@';
    size_t host = info ? p + 1 : scheme;
    // Another "@" on, or a "?" in the user info: a password's raw "@" or
    // "/" moved libpq's end of the user info, and a password may start at
    // the first ":" or "?".
    size_t last_at = s.rfind('@'), from = s.find_first_of(":?", scheme);
    if (last_at != npos && (last_at >= host || s.find('?', scheme) < p) && from < last_at)
        return Unread{base + from, kUnreadAt};
    if (info) {
        size_t colon = s.find(':', scheme);
        if (colon < p) f(Span{base + colon + 1, base + p}, Span{base + colon, base + p});
    }
    // Ports, which libpq quotes when they are no number.
    size_t end = std::min(s.find_first_of("/?", host), s.size());
    for (size_t h = host; h < end;) {
        if (s[h] == '[') h = std::min(s.find(']', h), end);
        size_t stop = std::min(s.find(',', h), end);
        size_t colon = std::min(s.find(':', h), stop);
        for (size_t d = colon + 1; d < stop; ++d)
            if (s[d] < '0' || s[d] > '9') return Unread{base + colon, kUnreadPort};
        h = stop + 1;
    }
    return query_secrets(s, base, s.find('?', host), f);
}

// A URI typed but not read as one. Its user's ":" is the first after the
// last "/" before the first "@"; where that part has none (a raw "/" in
// the password), the first of all, and the user is hidden too. The
// password ends at the last "@" before the host's "/". No ":" before the
// first "@": no password. Then its query, as a URI's.
template <class F> Unread typed_secrets(std::string_view s, size_t base, F &&f) {
    size_t at = s.find('@'), host = 0;
    if (at != npos) {
        size_t slash = s.rfind('/', at), colon = s.find(':', slash == npos ? 0 : slash + 1);
        if (colon >= at) colon = s.find(':');
        size_t end = s.rfind('@', std::min(s.find('/', at), s.size()) - 1);
        if (colon < at) f(Span{base + colon + 1, base + end}, Span{base + colon, base + end});
        host = end + 1;
    }
    return query_secrets(s, base, s.find('?', host), f);
}

// TYPED, when given, is set where the name is typed as a URI that libpq
// would not read as one, and must not go to the server: a file's name so
// typed, or "pg:" in another case before a URI or keywords; a database
// name after "pg:", or a dbname=, so typed.
template <class F> Unread for_each_secret(std::string_view name, F &&f, bool *typed = nullptr) {
    bool file = !ndloci::server_repository(name);
    auto note = [typed](bool is) {
        if (typed && is) *typed = true;
    };
    size_t base = prefix_length(name);
    std::string_view s = name.substr(base);
    if (size_t scheme = scheme_length(s)) return note(file), uri_secrets(s, base, scheme, f);
    if (typed_uri(s, base > 0)) return note(true), typed_secrets(s, base, f);
    // A file's name, or a plain database name.
    if (!base || s.find('=') == npos) return {};
    note(file);
    // keyword = value, values quoted or with backslash escapes.
    size_t p = 0;
    while (p < s.size()) {
        while (p < s.size() && is_space(s[p])) ++p;
        if (p >= s.size()) break;
        size_t key = p;
        while (p < s.size() && s[p] != '=' && !is_space(s[p])) ++p;
        std::string_view keyword = s.substr(key, p - key);
        while (p < s.size() && is_space(s[p])) ++p;
        if (p >= s.size() || s[p] != '=') return Unread{base + key, kUnreadWord};
        if (!libpq_keyword(keyword, false)) return Unread{base + key, kUnreadKeyword};
        ++p;
        while (p < s.size() && is_space(s[p])) ++p;
        size_t value = p;
        if (p < s.size() && s[p] == '\'') {
            for (++p; p < s.size() && s[p] != '\''; ++p)
                if (s[p] == '\\' && p + 1 < s.size()) ++p;
            if (p >= s.size()) return Unread{base + key, kUnreadQuote};
            ++p;
        } else {
            for (; p < s.size() && !is_space(s[p]); ++p)
                if (s[p] == '\\' && p + 1 < s.size()) ++p;
        }
        if (names_password(keyword, false)) {
            size_t stop = p;
            while (stop < s.size() && is_space(s[stop])) ++stop;
            f(Span{base + value, base + p}, Span{base + key, base + stop});
            continue;
        }
        // A value typed as a URI, which libpq would send whole: a dbname's
        // reaches the server's log.
        size_t quoted = value < p && s[value] == '\'' ? 1 : 0;
        std::string_view v = s.substr(value + quoted, p - value - 2 * quoted);
        if (!typed_uri(v, true)) continue;
        note(keyword == "dbname");
        Unread unread = typed_secrets(v, base + value + quoted, f);
        if (unread.at != npos) return unread;
    }
    return {};
}

// What is read of a name: where it cannot be read as written, and its
// passwords as libpq reads them (percent-decoded, unescaped: as its
// reasons may quote them).
struct Reading {
    Unread unread;
    std::vector<std::string> passwords;
};

// The places are ours; libpq, where it is loaded, adds the passwords as it
// reads them. `f` as for_each_secret's.
template <class F> Reading read_name(const std::string &name, F &&f) {
    Reading r;
    bool typed = false;
    r.unread = for_each_secret(name, f, &typed);
    std::string conninfo = libpq_name(name);
    // What libpq takes for a plain database name holds no secret; a name
    // typed as a URI never reaches it.
    bool plain = !scheme_length(conninfo) && conninfo.find('=') == std::string::npos;
    bool no_memory = false;  // then our reading alone, as where libpq is missing
    if (!plain && !typed && !libpq_missing(no_memory)) {
        // libpq's reason is not asked for: it may quote the password, and
        // one whose buffer could not grow is one libpq cannot free. A
        // failed malloc says ENOMEM.
        auto free_options = [](PQconninfoOption *o) { PQconninfoFree(o); };
        errno = 0;
        std::unique_ptr<PQconninfoOption, decltype(free_options)> options(PQconninfoParse(conninfo.c_str(), nullptr),
                                                                          free_options);
        if (!options && errno == ENOMEM) throw std::bad_alloc();
        for (PQconninfoOption *o = options.get(); o && o->keyword; ++o) {
            bool secret = std::strcmp(o->keyword, "password") == 0 || std::strcmp(o->keyword, "sslpassword") == 0;
            if (secret && o->val && *o->val) r.passwords.emplace_back(o->val);
        }
    }
    return r;
}

}  // namespace

// The name as libpq takes it: without "pg:", and a URI's scheme in lower
// case, for libpq knows a URI by its scheme in lower case alone.
std::string libpq_name(const std::string &name) {
    std::string out = name.substr(prefix_length(name));
    for (size_t i = 0, n = scheme_length(out); i < n; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

// A repository name fit to be shown: every password is left out, and all
// from where the name cannot be read as written.
std::string shown_name(const std::string &name) {
    std::string out;
    size_t from = 0;
    Unread unread = read_name(name, [&](Span, Span cut) {
                        out.append(name, from, cut.begin - from);
                        from = cut.end;
                    }).unread;
    out.append(name, from, unread.at == std::string::npos ? std::string::npos : unread.at - std::min(from, unread.at));
    while (!out.empty() && is_space(out.back())) out.pop_back();
    return out;
}

namespace {

// `text` with every occurrence of `secret` masked.
void mask(std::string &text, std::string_view secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

}  // namespace

// The server's reason for a refused connection, without libpq's framing
// ("connection to server on socket ... failed: FATAL:  ").
std::string logon_reason(PGconn *c) {
    std::string m = trimmed(c ? PQerrorMessage(c) : "out of memory");
    for (const char *mark : {"FATAL:  ", "failed: "}) {
        size_t at = m.rfind(mark);
        if (at != std::string::npos) {
            m = m.substr(at + std::strlen(mark));
            break;
        }
    }
    size_t nl = m.find('\n');
    return nl == std::string::npos ? m : m.substr(0, nl);
}

// `text` without the passwords of the repository's name: libpq quotes
// what it could not read of a name ("invalid URI query parameter", ...).
// Of a name it cannot read as written it may quote any part, a password's
// too: the text is then our own, by position.
void hide_secrets(std::string &text, const std::string &name) {
    Reading r = read_name(name, [&](Span secret, Span) {
        std::string_view whole = std::string_view(name).substr(secret.begin, secret.end - secret.begin), raw = whole;
        if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'') raw = raw.substr(1, raw.size() - 2);
        mask(text, whole);
        mask(text, raw);
    });
    for (const std::string &password : r.passwords) mask(text, password);
    if (r.unread.at != std::string::npos)
        text = format("the name is not shown from its character %zu, where it cannot be read as written: %s",
                      r.unread.at + 1, r.unread.what);
}

// The schema that the repository's name sets with libpq's options
// ("-c search_path=team", read as the server reads them), or "public": the
// first of its path that is not "$user", whose schema anyone with CREATE on
// the database may make.
std::string named_schema(const char *options) {
    std::vector<std::string> words(1);
    for (const char *p = options ? options : ""; *p; ++p) {
        if (is_space(*p)) {
            if (!words.back().empty()) words.emplace_back();
        } else {
            if (*p == '\\' && p[1]) ++p;
            words.back() += *p;
        }
    }
    std::string path;
    bool found = false;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string w = words[i];
        if (w == "-c" && i + 1 < words.size())
            w = words[++i];
        else if (w.rfind("-c", 0) == 0)
            w = w.substr(2);
        else if (w.rfind("--", 0) == 0)
            w = w.substr(2);
        else
            continue;
        size_t eq = w.find('=');
        if (eq == std::string::npos) continue;
        std::string key = w.substr(0, eq);
        for (char &c : key) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key != "search_path") continue;
        path = w.substr(eq + 1);
        found = true;
    }
    if (!found) return "public";
    // The path's names: quoted ones as written, others in lower case.
    for (size_t p = 0; p < path.size();) {
        while (p < path.size() && (is_space(path[p]) || path[p] == ',')) ++p;
        std::string one;
        if (p < path.size() && path[p] == '"') {
            for (++p; p < path.size(); ++p) {
                if (path[p] == '"') {
                    if (p + 1 < path.size() && path[p + 1] == '"') {
                        one += '"';
                        ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
                one += path[p];
            }
        } else {
            while (p < path.size() && path[p] != ',' && !is_space(path[p]))
                one += static_cast<char>(std::tolower(static_cast<unsigned char>(path[p++])));
        }
        while (p < path.size() && path[p] != ',') ++p;
        if (!one.empty() && one != "$user") return one;
    }
    return "public";
}

std::string quoted_name(const std::string &name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace ndloci::pg

namespace ndloci {

bool server_repository(std::string_view name) {
    return pg::scheme_length(name) || (name.starts_with("pg:") && name.size() > 3);
}

namespace {

bool typed_name(std::string_view name) {
    bool typed = false;
    pg::for_each_secret(name, [](pg::Span, pg::Span) {}, &typed);
    return typed;
}

}  // namespace

bool mistyped_repository(const std::string &name, std::string &why) {
    if (!typed_name(name)) return false;
    why = format("the repository \"%s\" is typed as a URI but is not one: write postgresql://user@host:port/db",
                 pg::shown_name(name).c_str());
    return true;
}

std::string shown_repository(const std::string &name) {
    return server_repository(name) || typed_name(name) ? pg::shown_name(name) : name;
}

}  // namespace ndloci

extern "C" void ocix_hide_password(char *name) {
    using namespace ndloci::pg;
    if (!name) return;
    Unread unread = for_each_secret(name, [name](Span secret, Span) {
        std::memset(name + secret.begin, 'x', secret.end - secret.begin);
    });
    if (unread.at != npos) std::memset(name + unread.at, 'x', std::strlen(name + unread.at));
}
