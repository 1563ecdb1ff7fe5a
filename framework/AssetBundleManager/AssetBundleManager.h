#pragma once
// AssetBundleManager: the process-wide content-bundle manager. It loads the manifest of the
// build's version, fetches bundles through the bundle cache by their content hash, counts
// references to the bundles in memory, loads assets out of them, records the last error of each
// bundle, and keeps a copy of the last good manifest in the data folder ("Linux.bytes") so that a
// start without the server still finds the cached bundles.
//
// All state is static; one scene object "AssetBundleManager" (made by Initialize, kept across
// scene loads) drives the downloads and the operations once a frame. Main thread only.
// Every error it writes is prefixed "[AssetBundleManager] "; it writes nothing else.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/AssetBundleManager/AssetBundleLoadOperation.h"

namespace AssetBundles {

/// A bundle in memory and how many users hold it.
class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::bundles::AssetBundle> bundle)
        : m_AssetBundle(std::move(bundle)) {}
    std::shared_ptr<engine::bundles::AssetBundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

class AssetBundleManager final : public engine::Behaviour {
public:
    enum class LogMode { All = 0, JustErrors = 1 };
    enum class LogType { Info = 0, Warning = 1, Error = 2 };
    static constexpr const char* kLogPrefix = "[AssetBundleManager] ";

    // --- state ---

    /// A manifest is loaded.
    static bool IsInitialized() { return m_AssetBundleManifest != nullptr; }
    /// A download is under way or an operation is in progress.
    static bool IsBusy() { return IsLoadingAssetBundle() || IsLoadingAsset(); }
    static bool IsLoadingAsset() { return !m_InProgressOperations.empty(); }
    static bool IsLoadingAssetBundle() { return !m_DownloadingWWWs.empty(); }
    static bool IsLoadingAssetBundle(const std::string& assetBundleName) {
        return m_DownloadingWWWs.contains(assetBundleName);
    }
    /// The saved manifest copy is being loaded.
    static bool IsLoadingOfflineAssetbundleManifest() { return _isLoadingOfflineManifest; }
    /// The mean progress (0 to 1) of the running downloads; 0 when none runs.
    static float DownloadProgress();

    static const std::string& BaseDownloadingURL() { return m_BaseDownloadingURL; }
    static void SetBaseDownloadingURL(std::string url) { m_BaseDownloadingURL = std::move(url); }
    static const std::vector<std::string>& ActiveVariants() { return m_ActiveVariants; }
    static void SetActiveVariants(std::vector<std::string> variants) { m_ActiveVariants = std::move(variants); }
    static LogMode logMode() { return m_LogMode; }
    static void setLogMode(LogMode mode) { m_LogMode = mode; }
    /// The current manifest, or null. Do not keep the pointer past the current call.
    static const engine::bundles::AssetBundleManifest* Manifest() { return m_AssetBundleManifest.get(); }

    /// Network settings of every download (the stall limit and time-out; tests trust their own
    /// certificates here).
    static void SetFetchOptions(engine::bundles::BundleFetchOptions options) { s_fetchOptions = std::move(options); }

    // --- where bundles come from ---

    /// Bundles come from `absolutePath` + platform name + "/".
    static void SetSourceAssetBundleURL(const std::string& absolutePath);
    /// Bundles come from the installed data + `relativePath`.
    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    /// Reads the built-in text "AssetBundleServerURL" and uses its trimmed text as the source.
    static void SetDevelopmentAssetBundleServer();
    /// The installed data of the app, as a file:// address ending in "/" (the built-in resources).
    static std::string GetStreamingAssetsPath();

    // --- loading ---

    /// Makes the manager's object (once), forgets the operations, downloads and errors, and
    /// starts loading the manifest bundle named after the platform. Gives the manifest operation.
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize(const std::string& manifestAssetBundleName);

    /// Every bundle name of the manifest, in manifest order; nullopt without a manifest.
    static std::optional<std::vector<std::string>> GetAllAssetBundleNames();
    /// A load of the bundle from the cache when the cache holds the manifest's version of it;
    /// null otherwise (also without a manifest). The caller owns the bundle it takes and unloads it.
    static std::shared_ptr<engine::bundles::BundleRequest> GetAssetbundleFromCache(const std::string& assetBundleName);
    /// The same test without loading anything: the cache holds the manifest's version of it.
    static bool IsAssetBundleCached(const std::string& assetBundleName);

