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
// other modules register); the manifest type is built in. Asynchronous loads unpack the entry on
// the thread pool and make the asset on the main thread. Main thread only.
//
// Bundles are outside input: only stored and deflated entries are read, none past its stated
// size, the ".bundle" entry to kMaxIndexBytes, an asset to kMaxAssetBytes, the whole bundle to
// kMaxBundleBytes.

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
#include "engine/threads/Task.h"

namespace engine::bundles {

class ZipReader;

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
    static constexpr std::uint64_t kMaxIndexBytes = std::uint64_t{4} << 10;
    static constexpr std::uint64_t kMaxAssetBytes = std::uint64_t{64} << 20;
    /// The archive, and what its entries unpack to in all.
    static constexpr std::uint64_t kMaxBundleBytes = std::uint64_t{512} << 20;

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
    /// Loads on a later frame: the entry is unpacked on the thread pool.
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
    /// Unpacks the archive's entry `archiveIndex` to at most kMaxAssetBytes; any thread.
    static Result<std::string> Unpack(const ZipReader& reader, const std::string& bundleName,
                                      std::size_t archiveIndex);
    /// Makes the asset of asset entry `entry` from its unpacked bytes; main thread.
    template <class T>
    Result<assets::Asset<T>> MakeAsset(std::string_view assetName, std::size_t entry, Result<std::string> bytes) const;
    Error Unloaded() const;

    std::string name_;
    std::shared_ptr<const ZipReader> reader_;  // shared with unpacking workers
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
Result<assets::Asset<T>> AssetBundle::MakeAsset(std::string_view assetName, std::size_t entry,
                                                Result<std::string> bytes) const {
    if (!bytes) return bytes.error();
    const std::string& file = assetNames_[entry];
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
Result<assets::Asset<T>> AssetBundle::LoadAsset(std::string_view assetName) const {
    auto entry = Find(assetName);
    if (!entry) return entry.error();
    return MakeAsset<T>(assetName, *entry, Unpack(*reader_, name_, assetIndex_[*entry]));
}

template <class T>
std::shared_ptr<AssetBundleRequest<T>> AssetBundle::LoadAssetAsync(std::string_view assetName) {
    auto request = std::make_shared<AssetBundleRequest<T>>();
    auto entry = Find(assetName);
    if (!entry) {
        World::Current().Post([request, error = entry.error()] { request->Finish(error); });
        return request;
    }
    ThreadPool::Queue([self = shared_from_this(), reader = reader_, request, name = std::string(assetName),
                       entry = *entry] {
        auto bytes = Unpack(*reader, self->name_, self->assetIndex_[entry]);
        RunOnMainThread([self, request, name, entry, bytes = std::move(bytes)]() mutable {
            if (self->isUnloaded()) return request->Finish(self->Unloaded());
            request->Finish(self->MakeAsset<T>(name, entry, std::move(bytes)));
        });
    });
    return request;
}

}  // namespace engine::bundles
