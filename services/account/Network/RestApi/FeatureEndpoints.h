#pragma once
// The endpoints of online-feature tags and partner links.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/BaseEndpoint.h"
#include "services/account/Network/RestApi/User.h"

namespace VelmoraNet::Network::RestApi {

class UserOnlineFeatureAddRemoveFeaturesEndpoint : public Endpoint {
public:
    /// Any user's tags by id (public scope).
    UserOnlineFeatureAddRemoveFeaturesEndpoint(std::int32_t userId,
                                               const std::vector<std::string>& featuresToAdd,
                                               const std::vector<std::string>& featuresToRemove,
                                               OAuthGate* gate = nullptr);
    /// The signed-in user's (private scope).
    UserOnlineFeatureAddRemoveFeaturesEndpoint(const std::vector<std::string>& featuresToAdd,
                                               const std::vector<std::string>& featuresToRemove,
                                               OAuthGate* gate = nullptr);

private:
    void Fill(const std::vector<std::string>& add, const std::vector<std::string>& remove);
};

/// Gives one tag to the signed-in user; the two forms differ only in the token they wait for.
class UserOnlineFeatureGiveEndpoint : public Endpoint {
public:
    enum class Scope { Public, Private };
    UserOnlineFeatureGiveEndpoint(const std::string& tag, Scope scope, OAuthGate* gate = nullptr);
};

class UserPartnerLinkUnlinkPartnersEndpoint : public Endpoint {
public:
    UserPartnerLinkUnlinkPartnersEndpoint(const std::optional<std::vector<UserPartnerPartnerData>>& add,
                                          const std::optional<std::vector<UserPartnerPartnerData>>& remove,
                                          OAuthGate* gate = nullptr);

protected:
    std::shared_ptr<ApiResponseError> _ParseError() override;
};

}  // namespace VelmoraNet::Network::RestApi
