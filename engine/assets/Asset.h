#pragma once
// Asset<T>: a counted handle to a loaded asset. Every handle is one user of the asset:
//   - copying a handle adds a user; destroying one removes it. An asset nobody uses stays cached
//     until Resources::UnloadUnusedAssets (so loading it again is free);
//   - Release() removes this handle's user and frees the asset when it was the last one, so an
//     asset shared by two users is freed only when both have let go.
// Copies made with CopyAsset are not cached: they are freed with their last handle.
// A handle may be destroyed on any thread; Release and loading happen on the main thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine::assets {

namespace detail {

struct AssetEntry {
    std::shared_ptr<void> object;  ///< the asset, held as its loader's root type
    std::string path;              ///< the resource path it was loaded from; empty for copies
    std::string key;               ///< its key in the cache; empty when it was never cached
    std::atomic<int> users{0};
    std::atomic<bool> cached{false};
};

void AddUser(AssetEntry& entry);
/// Removes one user; with `release`, a cached asset is freed when no user is left. Uncached
/// entries are freed with their last user either way.
void DropUser(const std::shared_ptr<AssetEntry>& entry, bool release);

}  // namespace detail

template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(const Asset& other) : entry_(other.entry_), ptr_(other.ptr_) {
        if (entry_) detail::AddUser(*entry_);
    }
    Asset(Asset&& other) noexcept : entry_(std::move(other.entry_)), ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Asset(const Asset<U>& other) : entry_(other.entry_), ptr_(other.ptr_) {
        if (entry_) detail::AddUser(*entry_);
    }
    Asset& operator=(Asset other) noexcept {
        std::swap(entry_, other.entry_);
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~Asset() { Reset(false); }

    /// The asset; null for an empty handle. Do not keep the pointer past the current call.
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    /// The resource path it was loaded from ("Settings/Network"); empty for copies and empty handles.
    const std::string& path() const {
        static const std::string kNone;
        return entry_ ? entry_->path : kNone;
    }
    /// How many handles use the asset now (0 for an empty handle).
    int users() const { return entry_ ? entry_->users.load() : 0; }

    /// Lets go of the asset, freeing it when this was its last user. The handle becomes empty.
    void Release() { Reset(true); }
    /// Lets go without freeing (an unused cached asset waits for UnloadUnusedAssets).
    void reset() { Reset(false); }

    /// The same asset as U (dynamic_cast); empty when it is not a U.
    template <class U>
    Asset<U> As() const {
        U* p = dynamic_cast<U*>(ptr_);
        return p ? Asset<U>(entry_, p) : Asset<U>();
    }

    bool operator==(const Asset& other) const { return ptr_ == other.ptr_; }

    /// A handle to `object` that no cache holds (copies, assets made in code).
    static Asset Own(std::shared_ptr<T> object) {
        if (!object) return {};
        auto entry = std::make_shared<detail::AssetEntry>();
        T* raw = object.get();
        entry->object = std::move(object);
        return Asset(std::move(entry), raw);
    }

    /// Host internals (the loaders): a new user of `entry`, seen as `ptr`.
    Asset(std::shared_ptr<detail::AssetEntry> entry, T* ptr) : entry_(std::move(entry)), ptr_(ptr) {
        if (entry_) detail::AddUser(*entry_);
    }

private:
    template <class U>
    friend class Asset;

    void Reset(bool release) {
        if (!entry_) return;
        auto entry = std::move(entry_);
        entry_.reset();
        ptr_ = nullptr;
        detail::DropUser(entry, release);
    }

    std::shared_ptr<detail::AssetEntry> entry_;
    T* ptr_ = nullptr;
};

}  // namespace engine::assets
