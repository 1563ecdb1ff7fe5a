#pragma once
// A stand-in started for each test on free ports, and a client that talks to it the way vor does:
// engine::net::WebRequest pinned to the printed key, frames stepped until the reply is in.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Certificate.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tools/vor-account-standin/StandIn.h"

namespace vortest {

using nlohmann::json;
namespace net = engine::net;

/// The made-up client of the default accounts file (none of it is a real secret).
inline constexpr const char* kClientId = "vor-test-client";
inline constexpr const char* kClientSecret = "not-a-real-secret-4f1c";
inline const std::string kAccountsFile = VOR_TEST_DATA "/accounts.json";

/// A request to a stand-in's control port; gives its status (-1 without a reply).
inline int ControlRequest(int port, const std::string& method, const std::string& path,
                          const json& body = json::object()) {
    httplib::Client client("127.0.0.1", port);
    auto res = method == "POST"    ? client.Post(path, body.dump(), "application/json")
               : method == "PUT"   ? client.Put(path, body.dump(), "application/json")
               : method == "PATCH" ? client.Patch(path, body.dump(), "application/json")
                                   : client.Delete(path);
    return res ? res->status : -1;
}

/// The lines of a stand-in's record file.
inline std::vector<json> ReadRecord(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

struct Reply {
    net::RequestResult result;
    long status;
    std::string text;
    std::string error;
    /// The body as JSON (discarded when it is not JSON).
    json Json() const { return json::parse(text, nullptr, false); }
};

class StandInTest : public ::testing::Test {
protected:
    explicit StandInTest(std::filesystem::path accounts = kAccountsFile)
        : standIn({.accountsFile = std::move(accounts), .recordFile = dir.path() / "record.jsonl"}) {
        standIn.Start();
    }

    /// Sends with the pin and the CA file; `pinned` false keeps only the normal TLS checks.
    Reply Send(net::WebRequestDef def, bool pinned = true) {
        def.url = standIn.base() + def.url;
        def.caFile = standIn.caFile();
        if (pinned)
            def.certificateCheck = [pin = standIn.pin()](std::span<const std::uint8_t> der) {
                auto key = net::CertificatePublicKeyHex(der);
                return key.ok() && key.value() == pin;
            };
        if (def.timeoutSeconds == 0) def.timeoutSeconds = 5;
        auto request = net::WebRequest::Send(std::move(def));
        EXPECT_TRUE(StepUntil(world, [&] { return request->isDone(); }));
        return {request->result(), request->responseCode(), std::string(request->text()), request->error()};
    }

    Reply Form(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
        net::WebForm form;
        for (const auto& [name, value] : fields) form.AddField(name, value);
        net::WebRequestDef def{.url = path, .method = net::Method::Post};
        def.SetForm(form);
        return Send(std::move(def));
    }

    Reply Grant(std::vector<std::pair<std::string, std::string>> fields) {
        fields.insert(fields.begin(), {{"client_id", kClientId}, {"client_secret", kClientSecret}});
        return Form("/main/v2/oauth/token", fields);
    }

    /// An access token of the password grant ("public private"), or of the client grant.
    std::string Token(const std::string& login = "Wanderer", const std::string& password = "lantern-7") {
        const Reply r = Grant({{"grant_type", "password"}, {"username", login}, {"password", password}});
        EXPECT_EQ(r.status, 200) << r.text;
        return r.Json().value("access_token", "");
    }
    std::string PublicToken() {
        const Reply r = Grant({{"grant_type", "client_credentials"}});
        EXPECT_EQ(r.status, 200) << r.text;
        return r.Json().value("access_token", "");
    }

    /// A REST call as the endpoints send it: bearer token, JSON body for every method but GET.
    Reply Rest(net::Method method, const std::string& path, const std::string& token,
               const std::optional<json>& body = std::nullopt,
               const std::string& type = "application/json; charset=UTF-8") {
        net::WebRequestDef def{.url = path, .method = method};
        if (!token.empty()) def.headers.push_back({"Authorization", "bearer " + token});
        if (body) def.SetBody(body->dump(), type);
        return Send(std::move(def));
    }

    /// A request to the control port; gives its status.
    int Control(const std::string& method, const std::string& path, const json& body = json::object()) {
        return ControlRequest(standIn.controlPort(), method, path, body);
    }

    std::vector<json> Record() const { return ReadRecord(dir.path() / "record.jsonl"); }

    engine::testing::HeadlessWorld world;
    engine::testing::TempDir dir;
    vor::standin::AccountStandIn standIn;
};

}  // namespace vortest
