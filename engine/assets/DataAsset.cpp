/*
 * Builds data assets from JSON documents and copies them through the type registry. The loader
 * registered at the end parses the bytes in its prepare step and hands the document to
 * BuildDataAsset, which picks the type from the "type" member, creates the object and has a
 * ReadContext fill its fields. A wrong document shape or type fails the whole load, while errors
 * collected by the context are logged and stored on the asset, which is still returned.
 */
#include "engine/assets/DataAsset.h"

#include "engine/assets/Loaders.h"
#include "engine/assets/Registry.h"
#include "engine/assets/detail/Internal.h"

namespace engine::assets {

std::string DataAsset::TypeName() const {
    // The object is polymorphic, so typeid gives its most derived class even when called through a
    // DataAsset reference.
    if (const TypeInfo* info = Registry::FindType(typeid(*this))) return info->name();
    return detail::DemangledName(typeid(*this));
}

std::unique_ptr<DataAsset> DataAsset::Clone() const {
    const TypeInfo* info = Registry::FindType(typeid(*this));
    if (!info) return nullptr;
    // CopyRoot works on untyped pointers to the root type, so `this` is passed as a DataAsset
    // pointer and the result is cast back to the same type.
    return std::unique_ptr<DataAsset>(static_cast<DataAsset*>(info->CopyRoot(static_cast<const DataAsset*>(this))));
}

/// The loader's access to what a load sets on the asset.
struct DataAssetLoading {
    static void Finish(DataAsset& asset, std::string name, std::vector<LoadError> errors) {
        asset.name_ = std::move(name);
        asset.loadErrors_ = std::move(errors);
    }
};

namespace detail {
namespace {

Result<std::shared_ptr<DataAsset>> BuildDataAsset(Json&& doc, const AssetInfo& info) {
    auto fatal = [&](std::string field, std::string message) {
        return MakeError(LoadError{info.file, {}, std::move(field), std::move(message)}.ToString());
    };
    if (!doc.is_object()) return fatal({}, "expected an object with a \"type\", got " + JsonTypeName(doc));
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) return fatal("type", "a data asset needs a \"type\" naming its type");
    const std::string typeName = type->get<std::string>();
    const TypeInfo* typeInfo = Registry::Find(typeName);
    if (!typeInfo) return fatal("type", "unknown data asset type '" + typeName + "'");
    // The registry also holds other categories, such as components, which must not be created as a
    // DataAsset.
    if (typeInfo->category() != TypeCategory::DataAsset)
        return fatal("type", "'" + typeName + "' is not a data asset type");
    std::unique_ptr<DataAsset> asset = typeInfo->New<DataAsset>();
    if (!asset) return fatal("type", "data asset type '" + typeName + "' cannot be created");

    ReadContext ctx(info.file, /*allowReferences=*/false);
    {
        // The scope puts the type name in front of field names in errors, as in
        // "NetworkParameters.timeoutSeconds".
        ReadContext::FieldScope owner(ctx, typeInfo->name());
        ctx.ReadFields(*typeInfo, typeInfo->FromRoot(asset.get()), doc, {"type"});
    }
    LogErrors(ctx.errors());
    // The errors are copied out because the context ends with this function.
    DataAssetLoading::Finish(*asset, AssetNameOf(info.file), ctx.errors());
    return std::shared_ptr<DataAsset>(std::move(asset));
}

}  // namespace

void RegisterDataAssetLoader() {
    // Registered for the root type, so this one loader serves every data asset type. Parsing may
    // run on any thread; creating the object waits for the main thread.
    RegisterLoader(Loader<DataAsset, Json>{
        .extensions = {".json"},
        .cache = true,
        .prepare = [](AssetSource&& source) { return ParseJson(
                       std::string_view(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()),
                       source.info.file); },
        .build = BuildDataAsset,
    });
}

}  // namespace detail
}  // namespace engine::assets
