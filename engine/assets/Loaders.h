#pragma once
// Loaders turn a file's bytes into an asset of one type. Each asset kind registers one, once:
//
//   engine::assets::RegisterLoader(engine::assets::Loader<Texture, DecodedImage>{
//       .extensions = {".png", ".jpg"},
//       .prepare = [](AssetSource&& src) -> Result<DecodedImage> { ... decode src.bytes ... },   // any thread
//       .build = [](DecodedImage&& img, const AssetInfo& info) -> Result<std::shared_ptr<Texture>> { ... },  // main thread
//   });
//
// Loads read the bytes and run `prepare` on the thread pool when asynchronous, then `build` on the
// main thread. Text, data assets, scene files and templates have loaders built in. A type T is
// loaded by the loader of its root: `T::DescribedRoot` when it names one (every data asset is
// loaded by the DataAsset loader), else T itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Result.h"

namespace engine::assets {

/// Which asset is being loaded, for the asset's name and for messages.
struct AssetInfo {
    std::string path;  ///< the resource path asked for ("Audio/Single/UI_Button1")
    std::string file;  ///< the file it came from ("Audio/Single/UI_Button1.ogg"), relative to its folder or archive
};

/// A file's contents, handed to a loader.
struct AssetSource {
    AssetInfo info;
    std::vector<std::uint8_t> bytes;
};

template <class T, class Prepared = AssetSource>
struct Loader {
    /// Tried in order after the path itself when the path names no file ("X" -> "X.png", "X.jpg").
    /// Empty: any file whose name without its last extension is the path's last part.
    std::vector<std::string> extensions;
    /// Cached assets are shared by every load of the same path; uncached ones are loaded each time.
    bool cache = true;
    /// Any thread: decodes the bytes. Empty: the source itself is the prepared value.
    std::function<Result<Prepared>(AssetSource&& source)> prepare;
    /// Main thread: makes the asset.
    std::function<Result<std::shared_ptr<T>>(Prepared&& prepared, const AssetInfo& info)> build;
};

namespace detail {

template <class T>
struct LoaderRootImpl {
    using type = T;
};
template <class T>
    requires requires { typename T::DescribedRoot; }
struct LoaderRootImpl<T> {
    using type = typename T::DescribedRoot;
};
template <class T>
using LoaderRootOf = typename LoaderRootImpl<T>::type;

struct ErasedLoader {
    std::type_index root = typeid(void);
    std::string rootName;
    std::vector<std::string> extensions;
    bool cache = true;
    std::function<Result<std::shared_ptr<void>>(AssetSource&&)> prepare;
    /// Gives the asset as a pointer to its root type.
    std::function<Result<std::shared_ptr<void>>(std::shared_ptr<void>&& prepared, const AssetInfo&)> build;
};

void AddLoader(ErasedLoader loader);
/// The loader for a root type (the built-in ones are added on first use); null when none.
std::shared_ptr<const ErasedLoader> FindLoader(std::type_index root);
std::string DemangledName(const std::type_info& type);
/// The registered name of a type when it has one ("Settings"), else its C++ name.
std::string TypeNameFor(std::type_index type);

/// `root` (an object of T's loader root) as T; null when it is not one.
template <class T>
T* RootCast(void* root) {
    using Root = LoaderRootOf<T>;
    auto* r = static_cast<Root*>(root);
    if constexpr (std::is_same_v<Root, T>) {
        return r;
    } else {
        return dynamic_cast<T*>(r);
    }
}

/// The type name of a root object for messages: its TypeName() when it has one, else its C++ name.
template <class Root>
std::string ObjectTypeName(const void* root) {
    const auto* r = static_cast<const Root*>(root);
    if constexpr (requires { r->TypeName(); }) {
        return std::string(r->TypeName());
    } else if constexpr (std::is_polymorphic_v<Root>) {
        return DemangledName(typeid(*r));
    } else {
        return DemangledName(typeid(Root));
    }
}

/// Runs a whole load on the calling (main) thread; the asset is not cached.
Result<std::shared_ptr<void>> LoadErased(const ErasedLoader& loader, AssetSource&& source);

}  // namespace detail

template <class T, class P>
void RegisterLoader(Loader<T, P> loader) {
    static_assert(std::is_same_v<detail::LoaderRootOf<T>, T>, "register the loader of the root type");
    detail::ErasedLoader e;
    e.root = typeid(T);
    e.rootName = detail::DemangledName(typeid(T));
    e.extensions = std::move(loader.extensions);
    e.cache = loader.cache;
    if (loader.prepare) {
        e.prepare = [prepare = std::move(loader.prepare)](AssetSource&& src) -> Result<std::shared_ptr<void>> {
            auto r = prepare(std::move(src));
            if (!r) return r.error();
            return std::shared_ptr<void>(std::make_shared<P>(std::move(r).value()));
        };
    } else {
        // Without `prepare` the source itself is passed on, which only a loader of sources can take.
        e.prepare = [](AssetSource&& src) -> Result<std::shared_ptr<void>> {
            if constexpr (std::is_same_v<P, AssetSource>) {
                return std::shared_ptr<void>(std::make_shared<AssetSource>(std::move(src)));
            } else {
                return MakeError(src.info.file + ": the loader has no prepare step");
            }
        };
    }
    e.build = [build = std::move(loader.build)](std::shared_ptr<void>&& prepared,
                                                const AssetInfo& info) -> Result<std::shared_ptr<void>> {
        auto r = build(std::move(*static_cast<P*>(prepared.get())), info);
        if (!r) return r.error();
        std::shared_ptr<T> object = std::move(r).value();
        if (!object) return MakeError(info.file + ": the loader gave nothing");
        return std::shared_ptr<void>(std::move(object));
    };
    detail::AddLoader(std::move(e));
}

/// Loads an asset from bytes that did not come from the resource folder (content bundles). The
/// asset is not cached: it is freed with its last handle.
template <class T>
Result<Asset<T>> LoadFromSource(AssetSource source) {
    using Root = detail::LoaderRootOf<T>;
    auto loader = detail::FindLoader(typeid(Root));
    if (!loader) return MakeError(source.info.file + ": no loader for " + detail::DemangledName(typeid(T)));
    std::string file = source.info.file;
    auto object = detail::LoadErased(*loader, std::move(source));
    if (!object) return object.error();
    T* typed = detail::RootCast<T>(object.value().get());
    if (!typed)
        return MakeError(file + " is a " + detail::ObjectTypeName<Root>(object.value().get()) + ", not a " +
                         detail::TypeNameFor(typeid(T)));
    auto entry = std::make_shared<detail::AssetEntry>();
    entry->object = std::move(object).value();
    return Asset<T>(std::move(entry), typed);
}

}  // namespace engine::assets
