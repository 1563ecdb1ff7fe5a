// The manifest: installing it from the manifest bundle, and the copy of the last good manifest
// bundle in the data folder that a start without the server falls back to.

#include <filesystem>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Utility.h"

namespace AssetBundles {

namespace {

/// Clears the offline-load flag however the load ends (also when its routine is stopped), since
/// the manager's update and the start-up both wait for it.
struct OfflineLoadFlag {
    bool& flag;
    explicit OfflineLoadFlag(bool& f) : flag(f) { flag = true; }
    ~OfflineLoadFlag() { flag = false; }
    OfflineLoadFlag(const OfflineLoadFlag&) = delete;
    OfflineLoadFlag& operator=(const OfflineLoadFlag&) = delete;
};

}  // namespace

void AssetBundleLoadManifestOperation::OnAssetLoaded(
    const engine::assets::Asset<engine::bundles::AssetBundleManifest>& asset, const std::string& error) {
    if (asset) {
        AssetBundleManager::InstallManifest(std::make_shared<const engine::bundles::AssetBundleManifest>(*asset));
        return;
    }
    // The bundle came but holds no manifest: the saved copy serves instead, and stays as it is.
    m_DownloadingError = "the manifest bundle " + m_AssetBundleName + " holds no usable manifest: " + error;
    detail::LogManagerError(m_DownloadingError);
    AssetBundleManager::m_LoadedAssetBundles.erase(m_AssetBundleName);
    AssetBundleManager::s_downloadedManifestBytes.clear();
    AssetBundleManager::StartLoadingManifestOffline();
}

std::string AssetBundleManager::ManifestCopyPath() {
    return (engine::Application::persistentDataPath() / (Utility::GetPlatformName() + ".bytes")).string();
}

void AssetBundleManager::InstallManifest(std::shared_ptr<const engine::bundles::AssetBundleManifest> manifest) {
    m_AssetBundleManifest = std::move(manifest);
    SaveManifest();
}

void AssetBundleManager::SaveManifest() {
    if (s_downloadedManifestBytes.empty()) return;
    const std::string_view bytes(reinterpret_cast<const char*>(s_downloadedManifestBytes.data()),
                                 s_downloadedManifestBytes.size());
    // Written whole (temporary file, then rename): a crash leaves the old copy or the new one.
    if (auto written = engine::files::WriteFileAtomic(ManifestCopyPath(), bytes); !written)
        detail::LogManagerError("the manifest copy could not be saved: " + written.error().message);
    s_downloadedManifestBytes.clear();
}

void AssetBundleManager::StartLoadingManifestOffline() {
    if (AssetBundleManager* driver = s_driver.get()) driver->StartCoroutine(driver->LoadManifestOffline());
}

engine::Routine AssetBundleManager::LoadManifestOffline() {
    const std::string path = ManifestCopyPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) co_return;
    OfflineLoadFlag loading(_isLoadingOfflineManifest);

    auto bytes = engine::files::ReadBytes(path);
    if (!bytes) {
        detail::LogManagerError("the manifest copy " + path + " could not be read: " + bytes.error().message);
        co_return;
    }
    auto bundle = engine::bundles::AssetBundle::LoadFromMemory(std::move(bytes).value());
    if (!bundle || !bundle.value()->isManifestBundle()) {
        detail::LogManagerError("the manifest copy " + path + " is " +
                                (bundle ? "not a manifest bundle" : bundle.error().message));
        co_return;
    }
    co_await engine::NextFrame{};
    auto manifest = bundle.value()->LoadAsset<engine::bundles::AssetBundleManifest>(
        engine::bundles::AssetBundleManifest::kAssetName);
    if (!manifest) {
        detail::LogManagerError("the manifest copy " + path + " holds no usable manifest: " + manifest.error().message);
        co_return;
    }
    co_await engine::NextFrame{};
    // The failed manifest operation has already ended with its download error; the copy's
    // bundle stays loaded in its place.
    m_LoadedAssetBundles.insert_or_assign(Utility::GetPlatformName(), LoadedAssetBundle(bundle.value()));
    m_AssetBundleManifest = std::make_shared<const engine::bundles::AssetBundleManifest>(*manifest.value());
}

}  // namespace AssetBundles
