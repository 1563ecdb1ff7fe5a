#pragma once
// Built-in resources by path. Paths are relative to the resource folder, with '/' between parts
// and usually without the extension: "Audio/Single/UI_Button1" finds "Audio/Single/UI_Button1.ogg"
// through the loader's extensions (see Loaders.h). Paths that leave the folder are refused.
//
//   auto text = Resources::Load<TextAsset>("_version");        // empty handle when missing
//   auto net = Resources::TryLoad<NetworkParameters>("Settings/Network");   // or the reason it failed
//   auto req = Resources::LoadAsync<Template>("Monsters/Ghoul");  co_await req;  req->asset();
//
// Loads and releases happen on the main thread. Loaded assets are cached by type and path; see
// Asset.h for how handles count users.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Loaders.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Result.h"

namespace engine::assets {

namespace detail {

/// An asynchronous load in flight. While it lives it keeps the loaded asset in use.
class LoadRequest : public AsyncOperation {
public:
    ~LoadRequest() override;
    /// Main thread, once: the loaded entry (or the error), then Complete().
    void Finish(std::shared_ptr<AssetEntry> entry, std::string error);
    const std::shared_ptr<AssetEntry>& entry() const { return entry_; }
    const std::string& failure() const { return error_; }

private:
    std::shared_ptr<AssetEntry> entry_;
    std::string error_;
};

Result<std::shared_ptr<AssetEntry>> LoadNow(std::type_index root, std::string_view path);
void LoadLater(std::type_index root, std::string_view path, std::shared_ptr<LoadRequest> request);
bool Exists(std::type_index root, std::string_view path);

template <class T>
Result<Asset<T>> TypedHandle(const std::shared_ptr<AssetEntry>& entry) {
    using Root = LoaderRootOf<T>;
    void* object = entry->object.get();
    if (!object) return MakeError("'" + entry->path + "' was freed");
    T* typed = RootCast<T>(object);
    if (!typed)
        return MakeError("'" + entry->path + "' is a " + ObjectTypeName<Root>(object) + ", not a " +
                         TypeNameFor(typeid(T)));
    return Asset<T>(entry, typed);
}

}  // namespace detail

/// An asynchronous load; awaitable in routines. `progress` goes 0 -> 0.5 (read) -> 0.9 (decoded) -> 1.
template <class T>
class ResourceRequest final : public detail::LoadRequest {
public:
    /// The asset once done; an empty handle when the load failed.
    Asset<T> asset() const {
        if (!isDone() || !entry()) return {};
        auto handle = detail::TypedHandle<T>(entry());
        return handle ? std::move(handle).value() : Asset<T>();
    }
    /// Why the load failed; empty while running and on success.
    std::string error() const {
        if (!isDone()) return {};
        if (!failure().empty() || !entry()) return failure();
        auto handle = detail::TypedHandle<T>(entry());
        return handle ? std::string() : handle.error().message;
    }
};

class Resources {
public:
    /// The resource folder. The default is "resources" beside the executable; the app sets the
    /// `--resources` folder here and tests their own. Changing it forgets the cache (assets still
    /// in use stay valid until their last handle lets go).
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    /// Whether `path` names a file that assets of type T load from.
    template <class T>
    static bool Exists(std::string_view path) {
        return detail::Exists(typeid(detail::LoaderRootOf<T>), path);
    }

    /// Loads at once (or gives the cached asset). The error names the path and what went wrong.
    template <class T>
    static Result<Asset<T>> TryLoad(std::string_view path) {
        auto entry = detail::LoadNow(typeid(detail::LoaderRootOf<T>), path);
        if (!entry) return entry.error();
        return detail::TypedHandle<T>(entry.value());
    }
    /// Loads at once; an empty handle when there is no such resource. A resource that exists but
    /// cannot be loaded is logged as an error.
    template <class T>
    static Asset<T> Load(std::string_view path);

    /// Reads and decodes on the thread pool, builds on the main thread. A cached asset completes at once.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        detail::LoadLater(typeid(detail::LoaderRootOf<T>), path, request);
        return request;
    }

    /// Frees, at the start of the next frame, every cached asset that no handle uses (after the
    /// deferred destroys of this frame have let go of theirs). Awaitable.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    /// Cached assets, used or not (diagnostics and tests).
    static std::size_t cachedCount();

private:
    static void LogLoadFailure(const std::string& message);
};

template <class T>
Asset<T> Resources::Load(std::string_view path) {
    auto result = TryLoad<T>(path);
    if (result) return std::move(result).value();
    if (Exists<T>(path)) LogLoadFailure(result.error().message);
    return {};
}

}  // namespace engine::assets
