// The certificate check inside the TLS handshake (key pinning), with the normal chain and
// host-name checks still on.

#include <gtest/gtest.h>

#include <atomic>

#include "engine/net/Certificate.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LoopbackServer.h"

namespace net = engine::net;

namespace {

// Runs HTTPS requests against a loopback server to show that a caller's certificate check can only
// add to normal verification. The fixture makes two certificates for the same host names but with
// different keys, and serves the first. Pin builds a check for one key, and Run sends a request
// with it and steps the world until it is done. The served counter tells whether a request ever
// reached the server, which separates a refusal during the handshake from one that comes too late.
class CertificateCheckTest : public ::testing::Test {
protected:
    CertificateCheckTest()
        : cert(vortest::MakeCertificate(dir.path(), "server", "DNS:localhost,IP:127.0.0.1")),
          other(vortest::MakeCertificate(dir.path(), "other", "DNS:localhost,IP:127.0.0.1")),
          server(cert) {
        server.KeepAlive();  // so that a pooled connection exists for the check to distrust
        server.http().Get("/", [this](const httplib::Request&, httplib::Response& res) {
            // Atomic because the server runs its handlers on its own threads while the test reads
            // the count.
            ++served;
            res.set_content("secret", "text/plain");
        });
        server.Start();
    }

    /// A check that accepts exactly the certificates whose public key is `pinned`, noting each call.
    net::CertificateCheck Pin(const vortest::TestCertificate& pinned) {
        // The wanted key is worked out once here and captured by value, so the check does not
        // depend on the pinned certificate staying alive.
        auto key = net::CertificatePublicKeyHex(pinned.der);
        EXPECT_TRUE(key.ok());
        return [this, want = key.value()](std::span<const std::uint8_t> der) {
            // The span is only a view, so the bytes are copied for the test to compare after the
            // request.
            seen.assign(der.begin(), der.end());
            auto got = net::CertificatePublicKeyHex(der);
            // A certificate whose key cannot be read counts as a refusal.
            return got.ok() && got.value() == want;
        };
    }

    std::shared_ptr<net::WebRequest> Run(net::CertificateCheck check) {
        net::WebRequestDef def;
        def.url = server.url("/");
        // The server's own certificate serves as the trusted root, so the normal checks pass and
        // the outcome rests on the check given. A null check leaves just the normal ones.
        def.caFile = cert.certFile;
        def.certificateCheck = std::move(check);
        auto request = net::WebRequest::Send(std::move(def));
        EXPECT_TRUE(vortest::StepUntil(world, [&] { return request->isDone(); }));
        return request;
    }

    engine::testing::HeadlessWorld world;
    // Members are built in declaration order, so the directory has to come before the certificates
    // written into it, and cert before the server that uses it.
    engine::testing::TempDir dir;
    vortest::TestCertificate cert;
    vortest::TestCertificate other;
    vortest::LoopbackServer server;
    std::atomic<int> served{0};
    std::vector<std::uint8_t> seen;
};

TEST_F(CertificateCheckTest, PinnedKeyIsAcceptedWithTheServersDerBytes) {
    auto request = Run(Pin(cert));
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    EXPECT_EQ(request->text(), "secret");
    // The check receives the server's whole certificate in DER form, byte for byte, not just its
    // key.
    EXPECT_EQ(seen, cert.der);
    EXPECT_EQ(served.load(), 1);
}

TEST_F(CertificateCheckTest, OtherKeyIsRefusedBeforeAnyRequestIsSent) {
    auto request = Run(Pin(other));
    EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "the certificate check refused the server certificate");
    // Zero shows that the refusal came before the request was sent, so nothing in it was given to
    // an unaccepted server.
    EXPECT_EQ(served.load(), 0);
    EXPECT_TRUE(request->text().empty());
}

