#pragma once
// Data assets: objects whose fields come from a JSON file with a `type` member naming a registered
// data-asset type (the content database, settings such as the network parameters, skins):
//
//   { "type": "NetworkParameters", "baseUrl": "https://example.test", "timeoutSeconds": 20 }
//
//   class NetworkParameters : public engine::assets::DataAsset {
//   public:
//       static void Describe(engine::assets::TypeBuilder<NetworkParameters>& t) { t.Field("baseUrl", &NetworkParameters::baseUrl); ... }
//       std::string baseUrl; float timeoutSeconds = 10;
//   };
//   engine::assets::Register<NetworkParameters>("NetworkParameters");
//   auto net = engine::assets::Resources::Load<NetworkParameters>("Settings/Network");   // "Settings/Network.json"
//
// A data asset cannot refer to objects of a scene; it may hold ResourceRef fields.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"

namespace engine::assets {

class DataAsset {
public:
    /// Every data asset is made, loaded and held as a DataAsset.
    using DescribedRoot = DataAsset;

    DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    /// The file name without folder and extension ("Network"); set in code for assets made in code.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The registered type name ("NetworkParameters"); the C++ name when the type is not registered.
    std::string TypeName() const;
    /// The errors found when it was loaded (each was logged); the asset loaded without those fields.
    const std::vector<LoadError>& loadErrors() const { return loadErrors_; }

    /// A copy of the whole object (its most derived registered type); null when it cannot be copied.
    std::unique_ptr<DataAsset> Clone() const;

private:
    friend struct DataAssetLoading;
    std::string name_;
    std::vector<LoadError> loadErrors_;
};

/// A copy of a data asset (some screens copy a skin or a settings asset before changing it). The
/// copy is not cached: it is freed with its last handle. Empty when the asset cannot be copied.
template <class T>
    requires std::is_base_of_v<DataAsset, T>
Asset<T> CopyAsset(const T& asset) {
    std::unique_ptr<DataAsset> copy = asset.Clone();
    T* typed = dynamic_cast<T*>(copy.get());
    if (!typed) return {};
    copy.release();
    return Asset<T>::Own(std::shared_ptr<T>(typed));
}

}  // namespace engine::assets
