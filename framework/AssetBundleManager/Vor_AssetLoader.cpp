/*
 * Brings the bundle manager up for one version, picks bundle names out of its manifest by prefix
 * or suffix, and fetches sets of bundles so that they are cached. CoroutineInitialize has to end
 * first: until then the name lists are nullopt and StartBackgroundDownloading refuses. A name list
 * can go straight into StartBackgroundDownloading, whose routine hands the names one by one to
 * CoroutineCache. The field s_cachingBundle links one run to the next, which uses it to finish off
 * a load whose run it has stopped.
 */
#include "framework/AssetBundleManager/Vor_AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/GameObject.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Tools/QorDebug.h"

using AssetBundles::AssetBundleManager;

namespace {

// Keeps the manifest's order. A manifest without a match gives an empty list, not nullopt, and a
// caching run tells them apart: it ends at once on nullopt, but with an empty list it still goes
// on to unload unused assets.
template <class Keep>
Vor_AssetLoader::BundleNames ManifestNames(Keep keep) {
    if (!Vor_AssetLoader::IsInitialized()) return std::nullopt;
    auto all = AssetBundleManager::GetAllAssetBundleNames();
    if (!all) return std::nullopt;
    std::vector<std::string> names;
    for (std::string& name : *all)
        if (keep(name)) names.push_back(std::move(name));
    return names;
}

}  // namespace

engine::Routine Vor_AssetLoader::CoroutineInitialize(bool useLocalManifest, std::string versionNumber) {
    engine::DontDestroyOnLoad(gameObject());
    const std::string base = useLocalManifest ? AssetBundleManager::GetStreamingAssetsPath() + "AssetBundles/"
                                              : s_assetBundlesURL;
    // The version folder becomes part of an address and of nothing else; it is checked all the same.
    auto root = engine::bundles::VersionRoot(base, versionNumber);
    // A refused version folder leaves the manager's address untouched and starts no manifest load.
    if (!root) {
        AssetBundles::detail::LogManagerError(root.error().message);
    } else {
        AssetBundleManager::SetSourceAssetBundleURL(root.value());
        if (auto operation = AssetBundleManager::Initialize()) co_await operation;
    }
    // Set on the failure path too, so code that waits for IsInitialized does not hang. Whether a
    // manifest came shows in the name lists, which stay nullopt without one.
    s_isInitialized = true;
}

bool Vor_AssetLoader::StartBackgroundDownloading(BundleNames assetBundleNames, bool loadFromStreamingAssets) {
    if (!s_isInitialized) return false;
    Vor_AssetLoader* loader = InstanceExists() ? s_instance.get() : nullptr;
    if (!loader) return true;
    // The order matters: the old run is stopped first, then its bundle name is taken out of
    // s_cachingBundle, and only then does the new run start, because it writes its own bundle into
    // the same field.
    if (s_coroutineCaching.IsRunning()) loader->StopCoroutine(s_coroutineCaching);
    s_coroutineCaching = {};
    // The stopped run never lets its bundle go; it would stay in memory for the rest of the run and
    // later runs would skip it as loaded.
    if (!s_cachingBundle.empty())
        loader->StartCoroutine(CoroutineUnloadWhenLoaded(std::exchange(s_cachingBundle, std::string())));
    engine::RoutineHandle handle = loader->StartCoroutine(
        loader->CoroutineStartBackgroundDownloading(std::move(assetBundleNames), loadFromStreamingAssets));
    // A run that ended inside its first step (nothing to cache) has already cleared the handle.
    if (handle.IsRunning()) s_coroutineCaching = handle;
    return true;
}

engine::Routine Vor_AssetLoader::CoroutineStartBackgroundDownloading(BundleNames assetBundleNames,
                                                                      bool loadFromStreamingAssets) {
    if (!assetBundleNames) {
        s_coroutineCaching = {};
        co_return;
    }
    for (const std::string& name : *assetBundleNames)
        co_await CoroutineCache(name, loadFromStreamingAssets, &s_cachingBundle);
    co_await engine::assets::Resources::UnloadUnusedAssets();
    s_coroutineCaching = {};
}

engine::Routine Vor_AssetLoader::CoroutineCacheAssetBundle(std::string assetBundleName, bool loadFromStreamingAssets) {
    return CoroutineCache(std::move(assetBundleName), loadFromStreamingAssets, nullptr);
}

engine::Routine Vor_AssetLoader::CoroutineCache(std::string assetBundleName, bool loadFromStreamingAssets,
                                                std::string* loading) {
    std::string error;
    // A bundle already in memory belongs to an earlier load; going on would end in an unload with
    // no load of this routine to match it.
    if (assetBundleName.empty() || AssetBundleManager::GetLoadedAssetBundle(assetBundleName, error)) co_return;
    if (!AssetBundleManager::LoadAssetBundle(assetBundleName, loadFromStreamingAssets, error)) {
        QorDebug::LogError(error);
        co_return;
    }
    // Noted once the manager has accepted the load and before the first wait, so a run stopped
    // while waiting leaves behind the name of the load that still needs its unload.
    if (loading) *loading = assetBundleName;
    while (AssetBundleManager::IsLoadingAssetBundle(assetBundleName)) co_await engine::NextFrame{};
    // Cached now (or failed, with the manager's error logged); it need not stay in memory.
    AssetBundleManager::UnloadAssetBundle(assetBundleName);
    // No wait lies between the unload and this, so a later stop cannot unload the same bundle
    // twice.
    if (loading) loading->clear();
}

engine::Routine Vor_AssetLoader::CoroutineUnloadWhenLoaded(std::string assetBundleName) {
    while (AssetBundleManager::IsLoadingAssetBundle(assetBundleName)) co_await engine::NextFrame{};
    AssetBundleManager::UnloadAssetBundle(assetBundleName);
}

Vor_AssetLoader::BundleNames Vor_AssetLoader::GetAllScenarioAssetBundleNames() {
    return ManifestNames([](const std::string& name) { return name.starts_with("scenarios"); });
}

Vor_AssetLoader::BundleNames Vor_AssetLoader::GetAllLocalizationAssetBundleNames() {
    return ManifestNames([](const std::string& name) { return name.starts_with("localization"); });
}

Vor_AssetLoader::BundleNames Vor_AssetLoader::GetAllLanguageSpecificAssetBundleNames(const std::string& languageCode) {
    // The slash ties the code to a whole last path part: "DE" becomes "/de", which fits "texts/de"
    // but not "texts/made".
    std::string suffix = "/" + languageCode;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF. The manifest names themselves are compared as they stand.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ManifestNames([&suffix](const std::string& name) { return name.ends_with(suffix); });
}

// The server address stays set, so CoroutineInitialize can run again without a new one.
void Vor_AssetLoader::Reset() {
    s_isInitialized = false;
    s_coroutineCaching = {};
    s_cachingBundle.clear();
}
