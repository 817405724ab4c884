// The client against servers that are not as they should be: none there, one that never answers, and one whose
// certificate nobody vouched for.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "online/backend_server.h"
#include "online/fake_backend.h"
#include "online/http_backend.h"
#include "support/temp_folder.h"

namespace online {
namespace {

using Kind = BackendError::Kind;
using test::FakeBackend;
using namespace std::chrono_literals;

const std::string kToken(64, 'a');

/// Every call the game makes, each run once.
const std::vector<std::pair<const char*, std::function<void(IBackend&)>>>& EveryCall() {
    // Built on the first use and shared by reference afterwards. The names serve the failure
    // messages. A call added to IBackend has to be added here too, or the tests that loop over
    // this list will not cover it.
    static const std::vector<std::pair<const char*, std::function<void(IBackend&)>>> calls = {
        {"SignIn", [](IBackend& b) { b.SignIn(kToken); }},
        {"PublishLevel", [](IBackend& b) { b.PublishLevel(kToken, {.name = "a", .data = {1}, .image = {}}); }},
        {"DeleteLevel", [](IBackend& b) { b.DeleteLevel(kToken, "L1"); }},
        {"ChangeCounter", [](IBackend& b) { b.ChangeCounter(kToken, "L1", Counter::Likes, 1); }},
        {"ListLevels", [](IBackend& b) { b.ListLevels({}); }},
        {"ReadCloud", [](IBackend& b) { b.ReadCloud(kToken); }},
        {"WriteCloud", [](IBackend& b) { b.WriteCloud(kToken, {{"k", "v"}}, false); }},
        {"RemoteValues", [](IBackend& b) { b.RemoteValues(); }},
        {"CheckHealth", [](IBackend& b) { b.CheckHealth(); }},
    };
    return calls;
}

// Checks the kind and not the text, so a timeout, a refused connection and a failed TLS handshake
// all pass if they surface as Unavailable. Other exception types are not caught and fail the test.
void ExpectUnavailable(const std::function<void()>& call, const char* name) {
    try {
        call();
        ADD_FAILURE() << name << " succeeded";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.GetKind(), Kind::Unavailable) << name << ": " << e.what();
    }
}

/// A loopback port that takes connections and then says nothing, ever; or, trickling, sends a header line that
/// never ends, one byte at a time, each soon enough to keep a reader waiting.
class SilentServer {
public:
    explicit SilentServer(bool trickle = false) {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port was left at zero, so bind picks a free one and getsockname, which must come
        // after it, writes the real number back into address.
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_socket, 64) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
        // Started last, once the socket listens and _port is set. The thread keeps a pointer to
        // this object, which therefore must not move before the destructor has joined it.
        _thread = std::thread([this, trickle] {
            while (!_stop) {
                pollfd ready{.fd = _socket, .events = POLLIN, .revents = 0};
                // The 20 ms wait paces the trickle, about one byte per round, and bounds how long
                // the thread takes to notice _stop.
                if (poll(&ready, 1, 20) == 1) {
                    // The accepted socket is kept open, because closing it would give the client
                    // an end of stream instead of silence.
                    _held.push_back(accept(_socket, nullptr, nullptr));
                    if (trickle) {
                        send(_held.back(), "HTTP/1.1 200 OK\r\nX-Slow: ", 26, MSG_NOSIGNAL);
                    }
                }
                for (int held : _held) {
                    if (trickle) {
                        // MSG_NOSIGNAL matters once a client has given up: its socket stays in
                        // _held, and writing to it could otherwise raise SIGPIPE and end the test
                        // program.
                        send(held, "z", 1, MSG_NOSIGNAL);
                    }
                }
            }
        });
    }
    ~SilentServer() {
        // The order counts: the flag lets the loop end, the join waits for it, and only then may
        // the sockets the thread was using be closed.
        _stop = true;
        _thread.join();
        for (int held : _held) {
            close(held);
        }
        close(_socket);
    }
    [[nodiscard]] int Port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
    // Written by the destructor while the thread reads it, hence atomic. _held needs no lock,
    // since the destructor touches it only after the join.
    std::atomic<bool> _stop = false;
    std::vector<int> _held;
    std::thread _thread;
};

TEST(HttpFailureTest, AServerThatTricklesItsAnswerIsCutOffAtTheCallsTimeLimit) {
    SilentServer trickling(/*trickle=*/true);
    // Bytes arrive about every 20 ms, so the 300 ms read timeout starts over each time and does
    // not expire. What must end a call is callTimeout at 800 ms, or healthTimeout at 400 ms for
    // the health check.
    const HttpOptions options{.connectTimeout = 300ms,
                              .readTimeout = 300ms,
                              .writeTimeout = 300ms,
                              .callTimeout = 800ms,
                              .healthTimeout = 400ms,
                              .caFile = ""};
    HttpBackend client("http://127.0.0.1:" + std::to_string(trickling.Port()), options);
    for (const auto& [name, call] : EveryCall()) {
        const auto start = std::chrono::steady_clock::now();
        ExpectUnavailable([&] { call(client); }, name);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << name;
    }
}

