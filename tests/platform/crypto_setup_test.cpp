// libpq's crypto library when its set-up fails for another reason than
// memory (a broken OPENSSL_CONF): a logon that needs no crypto goes on, and
// one that fails says what the set-up said, end to end through extproc.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "pg_server.h"
#include "run_program.h"
#include "temp_tree.h"

namespace {

// A configuration the crypto library reads without complaint but cannot
// use: the provider it names does not exist, so no random generator is
// there, and its diagnostics fail the set-up.
const char kBrokenConf[] =
    "config_diagnostics = 1\nopenssl_conf = init\n[init]\nproviders = providers\n"
    "[providers]\nnosuch = nosuch_provider\n[nosuch_provider]\nactivate = 1\n";

// What the set-up says, as the crypto library words it.
std::string crypto_said(const std::string &conf) {
    return "; the crypto library's set-up failed at its random generator: "
           "error:0308010C:digital envelope routines::unsupported (for want of memory, or by its configuration); "
           "OPENSSL_CONF names " + conf;
}

// A server on 127.0.0.1 that takes one logon, asks for the password in
// clear (no crypto on either side), keeps it, and refuses it quoting it, as
// a careless pooler might.
class ClearPasswordServer {
public:
    ClearPasswordServer() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClearPasswordServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    // The password the client sent, asked once the program has ended: a
    // logon that never came would leave accept() waiting for ever.
    std::string password() {
        shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        return password_;
    }

private:
    static bool read_all(int c, void *to, size_t n) {
        for (size_t at = 0; at < n;) {
            ssize_t got = read(c, static_cast<char *>(to) + at, n - at);
            if (got <= 0) return false;
            at += static_cast<size_t>(got);
        }
        return true;
    }
    static std::string be32(uint32_t v) {
        v = htonl(v);
        return std::string(reinterpret_cast<const char *>(&v), 4);
    }
    void serve() {
        int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        uint32_t len = 0;
        std::string body;
        if (read_all(c, &len, 4)) {
            body.resize(ntohl(len) - 4);
            read_all(c, body.data(), body.size());  // the startup message
            std::string ask = "R" + be32(8) + be32(3);  // AuthenticationCleartextPassword
            char type = 0;
            if (write(c, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size()) && read_all(c, &type, 1) &&
                type == 'p' && read_all(c, &len, 4)) {
                std::string p(ntohl(len) - 4, '\0');
                if (read_all(c, p.data(), p.size())) password_ = p.c_str();
            }
            std::string fields = std::string("SFATAL") + '\0' + "VFATAL" + '\0' + "C28P01" + '\0' +
                                 "Mpassword authentication failed for user \"tester\" with \"" + password_ + "\"" +
                                 '\0' + '\0';
            std::string refused = "E" + be32(static_cast<uint32_t>(4 + fields.size())) + fields;
            if (write(c, refused.data(), refused.size()) < 0) password_ += " (the refusal was not sent)";
        }
        close(c);
    }

    int fd_ = -1, port_ = 0;
    std::thread thread_;
    std::string password_;
};

class CryptoSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        conf_ = tree_.path("broken.cnf");
        std::ofstream(conf_) << kBrokenConf;
    }
    ProgramRun load(const std::string &repository) {
        return run_program(std::string(NDL_BIN_DIR) + "/extproc",
                           {"--repository", repository, "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                           Stdout::Captured, {"OPENSSL_CONF=" + conf_});
    }
    TempTree tree_;
    std::string conf_;
};

// A password in clear needs no crypto: the logon reaches the server, and
// its refusal comes with what the set-up said, never as want of memory. The
// password it quotes is hidden as libpq read it, percent-decoded.
TEST_F(CryptoSetUp, ALogonThatNeedsNoCryptoGoesOnAndSaysWhatFailed) {
    ClearPasswordServer server;
    ASSERT_NE(server.port(), 0);
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    ProgramRun r = load("postgresql://tester:se%2Dcret@" + at + "/db?sslmode=disable&gssencmode=disable");
    EXPECT_EQ(server.password(), "se-cret");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "extproc: logon failed: cannot log on to the repository \"postgresql://tester@" + at +
                         "/db?sslmode=disable&gssencmode=disable\": password authentication failed for user "
                         "\"tester\" with \"***\"" + crypto_said(conf_) + "\n");
}

// SCRAM's nonce needs the random generator: the logon fails in libpq's
// words, and says why.
TEST_F(CryptoSetUp, ALogonThatNeedsCryptoSaysWhatFailed) {
    if (!pg_server_available()) GTEST_SKIP() << "no test server (PGHOST, PGPORT)";
    ProgramRun r = load(pg_server_detail::uri_for("postgres"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("could not generate nonce" + crypto_said(conf_) + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("out of memory"), std::string::npos) << r.err;
}

}  // namespace