    /// Starts loading a bundle and its dependencies (one more reference when it is loaded
    /// already). False without a manifest, with `error` saying so; `error` is empty otherwise.
    /// `loadFromStreamingAssets` is not consulted: every bundle comes through the cache.
    static bool LoadAssetBundle(const std::string& assetBundleName, bool loadFromStreamingAssets, std::string& error);
    /// The bundle once it and its dependencies are loaded; null while they are not, with `error`
    /// set to the recorded error of the bundle (or of a failed dependency). Do not store.
    static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error);
    /// Loads an asset of type T out of a bundle, loading the bundle first. Null (and an error
    /// logged) without a manifest.
    template <class T>
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                         const std::string& assetName);
    /// One reference less; at none the bundle leaves memory (assets taken from it stay valid),
    /// and its dependencies are let go the same way.
    static void UnloadAssetBundle(const std::string& assetBundleName);

    /// The bundle a name resolves to among the manifest's variants of its base name.
    static std::string RemapVariantName(const std::string& assetBundleName);

    /// Forgets everything, manifest included (tests).
    static void Reset();

    void Update() override;

private:
    friend class AssetBundleLoadManifestOperation;

    /// Gives true when the bundle was loaded or downloading already.
    static bool LoadAssetBundleInternal(const std::string& assetBundleName, bool isLoadingAssetBundleManifest);
    static void LoadDependencies(const std::string& assetBundleName);
    static void UnloadDependencies(const std::string& assetBundleName);
    static void UnloadAssetBundleInternal(const std::string& assetBundleName);
    static void AddOperation(std::shared_ptr<AssetBundleLoadOperation> operation);
    static void RecordError(const std::string& assetBundleName, const std::string& error);
    static void OnDownloadFinished(const std::string& assetBundleName, engine::bundles::BundleRequest& request);

    // The manifest copy in the data folder (AssetBundleManifestCopy.cpp).
    static std::string ManifestCopyPath();
    /// Installs a manifest taken from the manifest bundle; saves the downloaded bytes as the copy.
    static void InstallManifest(std::shared_ptr<const engine::bundles::AssetBundleManifest> manifest);
    static void SaveManifest();
    /// Starts loading the saved copy (as a routine on the manager's object).
    static void StartLoadingManifestOffline();
    engine::Routine LoadManifestOffline();

    inline static LogMode m_LogMode = LogMode::All;
    inline static std::string m_BaseDownloadingURL;
    inline static std::vector<std::string> m_ActiveVariants;
    inline static std::shared_ptr<const engine::bundles::AssetBundleManifest> m_AssetBundleManifest;
    inline static std::map<std::string, LoadedAssetBundle> m_LoadedAssetBundles;
    inline static std::map<std::string, std::shared_ptr<engine::bundles::BundleRequest>> m_DownloadingWWWs;
    inline static std::map<std::string, std::string> m_DownloadingErrors;
    inline static std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    inline static std::map<std::string, std::vector<std::string>> m_Dependencies;
    inline static std::vector<std::string> m_keysToRemove;
    inline static bool _isLoadingOfflineManifest = false;
    /// The raw bytes of the manifest bundle just downloaded; saved as the copy once they prove to
    /// hold a manifest, so a broken download never replaces a good copy.
    inline static std::vector<std::uint8_t> s_downloadedManifestBytes;
    inline static engine::bundles::BundleFetchOptions s_fetchOptions;
    inline static engine::Ref<AssetBundleManager> s_driver;  ///< the component that runs Update
};

template <class T>
std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& assetBundleName,
                                                                                  const std::string& assetName) {
    if (!m_AssetBundleManifest) {
        detail::LogManagerError("AssetBundleManager is not initialized");
        return nullptr;
    }
    const std::string name = RemapVariantName(assetBundleName);
    if (!LoadAssetBundleInternal(name, false)) LoadDependencies(name);
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull<T>>(name, assetName);
    AddOperation(operation);
    return operation;
}

}  // namespace AssetBundles
