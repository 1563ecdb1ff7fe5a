#pragma once
// Test stand-in servers on 127.0.0.1 (cpp-httplib, plain or TLS with a certificate made at test
// time) and a helper that steps frames until a request ends. Also used by the bundle tests.

// Debian's cpp-httplib is a compiled library built with TLS; its header must see the same switch
// (pkg-config's flags give it too).
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "tools/certificate-maker/CertificateMaker.h"

namespace vortest {

using TestCertificate = vor::tools::MadeCertificate;

/// Makes a P-256 key and a certificate for `altNames` ("DNS:localhost,IP:127.0.0.1") in `dir`.
inline TestCertificate MakeCertificate(const std::filesystem::path& dir, const std::string& stem,
                                       const std::string& altNames) {
    return vor::tools::MakeSelfSignedCertificate(dir, stem, altNames);
}

/// A server on 127.0.0.1 and a free port, running on its own thread until destroyed.
/// Handlers that must hang (time-outs, aborts, "never answers") call WaitForRelease.
class LoopbackServer {
public:
    /// Plain HTTP.
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) { OneRequestAConnection(); }
    /// HTTPS with the given certificate.
    explicit LoopbackServer(const TestCertificate& cert)
        : server_(std::make_unique<httplib::SSLServer>(cert.certFile.c_str(), cert.keyFile.c_str())),
          tls_(true) {
        OneRequestAConnection();
    }
    ~LoopbackServer() {
        Release();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    httplib::Server& http() { return *server_; }

    /// Lets clients keep connections open between requests (before Start). The server waits up
    /// to a second for an idle one when it stops.
    void KeepAlive() {
        server_->set_keep_alive_max_count(5);
        server_->set_keep_alive_timeout(1);
    }

    /// Binds and starts serving; call after the handlers are set.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("could not bind a loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // The socket already listens; wait for the loop, so that stop() always has one to end.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int port() const { return port_; }
    std::string base() const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    std::string url(const std::string& path) const { return base() + path; }

    /// Blocks a handler until the test ends (or 5 s pass, so a broken test cannot hang).
    void WaitForRelease() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    // A kept-alive connection would hold the server's stop for its whole idle time-out.
    void OneRequestAConnection() { server_->set_keep_alive_max_count(1); }

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

/// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
inline int UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        throw std::runtime_error("could not find a free port");
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// Takes one plain HTTP request and keeps its bytes exactly as they came (header lines that
/// parsing servers drop, such as empty values), then answers 200 with an empty body.
class RawCaptureServer {
public:
    RawCaptureServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(addr);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            throw std::runtime_error("could not listen on a loopback port");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawCaptureServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// The request's bytes once it has been answered.
    std::string request() {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    void Serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string data;
        char buffer[4096];
        // Headers, then as many body bytes as Content-Length says.
        std::size_t want = std::string::npos;
        while (want == std::string::npos || data.size() < want) {
            const auto n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            const auto end = data.find("\r\n\r\n");
            if (want == std::string::npos && end != std::string::npos) {
                std::size_t body = 0;
                if (auto at = data.find("Content-Length: "); at != std::string::npos && at < end)
                    body = std::stoul(data.substr(at + 16));
                want = end + 4 + body;
            }
        }
        {
            std::lock_guard lock(mutex_);
            request_ = data;
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string request_;
};

/// Steps frames until `done` holds or 10 s of real time pass; gives whether it held.
inline bool StepUntil(engine::testing::HeadlessWorld& world, const std::function<bool()>& done) {
    return world.StepUntil(done);
}

}  // namespace vortest
