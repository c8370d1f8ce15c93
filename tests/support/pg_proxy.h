// A TCP proxy on 127.0.0.1 in front of a test server, for what a network
// or a failover does to a load's COMMIT. Connections pass to the port
// `target` names until a COMMIT goes out on one: the server's answer is
// thrown away and that connection closed, as a network lost at that moment
// would. Every connection after that is handled as `later` says: passed (to
// `target`, which the test may have switched meanwhile), taken and never
// answered, or closed at once.
#ifndef NDL_TESTS_PG_PROXY_H
#define NDL_TESTS_PG_PROXY_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// 127.0.0.1:PORT.
inline sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// A socket listening on 127.0.0.1 at a port of the system's choosing, which
// PORT is set to (0 where it cannot listen).
inline int listen_loopback(int backlog, int &port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(0);
    socklen_t n = sizeof a;
    port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(fd, backlog) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    return fd;
}

// A connection to 127.0.0.1:PORT, or -1.
inline int connect_loopback(int port) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(port);
    if (s >= 0 && connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) return s;
    if (s >= 0) close(s);
    return -1;
}

class CommitCutProxy {
public:
    enum class Later { Pass, Silent, Close };

    // AT_COMMIT runs in the proxy's thread before the COMMIT passes on;
    // REWRITE, on what each read from a server brought, before it does.
    CommitCutProxy(int target_port, Later later, std::function<void()> at_commit = {},
                   std::function<void(char *, size_t)> rewrite = {})
        : target(target_port), later(later), at_commit_(std::move(at_commit)), rewrite_(std::move(rewrite)) {
        listener_ = listen_loopback(16, port);
        if (port == 0) return;
        worker_ = std::thread([this] { serve(); });
    }
    ~CommitCutProxy() {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
        for (Pair &p : pairs_) close_pair(p);
        for (int fd : held_) close(fd);
        close(listener_);
    }
    // The time since the COMMIT's connection was closed.
    std::chrono::milliseconds since_cut() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - cut_at_.load());
    }

    int port = 0;
    std::atomic<int> target;
    std::atomic<Later> later;
    std::atomic<bool> cut{false};

private:
    struct Pair {
        int client, server;
        bool cutting = false;
    };
    static void close_pair(Pair &p) {
        for (int *fd : {&p.client, &p.server})
            if (*fd >= 0) close(*fd), *fd = -1;
    }
    void take(int c) {
        Later how = cut ? later.load() : Later::Pass;
        if (how == Later::Silent) {
            held_.push_back(c);
            return;
        }
        int s = how == Later::Pass ? connect_loopback(target) : -1;
        if (s >= 0) {
            pairs_.push_back({c, s});
            return;
        }
        close(c);
    }
    void serve() {
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (Pair &p : pairs_) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            size_t polled = pairs_.size();
            for (size_t i = 0; i < polled; ++i) {
                if (pairs_[i].client >= 0 && fds[1 + 2 * i].revents) pass(pairs_[i], false);
                if (pairs_[i].client >= 0 && fds[2 + 2 * i].revents) pass(pairs_[i], true);
            }
            pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair &p) { return p.client < 0; }),
                         pairs_.end());
            if (fds[0].revents & POLLIN) {
                int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) take(c);
            }
        }
    }
    void pass(Pair &p, bool from_server) {
        char buf[1 << 16];
        ssize_t n = read(from_server ? p.server : p.client, buf, sizeof buf);
        // The COMMIT's answer, or the end of either side, ends the pair.
        if (n <= 0 || (from_server && p.cutting)) {
            if (p.cutting) {
                cut_at_ = std::chrono::steady_clock::now();
                cut = true;
            }
            close_pair(p);
            return;
        }
        static const char kCommit[] = {'Q', 0, 0, 0, 11, 'C', 'O', 'M', 'M', 'I', 'T', 0};
        if (!from_server && std::search(buf, buf + n, kCommit, kCommit + sizeof kCommit) != buf + n) {
            if (at_commit_) at_commit_();
            p.cutting = true;
        }
        if (from_server && rewrite_) rewrite_(buf, static_cast<size_t>(n));
        int to = from_server ? p.client : p.server;
        for (ssize_t off = 0; off < n;) {
            ssize_t w = write(to, buf + off, static_cast<size_t>(n - off));
            if (w <= 0) break;
            off += w;
        }
    }

    std::function<void()> at_commit_;
    std::function<void(char *, size_t)> rewrite_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<std::chrono::steady_clock::time_point> cut_at_{};
    std::vector<Pair> pairs_;
    std::vector<int> held_;
    std::thread worker_;
};

