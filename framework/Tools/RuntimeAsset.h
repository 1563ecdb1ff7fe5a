#pragma once
// RuntimeAsset<T>: a reference to a built-in resource by its editor path ("Assets/Resources/
// Textures/Door.png"), loaded on first use or in the background, and released explicitly.
// In files: {"Path": "Assets/Resources/Textures/Door.png"}.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Routine.h"

namespace runtime_asset_detail {
template <class T>
struct Slot {
    engine::assets::Asset<T> asset;
};
/// Waits for the request (none: ends at once), then calls `onDone`. Not a template: the routine
/// frame of a template coroutine here trips the compiler under the sanitizers.
engine::Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> request, std::function<void()> onDone);
}  // namespace runtime_asset_detail

template <class T>
class RuntimeAsset {
public:
    template <class B>
    static void Describe(B& t) {
        t.Field("Path", &RuntimeAsset::Path);
    }

    RuntimeAsset() = default;
    explicit RuntimeAsset(std::string path) : Path(std::move(path)) {}
    // A copy has its own cache slot; a move takes the slot along, so a background load lands in
    // the record wherever it has moved.
    RuntimeAsset(const RuntimeAsset& other) : Path(other.Path), _slot(std::make_shared<Slot>(*other._slot)) {}
    RuntimeAsset(RuntimeAsset&& other) noexcept : Path(std::move(other.Path)), _slot(TakeSlot(other)) {}
    RuntimeAsset& operator=(const RuntimeAsset& other) {
        if (this != &other) {
            Path = other.Path;
            _slot = std::make_shared<Slot>(*other._slot);
        }
        return *this;
    }
    RuntimeAsset& operator=(RuntimeAsset&& other) noexcept {
        if (this != &other) {
            Path = std::move(other.Path);
            _slot = TakeSlot(other);
        }
        return *this;
    }
    virtual ~RuntimeAsset() = default;  // forgets the cached asset without releasing it from the cache

    std::string Path;

    /// The asset, loaded at once when nothing is cached; null without a path or when the resource
    /// is missing (then the next access tries again). Do not keep the pointer past the current call.
    T* Asset() {
        if (!HasPath()) return nullptr;
        if (!_slot->asset) _slot->asset = engine::assets::Resources::Load<T>(GetTrimmedPath(Path));
        return _slot->asset.get();
    }
    /// The asset as a shared pointer for holders that outlive the call (a renderer's sprite): it
    /// counts as a user of the cached asset while held. Null as Asset() is.
    std::shared_ptr<T> Shared() {
        T* asset = Asset();
        if (!asset) return nullptr;
        return std::shared_ptr<T>(std::make_shared<engine::assets::Asset<T>>(_slot->asset), asset);
    }
    bool IsLoaded() const { return static_cast<bool>(_slot->asset); }
    bool HasPath() const { return !Path.empty(); }

    /// Loads in the background; ends at once when cached or without a path. The record may move
    /// or go meanwhile: the routine holds its cache slot, not the record.
    engine::Routine LoadAsync() {
        if (_slot->asset || !HasPath()) return runtime_asset_detail::AwaitLoad(nullptr, nullptr);
        auto request = engine::assets::Resources::LoadAsync<T>(GetTrimmedPath(Path));
        return runtime_asset_detail::AwaitLoad(request, [slot = _slot, request] { slot->asset = request->asset(); });
    }

    /// Releases the cached asset and forgets it.
    void Unload() {
        if (_slot->asset) _slot->asset.Release();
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
    using Slot = runtime_asset_detail::Slot<T>;

    static std::shared_ptr<Slot> TakeSlot(RuntimeAsset& other) {
        return std::exchange(other._slot, std::make_shared<Slot>());
    }

    std::shared_ptr<Slot> _slot = std::make_shared<Slot>();
};
