// The start-up chain of the app root. Each step ends before the next begins; time limits are
// measured in real time since start-up. C++ has no garbage collector: where the chain would force
// a collection, memory has already gone with the last handle (text bundles are unloaded as soon
// as their text is merged).

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/DownloadIndicator.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Version.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/ScenarioLanguageSupport.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameData.h"

using AssetBundles::AssetBundleManager;

namespace Qor::Common {

namespace {

/// Waits frame by frame while the bundle manager is busy, at most `limit` seconds of real time.
/// Gives (through `timedOut`) whether the limit ran out.
engine::Routine WaitWhileBusy(double limit, std::shared_ptr<bool> timedOut) {
    const double start = engine::Time::realtimeSinceStartup();
    // The background caching leaves a frame between two bundles in which the manager is idle;
    // waiting on the busy flag alone would go on in that gap and race the bundles still to come.
    while (AssetBundleManager::IsBusy() || Vor_AssetLoader::CachingRoutine().IsRunning()) {
        if (engine::Time::realtimeSinceStartup() - start > limit) {
            *timedOut = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

std::string Count(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

}  // namespace

engine::Routine PersistantGameObject::CoroutineStart() {
    const bool hasLoader = GetComponent<Vor_AssetLoader>() != nullptr;
    if (hasLoader) {
        co_await CoroutineLoadAssetBundleForGooglePlay();
        // The need-internet notice stays until the app is closed: the chain goes no further.
        if (chainState_ == ChainState::HaltedNeedInternet) co_return;
        co_await CoroutineLoadLocalization();
        co_await CoroutineLoadScenarioScenes();
    } else {
        LogStep("Start-up: no asset loader on the app root; no bundle is cached");
    }

    DBReference.Get();  // loads the asset when the scene names one
    VorDBManager::Initialize(DBReference.asset());
    LogStep(VorDBManager::DB() ? "Start-up: content database handed over" : "Start-up: no content database");

    if (hasLoader) co_await CoroutineLoadLanguageSupport();

    GameSerializer::InitializePaths();  // no serializer exists yet; the paths need only the data folder
    GameData::UpgradeSaveData();
    GameSerializer::UpgradeSaveFile();
    LogStep("Start-up: save data upgraded");

    if (hasLoader) {
        co_await Vor_AssetLoader::CoroutineCacheAssetBundle(kEnglishLogoBundle, true);
        const std::string language = QorPlayerPrefs::GetString(kPrefLanguage, kDefaultLanguage);
        const auto names = Vor_AssetLoader::GetAllLanguageSpecificAssetBundleNames(language);
        LogStep("Start-up: logo cached; caching " + Count(names ? names->size() : 0, "bundle") +
                " of the language \"" + language + "\" in the background");
        Vor_AssetLoader::StartBackgroundDownloading(names, language == kDefaultLanguage);
        SetInterfaceLanguage(language);
    } else {
        SetInterfaceLanguage(kDefaultLanguage);
    }

    co_await engine::NextFrame{};
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() != kStartScene) {
        LogStep("Start-up: started from the scene \"" + (active ? active->name() : std::string()) +
                "\"; no scene is loaded");
        chainState_ = ChainState::NoSceneLoaded;
        co_return;
    }
    LogStep(std::string("Start-up: loading \"") + kTitleScene + "\"");
    co_await engine::SceneManager::LoadSceneAsync(kTitleScene, engine::LoadSceneMode::Single);
    active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == kTitleScene) {
        chainState_ = ChainState::TitleLoaded;
        LogStep(std::string("Start-up: \"") + kTitleScene + "\" loaded");
    } else {
        QorDebug::LogError(std::string("Start-up: \"") + kTitleScene + "\" could not be loaded");
        chainState_ = ChainState::NoSceneLoaded;
    }
}

engine::Routine PersistantGameObject::CoroutineLoadAssetBundleForGooglePlay() {
    Vor_AssetLoader* loader = GetComponent<Vor_AssetLoader>();
    if (!loader) co_return;
    LogStep("Start-up: connecting to the bundle server for version " + Version::RawVersion());
    co_await loader->CoroutineInitialize(false, Version::RawVersion());
    while (AssetBundleManager::IsLoadingOfflineAssetbundleManifest()) co_await engine::NextFrame{};
    if (const auto* manifest = AssetBundleManager::Manifest()) {
        LogStep("Start-up: manifest of version " + manifest->version() + " with " +
                Count(manifest->bundles().size(), "bundle"));
    } else {
        LogStep("Start-up: no manifest could be loaded");
    }

    if (AssetBundleManager::IsAssetBundleCached("scenarios") || DownloadIndicator::HasInternetConnection()) co_return;
    DownloadIndicator* indicator = engine::FindObjectOfType<DownloadIndicator>();
    if (!indicator) {
        LogStep("Start-up: no content cached and no network, and no download indicator: going on");
        co_return;
    }
    indicator->DisplayNeedInternet();
    chainState_ = ChainState::HaltedNeedInternet;
    LogStep("Start-up: no content cached and no network; the need-internet notice is shown and start-up stops");
}

engine::Routine PersistantGameObject::CoroutineLoadLocalization() {
    LogStep("Start-up: caching the text bundles");
    Vor_AssetLoader::StartBackgroundDownloading(Vor_AssetLoader::GetAllLocalizationAssetBundleNames(), true);
    auto timedOut = std::make_shared<bool>(false);
    co_await WaitWhileBusy(kLocalizationWait, timedOut);
    if (*timedOut) LogStep("Start-up: the text bundles are still caching after 10 s; going on");
    const std::string language = QorPlayerPrefs::GetString(kPrefLanguage, kDefaultLanguage);
    co_await CoroutineLoadMainLocalization(kDefaultLanguage);
    if (language != kDefaultLanguage) co_await CoroutineLoadMainLocalization(language);
}

engine::Routine PersistantGameObject::CoroutineLoadScenarioScenes() {
    LogStep("Start-up: caching the scenario bundles");
    Vor_AssetLoader::StartBackgroundDownloading(Vor_AssetLoader::GetAllScenarioAssetBundleNames(), true);
    auto timedOut = std::make_shared<bool>(false);
    co_await WaitWhileBusy(kScenarioWait, timedOut);
    if (*timedOut) LogStep("Start-up: the scenario bundles are still caching after 60 s; going on");
}

engine::Routine PersistantGameObject::CoroutineLoadLanguageSupport() {
    Vor_AssetLoader::StartBackgroundDownloading(std::vector<std::string>{kLanguagesBundle}, true);
    auto timedOut = std::make_shared<bool>(false);
    co_await WaitWhileBusy(kLanguageSupportWait, timedOut);
    if (*timedOut) {
        LogStep("Start-up: the language support is still caching after 5 s; not read");
        co_return;
    }
    std::vector<int> ids;
    if (VorDatabase* db = VorDBManager::DB())
        for (const Scenario* scenario : db->GetAvailableScenarios(false))
            if (scenario) ids.push_back(scenario->Id());
    int read = 0;
    for (const int id : ids) {
        auto operation = AssetBundleManager::LoadAssetAsync<ScenarioLanguageSupport>(
            kLanguagesBundle, "SCENARIO_" + std::to_string(id) + "_LANGUAGE_SUPPORT");
        if (!operation) continue;
        co_await operation;
        // The database is looked up again: it is only held across frames by the manager.
        VorDatabase* db = VorDBManager::DB();
        Scenario* scenario = db ? db->GetScenario(id) : nullptr;
        auto support = operation->GetAsset<ScenarioLanguageSupport>();
        if (!support || !scenario) continue;
        scenario->SetTextLanguagesSupported(support->TextLanguagesSupported);
        scenario->SetAudioLanguagesSupported(support->AudioLanguagesSupported);
        ++read;
    }
    LogStep("Start-up: language support read for " + Count(static_cast<std::size_t>(read), "scenario") + " of " +
            std::to_string(ids.size()));
}

}  // namespace Qor::Common
