#pragma once
// A loaded content bundle: a zip archive of named assets plus a ".bundle" entry that names it.
// Assets are found by their file name ("Localization_en.csv") or by that name without its
// extension ("Localization_en"), in any case. Scene files ("*.scene.json") are the bundle's scene
// paths: while the bundle is loaded, the SceneManager loads them by name ("Ghoul_v1") or path.
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes);                 // Result<shared_ptr<AssetBundle>>
//   auto req = (*bundle)->LoadAssetAsync<assets::TextAsset>("Localization_en");
//   co_await req;   if (auto text = req->asset()) Merge(text->text());
//   (*bundle)->Unload();                                             // what was taken stays valid
//
// Typed loads go through the asset loaders of engine/assets (text, data assets, and whatever
// other modules register); the manifest type is built in. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Loaders.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine::bundles {

namespace detail {
class ZipReader;
}

/// An asynchronous asset load; done on a later frame. Awaitable.
template <class T>
class AssetBundleRequest final : public AsyncOperation {
public:
    /// The asset once done; an empty handle when it is missing or could not be loaded.
    const assets::Asset<T>& asset() const { return asset_; }
    /// Why there is no asset; empty while running and on success.
    const std::string& error() const { return error_; }

private:
    friend class AssetBundle;
    void Finish(Result<assets::Asset<T>> result) {
        if (result) {
            asset_ = std::move(result).value();
        } else {
            error_ = result.error().message;
        }
        Complete();
    }

    assets::Asset<T> asset_;
    std::string error_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr const char* kIndexEntry = ".bundle";
    static constexpr int kFormat = 1;

    /// Opens a bundle held in memory. The error says why the bytes are not a valid bundle
    /// (not a zip archive, truncated, no or a bad ".bundle" entry).
    static Result<std::shared_ptr<AssetBundle>> LoadFromMemory(std::vector<std::uint8_t> bytes);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The name it was built as ("scenarios"); the platform's name for the manifest bundle.
    const std::string& name() const { return name_; }
    bool isManifestBundle() const;
    /// Asset entries in archive order (the ".bundle" entry left out).
    const std::vector<std::string>& GetAllAssetNames() const { return assetNames_; }
    /// The scene files, in archive order ("Ghoul_v1.scene.json").
    const std::vector<std::string>& GetAllScenePaths() const { return scenePaths_; }
    bool isStreamedSceneAssetBundle() const { return !scenePaths_.empty(); }
    bool Contains(std::string_view assetName) const;

    /// The asset's bytes, exactly as packed.
    Result<std::string> LoadBytes(std::string_view assetName) const;

    /// Loads at once. Objects taken are independent of the bundle: they outlive Unload.
    template <class T>
    Result<assets::Asset<T>> LoadAsset(std::string_view assetName) const;
    /// Loads on a later frame (the next one's start).
    template <class T>
    std::shared_ptr<AssetBundleRequest<T>> LoadAssetAsync(std::string_view assetName);

    /// Frees the archive. Assets already taken stay valid; later loads fail, and so do loads of its
    /// scenes by the SceneManager. Scenes already loaded stay loaded.
    void Unload();
    bool isUnloaded() const { return reader_ == nullptr; }

private:
    AssetBundle() = default;
    /// The entry an asset name finds, or the reason there is none.
    Result<std::size_t> Find(std::string_view assetName) const;

    std::string name_;
    std::unique_ptr<detail::ZipReader> reader_;
    std::vector<std::string> assetNames_;  // entries of the archive, ".bundle" left out
    std::vector<std::size_t> assetIndex_;  // their positions in the archive
    std::vector<std::string> scenePaths_;
};

/// "Ghoul_v1.scene.json" -> "Ghoul_v1": the name a scene path loads by.
std::string SceneNameOfPath(std::string_view path);
/// The name an asset is found by without its extension: "Localization_en.csv" -> "Localization_en",
/// "Ghoul_v1.scene.json" -> "Ghoul_v1".
std::string AssetStem(std::string_view entry);

template <class T>
Result<assets::Asset<T>> AssetBundle::LoadAsset(std::string_view assetName) const {
    auto entry = Find(assetName);
    if (!entry) return entry.error();
    const std::string& file = assetNames_[*entry];
    auto bytes = LoadBytes(file);
    if (!bytes) return bytes.error();
    if constexpr (std::is_same_v<T, AssetBundleManifest>) {
        auto manifest = AssetBundleManifest::Parse(bytes.value(), name_ + "/" + file);
        if (!manifest) return manifest.error();
        return assets::Asset<T>::Own(std::make_shared<AssetBundleManifest>(std::move(manifest).value()));
    } else {
        assets::AssetSource source;
        source.info.path = std::string(assetName);
        source.info.file = name_ + "/" + file;
        source.bytes.assign(bytes->begin(), bytes->end());
        return assets::LoadFromSource<T>(std::move(source));
    }
}

template <class T>
std::shared_ptr<AssetBundleRequest<T>> AssetBundle::LoadAssetAsync(std::string_view assetName) {
    auto request = std::make_shared<AssetBundleRequest<T>>();
    World::Current().Post([self = shared_from_this(), request, name = std::string(assetName)] {
        request->Finish(self->LoadAsset<T>(name));
    });
    return request;
}

}  // namespace engine::bundles
