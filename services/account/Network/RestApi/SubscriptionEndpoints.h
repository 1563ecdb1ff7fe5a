/*
 * Declares one request class per subscription action, each fully set up by its constructor. The
 * two list requests inherit their reply handling from SubscriptionListEndpoint, and the
 * unsubscribe request is a special case of the edit request.
 */
#pragma once
// The newsletter subscriptions: the list on offer, the user's own, and changing them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/Network/RestApi/BaseEndpoint.h"

namespace VelmoraNet::Network::RestApi {

class SubscriptionListEndpoint : public EndpointT<UserSubscriptionGetSubscriptionData> {
public:
    using EndpointT<UserSubscriptionGetSubscriptionData>::EndpointT;

protected:
    // Passes the callback the parsed data, or no value and the request failure when the reply has
    // no JSON object.
    void ProcessResponse(const Completion& onCompletion) override;
};

class SubscriptionsGetListEndpoint : public SubscriptionListEndpoint {
public:
    static constexpr const char* _endpoint = "/main/v1/subscriptions";
    explicit SubscriptionsGetListEndpoint(const std::string& lang, OAuthGate* gate = nullptr);
};

class UserSubscriptionsGetListEndpoint : public SubscriptionListEndpoint {
public:
    // Same path as the edit request, which is told apart by its PUT method.
    static constexpr const char* _endpoint = "/main/v1/user/me/subscriptions";
    explicit UserSubscriptionsGetListEndpoint(const std::string& lang, OAuthGate* gate = nullptr);
};

class UserSubscriptionsEditSubscriptionsEndpoint : public Endpoint {
public:
    static constexpr const char* _endpoint = "/main/v1/user/me/subscriptions";
    // Optional so that no list, which throws std::invalid_argument, differs from an empty list,
    // which is sent as it is.
    UserSubscriptionsEditSubscriptionsEndpoint(const std::optional<std::vector<std::int32_t>>& subscriptionID,
                                               const std::string& lang, OAuthGate* gate = nullptr);
};

class UserSubscriptionsUnsubscribeEndpoint : public UserSubscriptionsEditSubscriptionsEndpoint {
public:
    // Takes no ids, because the empty list it sends is fixed.
    explicit UserSubscriptionsUnsubscribeEndpoint(const std::string& lang, OAuthGate* gate = nullptr);
};

}  // namespace VelmoraNet::Network::RestApi
