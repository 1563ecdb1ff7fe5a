#pragma once
// The account tests' world: frames stepped by hand on a manual clock, the services root with the
// token gate made from network parameters pinned to a local account-service stand-in, a sign-in
// handler the test drives, and the stand-in's record of what reached it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/WebForm.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/StringCipher.h"
#include "services/foundation/Utils/UniqueId.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace account_test {

using nlohmann::json;
using namespace VelmoraNet::Network;
using namespace VelmoraNet::Network::RestApi;
namespace Foundation = VelmoraNet::Foundation;
using Foundation::KeyValueStore;

/// The made-up client (the stand-in fixture's) and passwords of its accounts file (none is a real secret).
using vortest::kClientId;
using vortest::kClientSecret;
inline constexpr const char* kDeviceSuffix = "TestSuffx!#$%&()*+,-./:;<=가나다라마";
inline const std::string kStandInAccounts = VOR_SOURCE_DIR "/tests/tools/vor-account-standin/accounts.json";

struct Login {
    std::string name, password;
};
inline const Login kWanderer{"Wanderer", "lantern-7"};  // 101: features "vor-online", email valid
inline const Login kNewcomer{"Newcomer", "candle-3"};   // 102: no features, email_valid false
inline const Login kDrifter{"Drifter", "fog-bank-9"};   // 103: email_valid absent

/// What a token callback received.
struct Answer {
    bool called = false;
    OAuthErrorPtr error;
    std::string Code() const { return error ? error->error : ""; }
};

/// The cloud identity's starts, for the gate's last step.
struct IdentityLog {
    static inline std::vector<int> started;
};
class FakeIdentity : public Foundation::CloudIdentity {
public:
    void Init(int userId) override { IdentityLog::started.push_back(userId); }
    void Dispose() override {}
};

/// The services root and its gate on a headless world. Parameters come from the test.
class ServicesRoot {
public:
    ServicesRoot() {
        Foundation::CoreApplicationPlugins::Clear();
        KeyValueStore::ResetInstance();
        VelmoraNet::Utils::UniqueId::SetFixedSuffix(kDeviceSuffix);
        Foundation::VelmLogger::SetGlobalLogLevel(Foundation::VelmLogger::Severity::Trace);
        IdentityLog::started.clear();
        Foundation::CoreApplicationPlugins::RegisterTokenGate<OAuthGate>(
            [](const NetworkParameters& p) { return std::make_unique<OAuthGate>(&p); });
        Foundation::CoreApplicationPlugins::RegisterCloudIdentity(
            [] { return std::make_unique<FakeIdentity>(); });
    }
    ~ServicesRoot() {
        world.reset();
        Foundation::CoreApplicationPlugins::Clear();
        KeyValueStore::ResetInstance();
        OAuthGate::SetDefaultSSOHandler(nullptr);
        OAuthGate::SetUpdateEmailPresenter(nullptr);
        VelmoraNet::Utils::UniqueId::ClearFixedSuffix();
        Foundation::VelmLogger::SetGlobalLogLevel(std::nullopt);
    }

    void Make(NetworkParameters parameters, std::string baseFeature = "vor-online") {
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        go->AddComponent<Foundation::CoreApplicationDelegate>();
        go->AddComponent<Foundation::EventManager>();
        if (addCompanions) addCompanions(*go);
        root = go->AddComponent<Foundation::CoreApplication>(
            std::make_shared<NetworkParameters>(std::move(parameters)));
        root->SetApplicationBaseOnlineFeature({.tag = std::move(baseFeature), .webcard = ""});
        world->Step();
    }

    OAuthGate& gate() { return *dynamic_cast<OAuthGate*>(root->tokenGate()); }
    bool StepUntil(const std::function<bool()>& done) { return vortest::StepUntil(*world, done); }
    engine::testing::LogCapture& log() { return world->log(); }
    /// Frames with a millisecond of real time each, for what must not arrive.
    void StepRealtime(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world =
        std::make_unique<engine::testing::HeadlessWorld>();
    Foundation::CoreApplication* root = nullptr;
    /// More companions of the root's object, added before the root so that it finds them.
    std::function<void(engine::GameObject&)> addCompanions;
};

class AccountTest : public ::testing::Test {
protected:
    explicit AccountTest(int tokenLifetimeSeconds = 3600, std::string accountsFile = kStandInAccounts)
        : standIn({.accountsFile = std::move(accountsFile),
                   .recordFile = dir.path() / "record.jsonl",
                   .tokenLifetimeSeconds = tokenLifetimeSeconds}) {
        standIn.Start();
    }

