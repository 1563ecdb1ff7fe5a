#pragma once
// Cloud save's world: the services root with its community hub, signed in through the token gate
// against the account-service stand-in, the real cloud identity on s3rver, the game's save system
// in a fresh data folder, the game's cloud-save controller, and the title screen's dialogs from
// their template. Clocks are manual; transfers run in real time on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveTypes.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/Globals.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/WidgetTypes.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "session/Vor/GameData.h"
#include "session/Vor/SaveLoadUtility.h"
#include "session/Vor/Vor_Globals.h"
#include "tests/services/account/HubFixture.h"
#include "tests/support/S3rver.h"

namespace cloudsave_test {

namespace fs = std::filesystem;
using namespace account_test;
using Qor::Common::GameSerializer;
using Qor::Core::CloudSave::CloudSaveController;
using Qor::Core::CloudSave::CloudSlotPtr;
using Qor::Vor::MainMenuSyncingController;
using Qor::Vor::CloudSave::VorCloudSaveController;
using VelmoraNet::AWS::AWSConfiguration;

inline constexpr const char* kGUID = "0000000000000000000000000000001";

/// The save system with no game record of its own.
class TestSerializer : public GameSerializer {
protected:
    engine::nrbf::Any ImplGameSpecificSave() override { return {}; }
    void ImplGameSpecificLoad(const engine::nrbf::Any&) override {}
};

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
inline std::string Md5(const std::string& bytes) {
    return engine::crypto::Md5Hex(engine::crypto::AsBytes(bytes)).value();
}

class CloudSaveTest : public HubTest {
protected:
    explicit CloudSaveTest(std::vector<std::string> buckets = {"vor-saves", "vor-prod-saves-prod"})
        : store(std::move(buckets)) {
        Foundation::CoreApplicationPlugins::RegisterCloudIdentity([] { return std::make_unique<AWSConfiguration>(); });
        AWSConfiguration::SetSettings({.CognitoPostEndpointURL = standIn.base() + "/",
                                       .CognitoTokenIssuer = "cognito-identity.amazonaws.com",
                                       .StorageEndpointOverride = store.address(),
                                       .CaFile = standIn.caFile()});
        // A child process of the kill test works in the folder its parent gives it.
        const char* childData = std::getenv("VOR_CLOUD_CHILD_DATA");
        engine::Application::setPersistentDataPath(childData ? fs::path(childData) : dir.path());
    }
    ~CloudSaveTest() override {
        AWSConfiguration::SetSettings({});
        Qor::Common::MasterMessageCache::SetLogStreamOpen(false);
    }

    void SetUp() override {
        HubTest::SetUp();
        engine::assets::InstallSceneFiles();
        engine::fsm::RegisterTypes();
        engine::fsm::Globals::Clear();
        Vor_Globals::DeclareMachineGlobals();
        Qor::Common::RegisterWidgetTypes();
        Qor::Core::CloudSave::RegisterCloudSaveTypes();
        engine::ui::Localization::Reset();
        ASSERT_TRUE(engine::ui::Localization::LoadCsv(
            "KEY,English\nCLOUD_LAST_MODIFIED,Last modified\nCLOUD_OLDER,Older\nCLOUD_NEWER,Newer\n", "cloud.csv"));
        engine::GameObject::Create("Serializer")->AddComponent<TestSerializer>();
        AddCloudSave(*engine::GameObject::Create("AppRoot"));
        if (withTitleScreen) AddTitleScreen();
        services.world->Step();
    }

    void TearDown() override {
        // A failure shows what cloud save logged, which is most of the story.
        if (HasFailure())
            for (const auto& e : services.log().entries()) std::fprintf(stderr, "  log: %s\n", e.message.c_str());
        HubTest::TearDown();
    }

    /// The game's cloud-save controller on the app root.
    virtual void AddCloudSave(engine::GameObject& appRoot) { appRoot.AddComponent<VorCloudSaveController>(); }

    /// The dialogs' template under an interface root, as the title screen holds it.
    void AddTitleScreen() {
        auto* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::UIRoot>();
        auto file = engine::assets::Resources::TryLoad<engine::assets::Template>("CloudSaveDialogs");
        ASSERT_TRUE(file) << file.error().message;
        auto made = engine::assets::InstantiateChecked(**file, root->transform());
        ASSERT_TRUE(made.ok()) << (made.errors.empty() ? "no root" : made.errors.front().ToString());
        ASSERT_NE(holder(), nullptr);
    }

    VorCloudSaveController& cloud() { return *VorCloudSaveController::Instance(); }
    MainMenuSyncingController* holder() { return MainMenuSyncingController::Instance(); }
    AWSConfiguration* aws() { return CloudSaveController::AWSConfig(); }

    /// Signed in, and the cloud identity ready for storage calls.
    void SignInToCloud(const Login& login = kWanderer) {
        // Once is enough: a second sign-in makes a new cloud identity, which takes a moment.
        if (CloudSaveController::CanSyncFiles()) return;
        SignIn(login);
        ASSERT_TRUE(StepUntil([] { return CloudSaveController::CanSyncFiles(); })) << "no cloud identity";
    }

