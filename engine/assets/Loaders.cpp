/*
 * Keeps the shared table of type-erased loaders, one for each root type, and runs a load's prepare
 * and build steps in order. A lock guards the table, and lookups return shared ownership, so a
 * loader stays usable after the lock is released even if its entry is replaced.
 */
#include "engine/assets/Loaders.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "engine/assets/Registry.h"
#include "engine/assets/detail/Internal.h"
#include "engine/core/Component.h"

namespace engine::assets::detail {
namespace {

struct LoaderTable {
    std::shared_mutex mutex;
    std::map<std::type_index, std::shared_ptr<const ErasedLoader>> byRoot;
};

LoaderTable& Table() {
    static LoaderTable table;
    return table;
}

void EnsureBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextLoader();
        RegisterDataAssetLoader();
        RegisterTreeFileLoaders();
    });
}

}  // namespace

void AddLoader(ErasedLoader loader) {
    auto& t = Table();
    std::unique_lock lock(t.mutex);
    // Read before the move below, because an assignment evaluates its right side first.
    const std::type_index root = loader.root;
    t.byRoot[root] = std::make_shared<const ErasedLoader>(std::move(loader));
}

std::shared_ptr<const ErasedLoader> FindLoader(std::type_index root) {
    // Must come before the lock: built-in registration reaches AddLoader, which locks the same
    // mutex exclusively and would deadlock.
    EnsureBuiltins();
    auto& t = Table();
    std::shared_lock lock(t.mutex);
    auto it = t.byRoot.find(root);
    return it == t.byRoot.end() ? nullptr : it->second;
}

std::string DemangledName(const std::type_info& type) { return engine::detail::DemangledName(type.name()); }

std::string TypeNameFor(std::type_index type) {
    if (const TypeInfo* info = Registry::FindType(type)) return info->name();
    return engine::detail::DemangledName(type.name());
}

Result<std::shared_ptr<void>> LoadErased(const ErasedLoader& loader, AssetSource&& source) {
    // Copied because prepare consumes the source and build still needs the path and file.
    AssetInfo info = source.info;
    auto prepared = loader.prepare(std::move(source));
    if (!prepared) return prepared.error();
    return loader.build(std::move(prepared).value(), info);
}

}  // namespace engine::assets::detail