    NetworkParameters StandInParameters() const {
        NetworkParameters p;
        p.RestAPIHostName = standIn.base();
        p.RestAPIPinPublicKeys = {standIn.pin()};
        p._restAPIClientId = kClientId;
        p._restAPIClientSecret = kClientSecret;
        p.RestAPICaFile = standIn.caFile();
        return p;
    }

    void SetUp() override {
        services.Make(StandInParameters());
        gate().SetSSOHandler([this](SSOAuthenticate authenticate, OnSSOSucceeded succeeded, AbortSSO abort,
                                    std::optional<std::string>) {
            ++signInsOpened;
            sso = {std::move(authenticate), std::move(succeeded), std::move(abort)};
        });
    }

    OAuthGate& gate() { return services.gate(); }
    bool StepUntil(const std::function<bool()>& done) { return services.StepUntil(done); }

    OAuthCallback Into(Answer& answer) {
        return [&answer](OAuthErrorPtr error) {
            answer.called = true;
            answer.error = std::move(error);
        };
    }

    /// Through the sign-in interface: a private request, the password grant, success.
    Answer SignIn(const Login& login) {
        Answer answer;
        gate().GetPrivateAccessToken(false, Into(answer));
        EXPECT_TRUE(sso.authenticate) << "no sign-in interface opened";
        if (!sso.authenticate) return answer;
        Answer grant;
        sso.authenticate(login.name, login.password, Into(grant));
        EXPECT_TRUE(StepUntil([&] { return grant.called; }));
        EXPECT_EQ(grant.Code(), "");
        sso.succeeded();
        EXPECT_TRUE(StepUntil([&] { return answer.called; }));
        return answer;
    }

    /// A refresh token of `login` from the stand-in, stored as a previous run leaves it.
    void StoreRefreshTokenOf(const Login& login) {
        engine::net::WebForm form;
        for (auto [k, v] : std::vector<std::pair<std::string, std::string>>{{"client_id", kClientId},
                                                                            {"client_secret", kClientSecret},
                                                                            {"grant_type", "password"},
                                                                            {"username", login.name},
                                                                            {"password", login.password}})
            form.AddField(k, v);
        engine::net::WebRequestDef def{.url = standIn.base() + "/main/v2/oauth/token",
                                       .method = engine::net::Method::Post};
        def.SetForm(form);
        def.caFile = standIn.caFile();
        auto request = engine::net::WebRequest::Send(std::move(def));
        ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
        const std::string refresh = json::parse(request->text()).value("refresh_token", "");
        ASSERT_FALSE(refresh.empty()) << request->text();
        auto cipher =
            VelmoraNet::Utils::StringCipher::Encrypt(refresh, *VelmoraNet::Utils::UniqueId::GetUniqueId());
        KeyValueStore::SetString(OAuthGate::kRefreshTokenKey, cipher.value());
        refreshTokens.push_back(refresh);
    }

    int Control(const std::string& method, const std::string& path, const json& body = json::object()) {
        return vortest::ControlRequest(standIn.controlPort(), method, path, body);
    }

    std::vector<json> Record() const { return vortest::ReadRecord(dir.path() / "record.jsonl"); }
    /// The recorded requests to one path (the target without its query).
    std::vector<json> RecordOf(const std::string& method, const std::string& path) const {
        std::vector<json> out;
        for (const json& r : Record()) {
            const std::string target = r.value("target", "");
            if (r.value("method", "") == method && target.substr(0, target.find('?')) == path)
                out.push_back(r);
        }
        return out;
    }

    engine::testing::TempDir dir;
    vor::standin::AccountStandIn standIn;
    ServicesRoot services;
    struct {
        SSOAuthenticate authenticate;
        OnSSOSucceeded succeeded;
        AbortSSO abort;
    } sso;
    int signInsOpened = 0;
    std::vector<std::string> refreshTokens;  ///< the ones a test obtained, to look for in logs
};

}  // namespace account_test
