#include "tools/vor-account-standin/StandIn.h"

#include <openssl/pem.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/net/Certificate.h"
#include "tools/certificate-maker/CertificateMaker.h"
#include "tools/vor-account-standin/Avatars.h"
#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

namespace {

// mkdtemp overwrites the X's in place, which is why the pattern is a mutable string and is itself
// the result.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vor-account-standin-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// The two PEM readers used here differ only in the type they return, so T follows from the
// function passed. The caller owns the returned object; the file is closed on the throwing path
// too.
template <typename T>
T* ReadPem(const std::filesystem::path& file, T* (*read)(FILE*, T**, pem_password_cb*, void*)) {
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    T* value = f ? read(f.get(), nullptr, nullptr, nullptr) : nullptr;
    if (value == nullptr) throw std::runtime_error("cannot read " + file.string());
    return value;
}

/// Serves the mismatching certificate instead while the control port asks for it.
int ChooseCertificate(SSL* ssl, void* arg) {
    // Runs in each handshake, so a changed flag takes effect from the next connection. Returning 1
    // at once keeps the certificate set on the context.
    auto* service = static_cast<Service*>(arg);
    if (!service->mismatch) return 1;
    // The certificate goes first because OpenSSL checks a new key against the certificate already
    // set. A result of 0 ends the handshake.
    return SSL_use_certificate(ssl, service->otherCert) == 1 &&
           SSL_use_PrivateKey(ssl, service->otherKey) == 1;
}

// Gives the port really bound: asked for 0, the one the system picked; asked for 8443, either 8443
// or an exception.
template <typename S>
int Bind(S& server, int port, const char* what) {
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(std::string("cannot listen on 127.0.0.1 for the ") + what);
    return bound;
}

// Waits until the server runs, because httplib's stop acts on a running server and an early Stop
// could otherwise hang in its join. The thread holds a reference, so the server may be destroyed
// only after the join.
template <typename S>
std::thread Serve(S& server) {
    std::thread t([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return t;
}

}  // namespace

AccountStandIn::AccountStandIn(StandInOptions options)
    : service_(std::make_unique<Service>(std::move(options))) {}

// A thread still joinable when destroyed would end the process.
AccountStandIn::~AccountStandIn() {
    Stop();
}

void AccountStandIn::Start() {
    Service& s = *service_;
    // The server pointer doubles as the running flag. This check stands outside the try block, so
    // a second Start leaves the running listeners alone.
    if (s.server) throw std::runtime_error("the stand-in is running already");
    // A reply written to a connection a fault has closed must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    s.folder = MakeFolder();
    try {
        const auto served =
            vor::tools::MakeSelfSignedCertificate(s.folder, "standin", "DNS:localhost,IP:127.0.0.1");
        const auto other =
            vor::tools::MakeSelfSignedCertificate(s.folder, "other", "DNS:localhost,IP:127.0.0.1");
        auto pin = engine::net::CertificatePublicKeyHex(served.der);
        if (!pin.ok()) throw std::runtime_error("cannot read the made key: " + pin.error().message);
        s.pin = pin.value();
        s.cert = ReadPem<X509>(served.certFile, PEM_read_X509);
        s.key = ReadPem<EVP_PKEY>(served.keyFile, PEM_read_PrivateKey);
        s.otherCert = ReadPem<X509>(other.certFile, PEM_read_X509);
        s.otherKey = ReadPem<EVP_PKEY>(other.keyFile, PEM_read_PrivateKey);
        s.caFile = s.folder / "ca.pem";
        std::ofstream ca(s.caFile, std::ios::binary);
        // PEM blocks can simply follow one another. With both certificates trusted and made for
        // the same names, a client sees the mismatching one differ by its key, and so by the pin.
        for (const auto& file : {served.certFile, other.certFile}) {
            std::ifstream in(file, std::ios::binary);
            ca << in.rdbuf();
        }
        // Flushing here brings out write errors and puts the content on disk while the stream is
        // still open.
        if (!ca.flush()) throw std::runtime_error("cannot write " + s.caFile.string());

        s.avatars[0] = DrawAvatar(0, s.folder);
        for (const Account& a : s.accounts)
            if (a.servedAvatar) s.avatars[a.userId] = DrawAvatar(a.userId, s.folder);

        // httplib calls this while constructing the server; a false result shows up as is_valid()
        // being false.
        s.server = std::make_unique<httplib::SSLServer>([&s](SSL_CTX& ctx) {
            SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
            SSL_CTX_set_cert_cb(&ctx, ChooseCertificate, &s);
            return SSL_CTX_use_certificate(&ctx, s.cert) == 1 && SSL_CTX_use_PrivateKey(&ctx, s.key) == 1;
        });
        if (!s.server->is_valid()) throw std::runtime_error("cannot set up TLS");
        // One request a connection: a stop never waits for an idle kept-alive one.
        s.server->set_keep_alive_max_count(1);
        // 1 << 20 is 1,048,576 bytes; the control port below takes 65,536.
        s.server->set_payload_max_length(1 << 20);
        auto dispatch = [&s](const httplib::Request& req, httplib::Response& res) { s.Dispatch(req, res); };
        // Every path goes to Dispatch, since the routes live in the service's own table and not in
        // httplib's.
        s.server->Get(".*", dispatch);
        s.server->Post(".*", dispatch);
        s.server->Put(".*", dispatch);
        s.server->Patch(".*", dispatch);
        s.server->Delete(".*", dispatch);
        s.control = std::make_unique<httplib::Server>();
        s.control->set_keep_alive_max_count(1);
        s.control->set_payload_max_length(1 << 16);
        AddControlRoutes(*s.control, s);

        // Both ports are bound before either is served, so a taken control port fails Start with
        // no thread running.
        s.port = Bind(*s.server, s.options.port, "service");
        s.controlPort = Bind(*s.control, s.options.controlPort, "control port");
        s.serverThread = Serve(*s.server);
        s.controlThread = Serve(*s.control);
    } catch (...) {
        Stop();
        throw;
    }
}

void AccountStandIn::Stop() {
    Service& s = *service_;
    {
        // Set under the mutex so that a waiter between its test and its sleep cannot miss the
        // wake-up.
        std::lock_guard lock(s.stopMutex);
        s.stopping = true;
    }
    // Must come before the joins: a listener's thread finishes only after its running handlers
    // return, and a hanging reply returns only once woken.
    s.stopped.notify_all();
    for (auto [server, thread] :
         {std::pair<httplib::Server*, std::thread*>{s.server.get(), &s.serverThread},
          std::pair<httplib::Server*, std::thread*>{s.control.get(), &s.controlThread}}) {
        if (server != nullptr) server->stop();
        if (thread->joinable()) thread->join();
    }
    s.server.reset();
    s.control.reset();
    if (!s.folder.empty()) {
        // The error code form does not throw, which matters in the destructor and in Start's catch
        // block.
        std::error_code ignored;
        std::filesystem::remove_all(s.folder, ignored);
        s.folder.clear();
    }
    // Cleared only after both joins, when no handler is left to miss it; left set, it would cut
    // short the waits of a next Start.
    std::lock_guard lock(s.stopMutex);
    s.stopping = false;
}

int AccountStandIn::port() const {
    return service_->port;
}
int AccountStandIn::controlPort() const {
    return service_->controlPort;
}
std::string AccountStandIn::base() const {
    return service_->Base();
}
const std::string& AccountStandIn::pin() const {
    return service_->pin;
}
const std::filesystem::path& AccountStandIn::caFile() const {
    return service_->caFile;
}

}  // namespace vor::standin
