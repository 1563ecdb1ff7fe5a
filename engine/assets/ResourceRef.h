#pragma once
// ResourceRef<T>: a field that refers to a built-in resource by path, loaded on first use.
// In files: "Sprites/Board" (or null / "" for none). Copies share the loaded asset.

#include <string>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"

namespace engine::assets {

template <class T>
class ResourceRef {
public:
    ResourceRef() = default;
    explicit ResourceRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    /// Points at another resource; the asset loaded for the old path is let go.
    void SetPath(std::string path) {
        path_ = std::move(path);
        asset_.reset();
    }

    /// The asset, loaded now when it is not yet; null without a path or when the resource is
    /// missing (then the next call tries again). Do not keep the pointer past the current call.
    T* Get() const {
        if (!asset_ && !path_.empty()) asset_ = Resources::Load<T>(path_);
        return asset_.get();
    }
    T* operator->() const { return Get(); }
    /// The handle to the loaded asset (empty when not loaded).
    const Asset<T>& asset() const { return asset_; }
    bool IsLoaded() const { return static_cast<bool>(asset_); }

    /// Uses `asset` (a copy, or one loaded asynchronously) instead of loading the path.
    void Set(Asset<T> asset) { asset_ = std::move(asset); }
    /// Releases the loaded asset (freed when no one else uses it); the path stays.
    void Unload() { asset_.Release(); }

private:
    std::string path_;
    mutable Asset<T> asset_;
};

namespace detail {
bool ReadResourcePath(ReadContext& ctx, const Json& value, std::string& out);
}

template <class T>
struct ValueTraits<ResourceRef<T>> {
    static std::string Name() { return "resource path"; }
    static void Read(ReadContext& ctx, const Json& value, ResourceRef<T>& out) {
        std::string path;
        if (detail::ReadResourcePath(ctx, value, path)) out.SetPath(std::move(path));
    }
};

}  // namespace engine::assets
