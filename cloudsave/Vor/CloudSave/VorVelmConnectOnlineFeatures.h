#pragma once
// Stands for the account's product tags until the game's login panel lands: the collection menu
// asks to grant or remove the tag of a toggled product ("vor-product-" + its code), and the title
// screen asks for the merge after a sign-in. Nothing is sent; the grant and remove requests are
// only remembered, so the menu's callers can be checked.

#include <string>
#include <vector>

namespace Qor::Vor::CloudSave {

class VorVelmConnectOnlineFeatures {
public:
    static constexpr const char* kProductTag = "vor-product-";

    /// One request the menu made: the product code and whether it was a grant.
    struct Request {
        std::string productCode;
        bool add = false;
        bool operator==(const Request&) const = default;
    };

    static void AddProductToAccount(const std::string& productCode) { s_requests.push_back({productCode, true}); }
    static void RemoveProductFromAccount(const std::string& productCode) { s_requests.push_back({productCode, false}); }
    static void SyncUserCollection() {}

    /// The requests so far, oldest first (tests).
    static std::vector<Request>& Requests() { return s_requests; }

private:
    inline static std::vector<Request> s_requests;
};

}  // namespace Qor::Vor::CloudSave
