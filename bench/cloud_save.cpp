// Cloud save's slot sync after a save, signed in through the account-service stand-in, on loopback
// s3rver: every file of the slot changed (a save of 1,000,000 bytes, the largest that uploads; a
// 200 KB message log; a 2 KB session record), each one checked and uploaded. Goal in release: under
// 100 ms a sync.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/Globals.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "session/Vor/GameData.h"
#include "session/Vor/SaveLoadUtility.h"
#include "session/Vor/Vor_Globals.h"
#include "tests/support/S3rver.h"
#include "tools/vor-account-standin/StandIn.h"

namespace fs = std::filesystem;
namespace Foundation = VelmoraNet::Foundation;
using namespace VelmoraNet::Network;
using Qor::Common::GameSerializer;
using Qor::Core::CloudSave::CloudSaveController;
using Qor::Vor::CloudSave::VorCloudSaveController;

namespace {

// Adds nothing of its own to the save, so MakeVersions can steer the file's size through the
// Padding global alone.
class BenchSerializer : public GameSerializer {
protected:
    engine::nrbf::Any ImplGameSpecificSave() override { return {}; }
    void ImplGameSpecificLoad(const engine::nrbf::Any&) override {}
};

// Reads the raw bytes in binary mode; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary that closes at the end of the statement, so the new content is in
// place when the function returns.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// Set-up problems are put into error instead of stopping the program, and the benchmark looks at
// it before timing. The members are built in order, so the two servers exist before the
// constructor body asks for their addresses.
struct Bench {
    // A frame barely moves the clock: the loop below steps as fast as the transfers let it.
    engine::testing::HeadlessWorld world{{.frameSeconds = 1e-4f}};
    engine::testing::TempDir dir;
    vor::standin::AccountStandIn standIn{
        {.accountsFile = VOR_SOURCE_DIR "/tests/tools/vor-account-standin/accounts.json"}};
    vor::test::S3rver store{{"vor-saves", "vor-prod-saves-prod"}};
    std::vector<std::map<std::string, std::string>> versions;  ///< two sets of the slot's files
    std::string error;

    // Steps frames until the condition holds or the time runs out, and tells which. The limit uses
    // the real clock, because at 0.0001 s a frame the world's clock hardly advances. The condition
    // is tested first, so one that already holds costs no frame.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step();
            // Leaves the processor to the transfers for a moment instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return true;
    }

    Bench() {
        standIn.Start();
        // Sends the saves to the temporary folder, which keeps them away from any real player
        // data.
        engine::Application::setPersistentDataPath(dir.path());
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::ui::RegisterUITypes();
        engine::fsm::RegisterTypes();
        // The globals and plugins are static and may hold entries from an earlier Bench, so each
        // is cleared before being filled again.
        engine::fsm::Globals::Clear();
        Vor_Globals::DeclareMachineGlobals();
        Foundation::CoreApplicationPlugins::Clear();
        VelmoraNet::UserInterface::CommunityHubLauncher::RegisterWithRoot();
        // Registered before the CoreApplication component is added, so that its token gate is the
        // OAuthGate which the cast at the end of the constructor relies on.
        Foundation::CoreApplicationPlugins::RegisterTokenGate<OAuthGate>(
            [](const NetworkParameters& p) { return std::make_unique<OAuthGate>(&p); });
        Foundation::CoreApplicationPlugins::RegisterCloudIdentity(
            [] { return std::make_unique<VelmoraNet::AWS::AWSConfiguration>(); });
        // Points both the identity calls and the storage at the loopback servers, so a sync stays
        // on this machine.
        VelmoraNet::AWS::AWSConfiguration::SetSettings({.CognitoPostEndpointURL = standIn.base() + "/",
                                                        .CognitoTokenIssuer = "cognito-identity.amazonaws.com",
                                                        .StorageEndpointOverride = store.address(),
                                                        .CaFile = standIn.caFile()});
        NetworkParameters p;
        p.RestAPIHostName = standIn.base();
        p.RestAPIPinPublicKeys = {standIn.pin()};
        p._restAPIClientId = "vor-test-client";
        p._restAPIClientSecret = "not-a-real-secret-4f1c";
        p.RestAPICaFile = standIn.caFile();
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        go->AddComponent<Foundation::CoreApplicationDelegate>();
        go->AddComponent<Foundation::EventManager>();
        go->AddComponent<VelmoraNet::UserInterface::CommunityHubLauncher>()->autoLaunch = true;
        auto* root = go->AddComponent<Foundation::CoreApplication>(std::make_shared<NetworkParameters>(std::move(p)));
        root->SetApplicationBaseOnlineFeature({.tag = "vor-online", .webcard = ""});
        engine::GameObject::Create("Serializer")->AddComponent<BenchSerializer>();
        engine::GameObject::Create("AppRoot")->AddComponent<VorCloudSaveController>();
        // Gives the new components a frame to start before the save and the sign-in use them.
        world.Step();

        MakeVersions();
        SignIn(*dynamic_cast<OAuthGate*>(root->tokenGate()));
    }
    // The settings are static and name servers that are members of this object. They are reset in
    // the destructor body, which runs before those members are destroyed.
    ~Bench() { VelmoraNet::AWS::AWSConfiguration::SetSettings({}); }

