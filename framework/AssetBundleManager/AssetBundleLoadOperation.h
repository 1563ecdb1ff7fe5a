#pragma once
// The operations of the content-bundle manager: an asset load out of a bundle that may still be
// downloading, and the load of the manifest. The manager updates each one once a frame until it
// ends; a routine can `co_await` one (it is an AsyncOperation, done once it has ended).
//
//   auto op = AssetBundleManager::LoadAssetAsync<engine::assets::TextAsset>("localization/main", "Localization_en");
//   if (op) { co_await op; if (auto text = op->GetAsset<engine::assets::TextAsset>()) Use(text->text()); }

#include <any>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/core/AsyncOperation.h"

namespace AssetBundles {

namespace detail {
/// The bundle once it and its dependencies are loaded; null while they are not, with `error`
/// set when one of them failed (AssetBundleManager::GetLoadedAssetBundle).
engine::bundles::AssetBundle* FindLoadedBundle(const std::string& name, std::string& error);
/// Logs a manager error with the manager's prefix.
void LogManagerError(const std::string& message);
}  // namespace detail

class AssetBundleLoadOperation : public engine::AsyncOperation {
public:
    /// Called once a frame by the manager; true while the operation still needs updates.
    virtual bool Update() = 0;
    bool IsDone() const { return isDone(); }
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    /// The loaded asset as T once done; an empty handle when there is none (a missing asset, a
    /// failed bundle, or another type than the one asked for).
    template <class T>
    engine::assets::Asset<T> GetAsset() const {
        if (const auto* asset = std::any_cast<engine::assets::Asset<T>>(&m_Asset)) return *asset;
        return {};
    }

protected:
    std::any m_Asset;  ///< an engine::assets::Asset<T> of the type asked for, once loaded
};

/// Loads the asset `m_AssetName` of type T from the bundle `m_AssetBundleName` once the bundle
/// and its dependencies are loaded. A failed bundle ends it with that bundle's error (logged).
template <class T>
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName)
        : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)) {}

    const std::string& GetAssetName() const { return m_AssetName; }
    const std::string& GetAssetBundleName() const { return m_AssetBundleName; }
    /// The error the operation ended with; empty while running, on success and for a missing asset.
    const std::string& DownloadingError() const { return m_DownloadingError; }
    std::type_index AssetType() const { return m_Type; }

    bool Update() override {
        if (isDone()) return false;
        if (m_Request) {
            if (!m_Request->isDone()) return true;
            m_Asset = m_Request->asset();
            OnAssetLoaded(m_Request->asset(), m_Request->error());
            Complete();
            return false;
        }
        engine::bundles::AssetBundle* bundle = detail::FindLoadedBundle(m_AssetBundleName, m_DownloadingError);
        if (bundle) {
            m_Request = bundle->LoadAssetAsync<T>(m_AssetName);
            return true;
        }
        if (m_DownloadingError.empty()) return true;
        detail::LogManagerError(m_DownloadingError);
        Complete();
        return false;
    }

protected:
    /// Runs once the asset load has ended, before the operation is done. `error` says why there
    /// is no asset (empty on success).
    virtual void OnAssetLoaded(const engine::assets::Asset<T>& /*asset*/, const std::string& /*error*/) {}

    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    std::type_index m_Type = typeid(T);
    std::shared_ptr<engine::bundles::AssetBundleRequest<T>> m_Request;
};

/// Loads the asset "AssetBundleManifest" from the manifest bundle and installs it as the
/// manager's manifest. A manifest bundle that holds no usable manifest falls back to the saved
/// copy, as a failed download does.
class AssetBundleLoadManifestOperation final
    : public AssetBundleLoadAssetOperationFull<engine::bundles::AssetBundleManifest> {
public:
    using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;

protected:
    void OnAssetLoaded(const engine::assets::Asset<engine::bundles::AssetBundleManifest>& asset,
                       const std::string& error) override;
};

}  // namespace AssetBundles
