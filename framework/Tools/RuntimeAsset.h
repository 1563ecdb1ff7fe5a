#pragma once
// RuntimeAsset<T>: a reference to a built-in resource by its editor path ("Assets/Resources/
// Textures/Door.png"), loaded on first use or in the background, and released explicitly.
// In files: {"Path": "Assets/Resources/Textures/Door.png"}.

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Routine.h"

template <class T>
class RuntimeAsset {
public:
    template <class B>
    static void Describe(B& t) {
        t.Field("Path", &RuntimeAsset::Path);
    }

    RuntimeAsset() = default;
    explicit RuntimeAsset(std::string path) : Path(std::move(path)) {}
    virtual ~RuntimeAsset() = default;  // forgets the cached asset without releasing it from the cache

    std::string Path;

    /// The asset, loaded at once when nothing is cached; null without a path or when the resource
    /// is missing (then the next access tries again). Do not keep the pointer past the current call.
    T* Asset() {
        if (!HasPath()) return nullptr;
        if (!_cachedAsset) _cachedAsset = engine::assets::Resources::Load<T>(GetTrimmedPath(Path));
        return _cachedAsset.get();
    }
    bool IsLoaded() const { return static_cast<bool>(_cachedAsset); }
    bool HasPath() const { return !Path.empty(); }

    /// Loads in the background; ends at once when cached or without a path. The caller keeps this
    /// object alive until the routine ends.
    engine::Routine LoadAsync() {
        if (_cachedAsset || !HasPath()) co_return;
        auto request = engine::assets::Resources::LoadAsync<T>(GetTrimmedPath(Path));
        co_await request;
        _cachedAsset = request->asset();
    }

    /// Releases the cached asset and forgets it.
    void Unload() {
        if (_cachedAsset) _cachedAsset.Release();
    }
    virtual void Dispose() { Unload(); }

    /// Removes a leading "Assets/", then a leading "Resources/", then the extension.
    static std::string GetTrimmedPath(const std::string& path) {
        if (path.empty()) return path;
        std::string out = path;
        if (out.starts_with("Assets/")) out.erase(0, 7);
        if (out.starts_with("Resources/")) out.erase(0, 10);
        if (auto dot = out.rfind('.'); dot != std::string::npos) out.resize(dot);
        return out;
    }

private:
    engine::assets::Asset<T> _cachedAsset;
};