TEST_F(CertificateCheckTest, APooledConnectionNeverSkipsTheCheck) {
    // An unchecked request leaves a kept-alive connection to the same server behind.
    auto plain = Run(nullptr);
    ASSERT_EQ(plain->result(), net::RequestResult::Success) << plain->error();
    // Reusing the connection left by the first request would involve no new handshake and so no
    // check. The refusal shows that this request did not simply ride on it.
    auto refused = Run(Pin(other));
    EXPECT_EQ(refused->result(), net::RequestResult::ConnectionError);
    auto accepted = Run(Pin(cert));
    EXPECT_EQ(accepted->result(), net::RequestResult::Success) << accepted->error();
    // Two served requests are the unchecked one and the accepted one; the refused one adds
    // nothing.
    EXPECT_EQ(served.load(), 2);
}

TEST_F(CertificateCheckTest, ACheckThatThrowsRefuses) {
    // An exception from the check is caught and treated as a refusal, with its text kept in the
    // request's error.
    auto request =
        Run([](std::span<const std::uint8_t>) -> bool { throw std::runtime_error("pins unreadable"); });
    EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "the certificate check failed: pins unreadable");
    EXPECT_EQ(served.load(), 0);
}

TEST_F(CertificateCheckTest, NormalVerificationStaysOn) {
    // An accepting check cannot override an untrusted chain...
    net::WebRequestDef untrusted;
    untrusted.url = server.url("/");
    // The host name matches and the check says yes, but the CA file holds the other certificate,
    // so the chain fails.
    untrusted.caFile = other.certFile;
    untrusted.certificateCheck = [](std::span<const std::uint8_t>) { return true; };
    auto request = net::WebRequest::Send(untrusted);
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);

    // ...nor a certificate made for another host name.
    engine::testing::TempDir otherDir;
    auto wrongHost = vortest::MakeCertificate(otherDir.path(), "wrong", "DNS:other.example");
    vortest::LoopbackServer misnamed(wrongHost);
    misnamed.http().Get("/", [this](const httplib::Request&, httplib::Response& res) {
        // Both servers add to the same counter, so the zero at the end covers both requests.
        ++served;
        res.set_content("x", "text/plain");
    });
    misnamed.Start();
    net::WebRequestDef def;
    def.url = misnamed.url("/");
    // Here the certificate is its own trusted root and the chain is good, which leaves the host
    // name as the only thing wrong.
    def.caFile = wrongHost.certFile;
    def.certificateCheck = [](std::span<const std::uint8_t>) { return true; };
    auto named = net::WebRequest::Send(def);
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return named->isDone(); }));
    EXPECT_EQ(named->result(), net::RequestResult::ConnectionError);
    EXPECT_EQ(served.load(), 0);
}

TEST(CertificatePublicKeyTest, ReadsTheKeyBitsAndRefusesOtherBytes) {
    engine::testing::TempDir dir;
    auto cert = vortest::MakeCertificate(dir.path(), "c", "DNS:localhost");
    auto key = net::CertificatePublicKey(cert.der);
    ASSERT_TRUE(key.ok()) << key.error().message;
    // One marker byte, 0x04, and two coordinates of 32 bytes: 1 + 32 + 32 = 65.
    EXPECT_EQ(key->size(), 65u);  // an uncompressed P-256 point
    EXPECT_EQ((*key)[0], 0x04);
    auto hex = net::CertificatePublicKeyHex(cert.der);
    ASSERT_TRUE(hex.ok());
    EXPECT_EQ(hex->substr(0, 2), "04");
    // Two hex digits a byte make 2 * 65 = 130, in upper case. Pins are compared as strings, so the
    // case has to be consistent.
    EXPECT_EQ(hex->size(), 130u);
    EXPECT_EQ(hex->find_first_not_of("0123456789ABCDEF"), std::string::npos);

    // The first 40 bytes are too few for a whole certificate, so parsing must fail instead of
    // returning a partial key.
    std::vector<std::uint8_t> truncated(cert.der.begin(), cert.der.begin() + 40);
    EXPECT_FALSE(net::CertificatePublicKey(truncated).ok());
    std::vector<std::uint8_t> trailing = cert.der;
    // A single extra byte after a complete certificate is refused as well: the input must be
    // exactly one certificate.
    trailing.push_back(0);
    EXPECT_FALSE(net::CertificatePublicKey(trailing).ok());
    EXPECT_FALSE(net::CertificatePublicKey({}).ok());
}

}  // namespace