    // Two versions of each file, the save padded by a text global to exactly 1,000,000 bytes.
    void MakeVersions() {
        auto model = std::make_shared<GameDataModel>();
        GameData::Initialize(model);
        engine::fsm::Globals::Declare<std::string>("Padding", "");
        // Each version is filled with its own letter, so all three files differ between the two
        // and a switch changes the whole slot.
        for (char fill : {'a', 'b'}) {
            // This text accounts for most of the 2 KB session record, which SaveGameData writes.
            model->VariantName = std::string(2000, fill);
            GameData::SaveGameData();
            std::size_t padding = 0;
            // The padding is found by trial, as its own length can change the rest of the file.
            // Say the bare save is 40,000 bytes: padding becomes 960,000. If the longer text makes
            // the file 1,000,002 bytes, the next step takes 2 off, giving 959,998. That
            // subtraction wraps in unsigned arithmetic, and adding the wrapped value still gives
            // the right sum.
            for (int attempt = 0; attempt < 4; ++attempt) {
                engine::fsm::Globals::Set<std::string>("Padding", std::string(padding, fill));
                GameSerializer::Save();
                // Frames pass before the poll, so that a save not yet begun is not taken for one
                // that has ended. The size is read only after the writing is over.
                world.Step(3);
                StepUntil([] { return !GameSerializer::IsWriting(); });
                world.Step(3);
                const std::size_t size = fs::file_size(SaveLoadUtility::GetFilePath());
                if (size == 1000000) break;
                padding += 1000000 - size;
            }
            Write(SaveLoadUtility::GetLogFilePath(), std::string(200 * 1024, fill));
            std::map<std::string, std::string> files;
            // The paths are kept as keys, so Use can write each file back to where it came from.
            for (const std::string& path :
                 {SaveLoadUtility::GetFilePath(), SaveLoadUtility::GetLogFilePath(), SaveLoadUtility::GetGameDataFilePath()})
                files[path] = Read(path);
            versions.push_back(std::move(files));
        }
        if (fs::file_size(SaveLoadUtility::GetFilePath()) != 1000000) error = "no save of 1,000,000 bytes";
    }

    void SignIn(OAuthGate& gate) {
        SSOAuthenticate authenticate;
        OnSSOSucceeded succeeded;
        // The handler only stores the two callbacks. Asking for a token makes the gate call it,
        // and the sign-in then goes on below as a player's input would drive it.
        gate.SetSSOHandler([&](SSOAuthenticate a, OnSSOSucceeded s, AbortSSO, std::optional<std::string>) {
            authenticate = std::move(a);
            succeeded = std::move(s);
        });
        gate.GetPrivateAccessToken(false, [](OAuthErrorPtr) {});
        bool granted = false;
        // The flag records that an answer came, whether or not it carries an error. Success is
        // judged further down by CanSyncFiles.
        if (authenticate) authenticate("Wanderer", "lantern-7", [&](OAuthErrorPtr) { granted = true; });
        StepUntil([&] { return granted; });
        if (succeeded) succeeded();
        // Being signed in is not enough for a sync: the cloud identity arrives some frames later,
        // so this waits for it.
        if (!StepUntil([] { return CloudSaveController::CanSyncFiles(); })) error = "no cloud identity";
    }

    /// Puts one version of the slot in place.
    void Use(std::size_t version) {
        for (const auto& [path, bytes] : versions[version]) Write(path, bytes);
    }
    // Starts the sync of slot 0 and steps the world until the controller reports it done; false
    // means that the time ran out.
    bool SyncSlot() {
        auto& cloud = *VorCloudSaveController::Instance();
        cloud.StartCoroutine(cloud.CoroutineSyncCloudSlot(0, "0000000000000000000000000000001"));
        return StepUntil([&] { return cloud.IsSynced(); });
    }
};

void BM_SlotSyncOfAChangedSlot(benchmark::State& state) {
    Bench bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    std::size_t version = 0;
    bench.Use(version);
    // Uploads version 0 before the timing begins, so the first timed sync already finds a stored
    // slot to compare with.
    if (!bench.SyncSlot()) state.SkipWithError("the first sync did not end");
    for (auto _ : state) {
        state.PauseTiming();
        // Flips between 0 and 1, so each sync finds the other version stored and has all three
        // files to upload. Writing them happens while the clock is stopped.
        version = 1 - version;
        bench.Use(version);
        state.ResumeTiming();
        if (!bench.SyncSlot()) state.SkipWithError("a sync did not end");
    }
}
// Real time is reported because the main thread sleeps during the transfers, and its processor
// time would leave most of the wait out.
BENCHMARK(BM_SlotSyncOfAChangedSlot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