TEST(HttpFailureTest, AServerThatNeverAnswersFailsEveryCallWithinItsTimeLimit) {
    SilentServer silent;
    // callTimeout keeps its default here, as nothing arrives and the 300 ms read timeout can run
    // out.
    const HttpOptions options{
        .connectTimeout = 300ms, .readTimeout = 300ms, .writeTimeout = 300ms, .healthTimeout = 200ms, .caFile = ""};
    // Over https the silence falls into the TLS handshake, so the limits must hold before a
    // request has even been sent.
    for (const char* scheme : {"http://", "https://"}) {
        HttpBackend client(scheme + std::string("127.0.0.1:") + std::to_string(silent.Port()), options);
        for (const auto& [name, call] : EveryCall()) {
            const auto start = std::chrono::steady_clock::now();
            ExpectUnavailable([&] { call(client); }, name);
            // Far above the limits, so that a slow machine passes; a call that waited for the server would not.
            EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << scheme << " " << name;
        }
    }
}

TEST(HttpFailureTest, NoServerAtTheAddressIsUnavailable) {
    int port = 0;
    {
        // A port that was free a moment ago and that nobody listens on now.
        FakeBackend fake;
        ServerOptions options;
        options.port = 0;
        options.accessLog = false;
        // Constructing the server is enough to obtain a port, without Start(). The temporary is
        // destroyed at the end of this statement and just the number remains.
        port = BackendServer(fake, options).Port();
    }
    HttpBackend client("http://127.0.0.1:" + std::to_string(port));
    for (const auto& [name, call] : EveryCall()) {
        ExpectUnavailable([&] { call(client); }, name);
    }
}

/// A self-signed certificate for 127.0.0.1 and localhost, made now, with its key, as PEM files.
struct TestCertificate {
    std::string certificateFile;
    std::string keyFile;

    explicit TestCertificate(const std::filesystem::path& folder)
        : certificateFile((folder / "server.pem").string()), keyFile((folder / "server.key").string()) {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from a minute ago until an hour from now, so a small difference between clocks
        // does not make it "not yet valid".
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        // Issuer equal to subject makes it self-signed, which is why the same file can later serve
        // as the client's caFile.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* names =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        X509_add_ext(certificate, names, -1);
        // X509_add_ext stores a copy, so this one still belongs to the constructor.
        X509_EXTENSION_free(names);
        // Signing comes after all fields and the extension are set, as the signature covers them
        // and a later change would invalidate it.
        X509_sign(certificate, key, EVP_sha256());

        FILE* out = std::fopen(certificateFile.c_str(), "w");
        PEM_write_X509(out, certificate);
        std::fclose(out);
        out = std::fopen(keyFile.c_str(), "w");
        // No cipher and no passphrase: the key is written unencrypted, so the server can load it
        // without asking.
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TEST(HttpFailureTest, TlsIsAcceptedWithItsCertificateAuthorityAndRefusedWithout) {
    lv::test::TempFolder folder("tls");
    const TestCertificate certificate(folder.Path());
    FakeBackend fake;
    ServerOptions options;
    options.port = 0;
    options.accessLog = false;
    options.certificateFile = certificate.certificateFile;
    options.keyFile = certificate.keyFile;
    BackendServer server(fake, options);
    server.Start();
    ASSERT_TRUE(server.Url().starts_with("https://127.0.0.1:"));

    HttpOptions trusting;
    trusting.caFile = certificate.certificateFile;
    HttpBackend trusted(server.Url(), trusting);
    EXPECT_NO_THROW(trusted.CheckHealth());
    EXPECT_FALSE(trusted.SignIn(kToken).empty());

    // Default options name no caFile, so nothing vouches for the self-signed certificate and each
    // call must fail.
    HttpBackend doubting(server.Url());
    for (const auto& [name, call] : EveryCall()) {
        ExpectUnavailable([&] { call(doubting); }, name);
    }
    // The trusted client has signed in by now, so a sign-in does not count as a write. Zero shows
    // that no publish, like or cloud write of the doubting client got through.
    EXPECT_EQ(fake.writes, 0);

    // Plain HTTP to the TLS port gets no answer that passes for one.
    HttpBackend plain("http" + server.Url().substr(5));
    // plain uses the server's URL with the five letters of "https" replaced by "http"; host and
    // port stay the same.
    ExpectUnavailable([&] { plain.CheckHealth(); }, "CheckHealth over plain HTTP");
}

TEST(HttpFailureTest, ASecondServerIsRefusedABusyPort) {
    FakeBackend fake;
    ServerOptions options;
    options.port = 0;
    options.accessLog = false;
    // The first server holds its port from construction on, without Start(), and the second must
    // likewise fail in its constructor.
    BackendServer first(fake, options);
    options.port = first.Port();
    EXPECT_THROW(BackendServer(fake, options), std::runtime_error);
}

TEST(HttpFailureTest, AServerWithoutItsKeyDoesNotStart) {
    lv::test::TempFolder folder("tls");
    const TestCertificate certificate(folder.Path());
    FakeBackend fake;
    ServerOptions options;
    options.port = 0;
    options.certificateFile = certificate.certificateFile;
    options.keyFile = (folder.Path() / "missing.key").string();
    EXPECT_THROW(BackendServer(fake, options), std::runtime_error);
    // A certificate with no key named at all must be refused too, not quietly served as plain
    // HTTP.
    options.keyFile.clear();
    EXPECT_THROW(BackendServer(fake, options), std::runtime_error);
}

}  // namespace
}  // namespace online
