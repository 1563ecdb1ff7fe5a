/*
 * Loads resources through the loader registered for their type and shares the results in one
 * process-wide cache. LoadNow does everything on the calling thread; LoadLater reads and prepares
 * on a pool thread, builds on the main thread and then finishes every request that joined the same
 * load. User counts decide what may be freed: an entry without users can stay cached until it is
 * forgotten, swept or dropped by a change of root. Objects are destroyed after the cache mutex is
 * released, since their destructors may come back to the cache and the mutex is not recursive.
 */
#include "engine/assets/Resources.h"

#include <mutex>
#include <unordered_map>

#include "engine/assets/detail/Internal.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/threads/Task.h"
#include "engine/threads/ThreadPool.h"

namespace engine::assets {
namespace detail {
namespace {

// One load under way. The cache's table and the pool job share it, so requests can join after the
// job was queued.
struct InFlight {
    std::vector<std::shared_ptr<LoadRequest>> waiters;  // guarded by the cache mutex
};

struct Cache {
    std::mutex mutex;
    std::filesystem::path root;
    bool rootSet = false;
    std::uint64_t generation = 0;  ///< bumped when the folder changes: loads from the old one are not cached
    std::unordered_map<std::string, std::shared_ptr<AssetEntry>> entries;
    std::unordered_map<std::string, std::shared_ptr<InFlight>> inFlight;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::filesystem::path DefaultRoot() {
    std::error_code ec;
    // Linux keeps a link to the running program here, so the default folder lies beside the
    // executable; only if the link cannot be read is the working directory used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec) / "resources";
    return exe.parent_path() / "resources";
}

// Picks the default only when a root is first needed, so an earlier SetRoot takes precedence.
// Returns a copy that callers can use without the lock.
std::filesystem::path CurrentRoot() {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (!c.rootSet) {
        c.root = DefaultRoot();
        c.rootSet = true;
    }
    return c.root;
}

// The loader's name is part of the key, so one path loaded through two loaders gives two entries.
// The path is used as requested: "Texts/Main" and "Texts/Main.csv" are cached apart even when they
// find the same file.
std::string KeyOf(const ErasedLoader& loader, std::string_view path) { return loader.rootName + '\n' + std::string(path); }

std::shared_ptr<AssetEntry> CachedEntry(const std::string& key) {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto it = c.entries.find(key);
    return it == c.entries.end() ? nullptr : it->second;
}

std::shared_ptr<AssetEntry> MakeEntry(std::shared_ptr<void> object, std::string_view path, const std::string& key,
                                      bool cache, std::uint64_t generation) {
    // Declared before the lock, so a copy that loses to an earlier load is destroyed after the
    // mutex is released.
    auto entry = std::make_shared<AssetEntry>();
    entry->object = std::move(object);
    entry->path = std::string(path);
    if (!cache) return entry;
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    // A load begun at generation 3 that ends at 4 still gives its caller the asset, but must not
    // put it under a key that now means the new folder.
    if (c.generation != generation) return entry;  // the folder changed meanwhile
    // A load of the same asset that finished first wins; this copy is dropped.
    if (auto it = c.entries.find(key); it != c.entries.end()) return it->second;
    entry->key = key;
    entry->cached = true;
    c.entries.emplace(key, entry);
    return entry;
}

struct Located {
    std::shared_ptr<const ErasedLoader> loader;
    std::filesystem::path root;
    std::filesystem::path file;  ///< relative to root
};

// Checks the loader and the text of the path before touching the disk. The path check must come
// before the search, which joins the path to the root as it is.
Result<Located> Locate(std::type_index rootType, std::string_view path) {
    Located out;
    out.loader = FindLoader(rootType);
    if (!out.loader) return MakeError("no loader for " + engine::detail::DemangledName(rootType.name()));
    if (std::string why = CheckResourcePath(path); !why.empty()) return MakeError(why);
    out.root = CurrentRoot();
    out.file = FindResourceFile(out.root, path, out.loader->extensions);
    if (out.file.empty()) {
        std::string tried;
        // Extensions .png and .jpg make the message end in " (as .png, .jpg)"; with no extensions
        // nothing is added.
        for (const std::string& ext : out.loader->extensions) tried += (tried.empty() ? " (as " : ", ") + ext;
        return MakeError("no resource '" + std::string(path) + "'" + (tried.empty() ? "" : tried + ")"));
    }
    return out;
}

Result<AssetSource> ReadSource(const Located& at, std::string_view path) {
    AssetSource source;
    source.info.path = std::string(path);
    source.info.file = at.file.generic_string();
    auto bytes = ReadWholeFile(at.root / at.file);
    if (!bytes) return MakeError(source.info.file + ": " + bytes.error().message);
    source.bytes = std::move(bytes).value();
    return source;
}

// Ends a load for all its requests, with either an entry or an error. A key that is no longer in
// flight is ignored.
void FinishAll(const std::string& key, const std::shared_ptr<AssetEntry>& entry, const std::string& error) {
    auto& c = TheCache();
    std::vector<std::shared_ptr<LoadRequest>> waiters;
    {
        std::lock_guard lock(c.mutex);
        auto it = c.inFlight.find(key);
        if (it == c.inFlight.end()) return;
        waiters = std::move(it->second->waiters);
        // Removed under the same lock that takes the waiters, so a request either joined in time
        // to be finished below or starts a load of its own.
        c.inFlight.erase(it);
    }
    // Runs outside the lock, because completing a request may lead back into the cache.
    for (auto& w : waiters) w->Finish(entry, error);
}

void SetProgressAll(const std::shared_ptr<InFlight>& flight, float progress) {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    for (auto& w : flight->waiters) w->SetProgress(progress);
}

}  // namespace

LoadRequest::~LoadRequest() {
    // Gives back the use that Finish took; a request that failed or never finished holds none.
    if (entry_) DropUser(entry_, false);
}

void LoadRequest::Finish(std::shared_ptr<AssetEntry> entry, std::string error) {
    entry_ = std::move(entry);
    // The request counts as a user before it completes, so a sweep cannot free the asset before
    // the requester takes its own handle.
    if (entry_) AddUser(*entry_);
    error_ = std::move(error);
    Complete();
}

void ForgetCached(const std::shared_ptr<AssetEntry>& entry) {
    auto& c = TheCache();
    std::shared_ptr<void> freed;  // destroyed outside the lock: an asset's destructor may let go of others
    {
        std::lock_guard lock(c.mutex);
        if (entry->users.load() != 0) return;  // a load handed it out again meanwhile
        // The key may by now belong to a newer entry, for example after a change of root, so only
        // this very entry is erased.
        if (auto it = c.entries.find(entry->key); it != c.entries.end() && it->second == entry) c.entries.erase(it);
        entry->cached = false;
        freed = std::move(entry->object);
    }
}

// Finds the file without reading it; a missing loader or a refused path also gives false.
bool Exists(std::type_index root, std::string_view path) { return Locate(root, path).ok(); }

// Does not join a load already in flight for the same key: it reads the file itself, and MakeEntry
// keeps whichever result is cached first.
Result<std::shared_ptr<AssetEntry>> LoadNow(std::type_index rootType, std::string_view path) {
    auto loader = FindLoader(rootType);
    if (!loader) return MakeError("no loader for " + engine::detail::DemangledName(rootType.name()));
    const std::string key = KeyOf(*loader, path);
    if (loader->cache)
        if (auto cached = CachedEntry(key)) return cached;
    // Noted before the root is used, so that a folder change during the load keeps the result out
    // of the cache.
    const std::uint64_t generation = TheCache().generation;
    auto at = Locate(rootType, path);
    if (!at) return at.error();
    auto source = ReadSource(at.value(), path);
    if (!source) return source.error();
    auto object = LoadErased(*loader, std::move(source).value());
    if (!object) return object.error();
    return MakeEntry(std::move(object).value(), path, key, loader->cache, generation);
}

// A missing loader, a cached asset or a path that cannot be located finishes the request before
// this returns; otherwise it completes from the main thread.
void LoadLater(std::type_index rootType, std::string_view path, std::shared_ptr<LoadRequest> request) {
    auto loader = FindLoader(rootType);
    if (!loader) return request->Finish(nullptr, "no loader for " + engine::detail::DemangledName(rootType.name()));
    const std::string key = KeyOf(*loader, path);
    if (loader->cache)
        if (auto cached = CachedEntry(key)) return request->Finish(cached, {});
    auto at = Locate(rootType, path);
    if (!at) return request->Finish(nullptr, at.error().message);

    // Cached assets are read once for every request waiting on them; uncached ones once a request.
    const std::string flightKey =
        loader->cache ? key : key + '\n' + std::to_string(reinterpret_cast<std::uintptr_t>(request.get()));
    auto& c = TheCache();
    std::shared_ptr<InFlight> flight;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(c.mutex);
        generation = c.generation;
        if (auto it = c.inFlight.find(flightKey); it != c.inFlight.end()) {
            // The job already queued for this key will finish this request too, so no second one
            // is started.
            it->second->waiters.push_back(std::move(request));
            return;
        }
        flight = std::make_shared<InFlight>();
        flight->waiters.push_back(std::move(request));
        c.inFlight.emplace(flightKey, flight);
    }
    // Everything is captured by value, since the job outlives this call.
    ThreadPool::Queue([loader, located = std::move(at).value(), resourcePath = std::string(path), key, flightKey,
                       flight, generation]() mutable {
        // Reading and decoding leave the main thread; building stays on it.
        auto source = ReadSource(located, resourcePath);
        if (source) SetProgressAll(flight, 0.5f);
        // A read error is carried on as the prepared result, so both kinds of failure reach the
        // requests through the main thread.
        Result<std::shared_ptr<void>> prepared = source ? loader->prepare(std::move(source).value())
                                                        : Result<std::shared_ptr<void>>(source.error());
        if (prepared) SetProgressAll(flight, 0.9f);
        RunOnMainThread([loader, resourcePath, key, flightKey, generation, prepared = std::move(prepared),
                         file = located.file.generic_string()]() mutable {
            // Each way out has to go through FinishAll; otherwise the requests would never
            // complete and the key would stay in flight.
            if (!prepared) return FinishAll(flightKey, nullptr, prepared.error().message);
            auto object = loader->build(std::move(prepared).value(), AssetInfo{resourcePath, file});
            if (!object) return FinishAll(flightKey, nullptr, object.error().message);
            // MakeEntry runs first, as an argument, so a cacheable asset is in the cache before
            // its key leaves the in-flight table. The two keys differ only for uncached loaders.
            FinishAll(flightKey, MakeEntry(std::move(object).value(), resourcePath, key, loader->cache, generation), {});
        });
    });
}

}  // namespace detail

void Resources::SetRoot(std::filesystem::path root) {
    auto& c = detail::TheCache();
    std::vector<std::shared_ptr<void>> freed;  // destroyed outside the lock
    {
        std::lock_guard lock(c.mutex);
        c.root = std::move(root);
        c.rootSet = true;
        // Loads already running are not cancelled; they compare their older number in MakeEntry
        // and stay uncached.
        ++c.generation;
        // Assets in use stay valid: they are no longer cached and go with their last handle.
        for (auto& [key, entry] : c.entries) {
            entry->cached = false;
            if (entry->users.load() == 0) freed.push_back(std::move(entry->object));
        }
        c.entries.clear();
    }
}

std::filesystem::path Resources::Root() { return detail::CurrentRoot(); }

// The sweep is posted to the current World when there is one; otherwise it runs here and the
// operation is already complete on return.
std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    auto sweep = [op] {
        auto& c = detail::TheCache();
        std::vector<std::shared_ptr<void>> freed;  // destroyed outside the lock: destructors may load or release
        {
            std::lock_guard lock(c.mutex);
            // A single pass: assets that lose their last user through the destructors run below
            // are not looked at again here.
            for (auto it = c.entries.begin(); it != c.entries.end();) {
                auto& entry = it->second;
                if (entry->users.load() == 0) {
                    entry->cached = false;
                    freed.push_back(std::move(entry->object));
                    it = c.entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Destroys the assets before completing, so whoever waits on the operation finds them
        // gone.
        freed.clear();
        op->Complete();
    };
    if (World::Exists()) {
        World::Current().Post(std::move(sweep));
    } else {
        sweep();
    }
    return op;
}

// Counts entries without users too, but not loads still in flight or assets dropped from the cache
// while in use.
std::size_t Resources::cachedCount() {
    auto& c = detail::TheCache();
    std::lock_guard lock(c.mutex);
    return c.entries.size();
}

void Resources::LogLoadFailure(const std::string& message) { Log::Error(message); }

}  // namespace engine::assets