    /// Steps until cloud save is idle (nothing syncing, nothing pending).
    bool StepUntilSynced() {
        return StepUntil([this] { return cloud().IsSynced(); });
    }
    /// The full sync, to its end.
    void FullSync() {
        cloud().SyncLocalAndCloud();
        ASSERT_TRUE(StepUntilSynced());
    }

    /// A local save written through the save road (the binary save and the session record), and a
    /// message log of `log`. Signed in, the save's cloud step runs too.
    void Save(const std::string& log = "[1|0|MSG_A|0]\n") {
        if (!GameData::IsInitialized()) GameData::Initialize(std::make_shared<GameDataModel>());
        ASSERT_TRUE(GameData::SaveGameData());
        WriteText(SaveLoadUtility::GetLogFilePath(), log);
        GameSerializer::Save();
        services.world->Step(3);
        ASSERT_TRUE(StepUntil([] { return !GameSerializer::IsWriting(); }));
        services.world->Step(3);
        ASSERT_TRUE(StepUntilSynced());
    }

    /// A save road run whose binary save is exactly `bytes` long, padded by a text global.
    void SaveOfSize(std::size_t bytes, const std::string& log = "[1|0|MSG_A|0]\n") {
        std::size_t padding = 0;
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!engine::fsm::Globals::Find("Padding")) engine::fsm::Globals::Declare<std::string>("Padding", "");
            engine::fsm::Globals::Set<std::string>("Padding", std::string(padding, 'p'));
            Save(log);
            const std::size_t size = fs::file_size(SaveLoadUtility::GetFilePath());
            if (size == bytes) return;
            padding += bytes - size;
        }
        FAIL() << "no save of " << bytes << " bytes";
    }

    /// Runs the slot sync of a save, as the save road does, to its end.
    void SyncSlot() {
        cloud().StartCoroutine(cloud().CoroutineSyncCloudSlot(0, kGUID));
        ASSERT_TRUE(StepUntilSynced());
    }
    /// The files the log says were uploaded since `from` entries, by their cloud names.
    std::vector<std::string> UploadedSince(std::size_t from) {
        std::vector<std::string> names;
        const auto entries = services.log().entries();
        for (std::size_t i = from; i < entries.size(); ++i) {
            const std::string& m = entries[i].message;
            if (m.rfind("Uploading save index 0, path:", 0) == 0) names.push_back(m.substr(m.rfind('/') + 1));
        }
        return names;
    }
    std::size_t LogMark() { return services.log().entries().size(); }

    /// Sign-out as the account panel runs it, in one frame.
    void SignOut() {
        cloud().ClearLocalSyncedSlots();
        cloud().Reset();
        gate().LogOut();
        services.root->DisposeAWS();
    }

    /// The slot's local files by cloud name, with their bytes.
    static std::map<std::string, std::string> LocalSlot(
        const fs::path& folder = fs::path(SaveLoadUtility::GetSaveGameDirectory())) {
        std::map<std::string, std::string> files;
        for (const char* name : {SaveLoadUtility::kSaveFileName, SaveLoadUtility::kLogFileName,
                                 SaveLoadUtility::kGameDataFileName}) {
            const fs::path path = folder / name;
            if (fs::exists(path)) files[name] = ReadText(path);
        }
        return files;
    }

    /// The user's cloud objects (key after the identity prefix -> MD5), listed directly.
    std::map<std::string, std::string> CloudObjects() {
        std::map<std::string, std::string> out;
        std::vector<engine::cloud::ObjectSummary> listed;
        auto task = aws()->ListObjectsFromS3Async([&](auto objects) { listed = std::move(objects); });
        EXPECT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
        const std::string prefix = aws()->IdentityId() + "/";
        for (auto& o : listed) {
            std::erase(o.eTag, '"');
            out[o.key.substr(prefix.size())] = o.eTag;
        }
        return out;
    }
    /// The bytes of one cloud object (empty when it cannot be read).
    std::string CloudObject(const std::string& path) {
        std::string bytes;
        auto task = aws()->DownloadObjectFromS3Async(path, [&](std::string file) {
            bytes = ReadText(file);
            fs::remove(file);
        });
        EXPECT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
        return bytes;
    }
    void PutCloudObject(const std::string& path, const std::string& bytes) {
        const fs::path file = dir.path() / "upload.tmp";
        WriteText(file, bytes);
        auto task = aws()->UploadObjectToS3Async(file.string(), path, nullptr, {});
        EXPECT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
        fs::remove(file);
    }
    void DeleteCloudObject(const std::string& path) {
        auto task = aws()->DeleteObjectFromS3Async(path, nullptr);
        EXPECT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
    }

    /// Real-time seconds on the manual clock, a frame per tenth of a second, as the watchdog counts.
    void PassSeconds(double seconds) {
        for (long tenth = std::lround(seconds * 10); tenth > 0; --tenth) {
            // The frame itself moves the clock by its fixed step; a hair more, so ten tenths
            // never fall short of a second by rounding.
            services.world->Advance(0.1 + 1e-6 - services.world->frameSeconds());
            services.world->Step();
        }
    }

    bool withTitleScreen = true;
    vor::test::S3rver store;
};

}  // namespace cloudsave_test
