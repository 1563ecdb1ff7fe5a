/*
 * Builds the subscription requests and turns list replies into subscription data. Each constructor
 * puts together the URL from the class's path and an optional language segment, and the edit
 * request adds a PUT body. The two list requests share one ProcessResponse, while unsubscribing
 * reuses the edit request with an empty list.
 */
#include "services/account/Network/RestApi/SubscriptionEndpoints.h"

#include <algorithm>
#include <stdexcept>

#include "services/account/Network/RestApi/LoginText.h"

namespace VelmoraNet::Network::RestApi {
namespace {

bool Blank(const std::string& s) {
    // An empty string counts as blank too, since all_of is true for an empty range. The range '\t'
    // to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::string LangSuffix(const std::string& lang) {
    // "fr" gives "/fr"; a blank language adds no segment, so the path ends without a trailing
    // slash.
    return Blank(lang) ? "" : "/" + PathEscape(lang);
}

}  // namespace

void SubscriptionListEndpoint::ProcessResponse(const Completion& onCompletion) {
    const auto body = _JsonObjectBody();
    if (!body) {
        // The callback may be empty, so it is tested before each call. It gets either a value or
        // an error, with the other side left null.
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    if (onCompletion)
        onCompletion(
            UserSubscriptionGetSubscriptionData(UserSubscriptionGetSubscriptionJson::FromJson(*body)),
            nullptr);
}

SubscriptionsGetListEndpoint::SubscriptionsGetListEndpoint(const std::string& lang, OAuthGate* gate)
    : SubscriptionListEndpoint(true, gate) {
    DebugModuleName += ".Subscription.GetSubscription";
    // Unlike the user's own list, this one falls back to "/en" when the language is blank.
    _URL = std::string(_endpoint) + (Blank(lang) ? "/en" : LangSuffix(lang));
}

UserSubscriptionsGetListEndpoint::UserSubscriptionsGetListEndpoint(const std::string& lang, OAuthGate* gate)
    : SubscriptionListEndpoint(true, gate) {
    DebugModuleName += ".User.Subscription.GetSubscription";
    _URL = std::string(_endpoint) + LangSuffix(lang);
}

UserSubscriptionsEditSubscriptionsEndpoint::UserSubscriptionsEditSubscriptionsEndpoint(
    const std::optional<std::vector<std::int32_t>>& subscriptionID, const std::string& lang, OAuthGate* gate)
    : Endpoint(true, gate) {
    // Only a missing list is refused; an empty one is valid and is what the unsubscribe request
    // passes.
    if (!subscriptionID) throw std::invalid_argument("'subscriptionID' argument cannot be null");
    DebugModuleName += ".User.Subscription.EditSubscription";
    _URL = std::string(_endpoint) + LangSuffix(lang);
    _HttpMethod = "PUT";
    _Parameters = nlohmann::ordered_json{{"subscriptions", *subscriptionID}};
}

UserSubscriptionsUnsubscribeEndpoint::UserSubscriptionsUnsubscribeEndpoint(const std::string& lang,
                                                                           OAuthGate* gate)
    : UserSubscriptionsEditSubscriptionsEndpoint(std::vector<std::int32_t>{}, lang, gate) {
    // Appended after the base constructor has added its own name, so the debug name holds both
    // parts.
    DebugModuleName += ".User.Subcription.Unsubscription";
}

}  // namespace VelmoraNet::Network::RestApi