// A TCP proxy on 127.0.0.1 to the test server. The first connection it
// takes that logs on (a probe that only connects is not one) goes silent
// once the server has said, for the Nth time, that it
// waits inside a transaction (ReadyForQuery 'T'): nothing more passes either
// way, and both sockets stay open, as on a network gone quiet. AT says
// where, from there, it goes silent: at once (Ready); inside the client's
// next pipeline, after its statements and before its Sync, so that the
// server waits in the middle of it (Pipeline); or after the client's next
// COPY data message, so that the server waits inside the COPY (CopyData).
// Never: it does not go silent. Every connection taken once it went silent
// passes (the network is back), to the port LATER when set (another server
// now at that address), or, REFUSE_LATER, is closed at once.
// THROTTLE: the first connection's client sends at most that many bytes
// each 20 ms, once logged on. SHOWN_PID,
// when set, is the server process's id the first connection is shown, as a
// pooler shows its own: in BackendKeyData, and, SHOWN_IN_ROWS, in the first
// row whose field is the true id.
class SilentProxy {
public:
    enum class At { Ready, Pipeline, CopyData, Never };
    SilentProxy(int server_port, int silent_after, At at = At::Ready, bool refuse_later = false, size_t throttle = 0)
        : server_port_(server_port), silent_after_(silent_after), at_(at), refuse_later_(refuse_later),
          throttle_(throttle) {
        listener_ = listen_loopback(8, port);
        if (port == 0) return;
        worker_ = std::thread([this] { serve(); });
    }
    ~SilentProxy() {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
        for (Pair &p : pairs_)
            for (int fd : {p.client, p.server})
                if (fd >= 0) close(fd);
        close(listener_);
    }
    int port = 0;
    std::atomic<int> later{0};
    std::atomic<bool> silent{false};
    std::atomic<int> shown_pid{0};
    std::atomic<bool> shown_in_rows{false};

private:
    struct Pair {
        int client = -1, server = -1;
        bool watched = false;
        std::string true_pid;  // the server process's own id, once shown another
        bool row_shown = false;
        bool silent = false, done = false;
        int readies = 0;
        bool armed = false, executed = false;  // armed: the client's messages read one by one
        std::string from_client;               // a message of the client's not yet whole
    };
    void serve() {
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            size_t polled = pairs_.size();
            for (Pair &p : pairs_) {
                short events = p.silent || p.done ? 0 : POLLIN;
                fds.push_back({p.client, events, 0});
                fds.push_back({p.server, events, 0});
            }
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (size_t i = 0; i < polled; ++i) {
                Pair &p = pairs_[i];
                if (!p.done && !p.silent && fds[1 + 2 * i].revents) pass(p, p.client, p.server, false);
                if (!p.done && !p.silent && fds[2 + 2 * i].revents) pass(p, p.server, p.client, true);
            }
            if (fds[0].revents & POLLIN) {
                int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                int s = c >= 0 && !(silent && refuse_later_) ? connect_loopback(silent && later ? later.load() : server_port_) : -1;
                if (c >= 0 && s >= 0) {
                    Pair pair;
                    pair.client = c, pair.server = s;
                    pairs_.push_back(std::move(pair));
                } else {
                    if (c >= 0) close(c);
                    if (s >= 0) close(s);
                }
            }
        }
    }
    static bool write_all(int to, const char *buf, size_t n) {
        for (size_t off = 0; off < n;) {
            ssize_t w = write(to, buf + off, n - off);
            if (w <= 0) return false;
            off += static_cast<size_t>(w);
        }
        return true;
    }
    // Passes the client's whole messages up to where it goes silent: the
    // Sync that follows an Execute, or the end of a COPY data message.
    void pass_to_silence(Pair &p, const char *buf, size_t n) {
        p.from_client.append(buf, n);
        size_t at = 0;
        while (p.from_client.size() - at >= 5) {
            uint32_t len = 0;
            std::memcpy(&len, p.from_client.data() + at + 1, 4);
            size_t whole = 1 + ntohl(len);
            if (p.from_client.size() - at < whole) break;
            char type = p.from_client[at];
            if (type == 'S' && p.executed && at_ == At::Pipeline) {
                p.silent = true;
                silent = true;
                return;
            }
            p.executed = p.executed || type == 'E';
            if (!write_all(p.server, p.from_client.data() + at, whole)) p.done = true;
            at += whole;
            if (type == 'd' && at_ == At::CopyData) {
                p.silent = true;
                silent = true;
                return;
            }
        }
        p.from_client.erase(0, at);
    }
    // What the server sent, with SHOWN_PID in place of its process's id:
    // in BackendKeyData, and, SHOWN_IN_ROWS, in the first row's field that
    // holds it as text, when both ids are as long.
    std::string shown(Pair &p, const char *buf, size_t n) {
        std::string in(buf, n), to = std::to_string(shown_pid.load());
        size_t k = in.find(std::string("K\0\0\0\x0c", 5)), at = 0;
        if (k != std::string::npos && k + 9 <= n) {
            uint32_t id = 0, shown = htonl(static_cast<uint32_t>(shown_pid.load()));
            std::memcpy(&id, in.data() + k + 5, 4);
            p.true_pid = std::to_string(ntohl(id));
            std::memcpy(&in[k + 5], &shown, 4);
        } else if (shown_in_rows && !p.row_shown && !p.true_pid.empty() && to.size() == p.true_pid.size() &&
                   (at = in.find(std::string("\0\0\0", 3) + static_cast<char>(to.size()) + p.true_pid)) !=
                       std::string::npos) {
            in.replace(at + 4, to.size(), to);
            p.row_shown = true;
        }
        return in;
    }
    void pass(Pair &p, int from, int to, bool from_server) {
        char buf[1 << 16];
        bool slow = throttle_ && p.watched && !from_server;
        ssize_t n = read(from, buf, slow ? std::min(throttle_, sizeof buf) : sizeof buf);
        if (n <= 0) {
            shutdown(to, SHUT_WR);
            p.done = true;
            return;
        }
        if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!from_server && p.armed) return pass_to_silence(p, buf, static_cast<size_t>(n));
        // Logged on: the server is ready for its first query.
        if (from_server && !watching_ && n >= 6 && std::memcmp(buf + n - 6, "Z\0\0\0\5", 5) == 0)
            p.watched = watching_ = true;
        std::string out = from_server && p.watched && shown_pid ? shown(p, buf, static_cast<size_t>(n))
                                                                 : std::string(buf, static_cast<size_t>(n));
        if (!write_all(to, out.data(), out.size())) {
            p.done = true;
            return;
        }
        static const char kReadyInTransaction[] = {'Z', 0, 0, 0, 5, 'T'};
        if (from_server && p.watched && at_ != At::Never && n >= 6 &&
            std::memcmp(buf + n - 6, kReadyInTransaction, 6) == 0 && ++p.readies == silent_after_) {
            p.armed = at_ != At::Ready;
            p.silent = at_ == At::Ready;
            silent = p.silent;
        }
    }
    int server_port_, silent_after_, listener_ = -1;
    At at_;
    bool refuse_later_;
    bool watching_ = false;
    size_t throttle_;
    std::atomic<bool> stop_{false};
    std::vector<Pair> pairs_;
    std::thread worker_;
};

#endif
