#pragma once
// VorVelmConnectOnlineFeatures: the owned products as feature tags of the account, one tag a
// product ("vor-product-" + its code). The collection menu grants or removes a toggled product's
// tag; after a sign-in SyncUserCollection merges the account's tags with the local collection,
// only ever adding. Static members only; main thread.

#include <string>

#include "cloudsave/CloudSave/VelmConnectOnlineFeatures.h"

namespace Qor::Vor::CloudSave {

class VorVelmConnectOnlineFeatures : public Core::CloudSave::VelmConnectOnlineFeatures {
public:
    static constexpr const char* kProductTag = "vor-product-";

    static std::string ProductTag(const std::string& productCode) { return kProductTag + productCode; }
    /// Grants the product's tag unless the account has it.
    static void AddProductToAccount(const std::string& productCode);
    /// Removes the product's tag when the account has it.
    static void RemoveProductFromAccount(const std::string& productCode);
    /// The account learns the device's products and the device the account's. Nothing without a
    /// user record (the gate also answers a sign-in whose record could not be fetched).
    static void SyncUserCollection();
};

}  // namespace Qor::Vor::CloudSave
