/*
 * Prepares the requests that change a user's feature tags and partner links. Each constructor
 * passes the base its token scope, refuses unusable arguments by throwing, and then fixes the
 * address, method and parameters. Nothing is sent until Execute, inherited from Endpoint, is
 * called, and the base then writes the parameters as the JSON body. Only the partner call reads
 * failed replies in its own way.
 */
#include "services/account/Network/RestApi/FeatureEndpoints.h"

#include <algorithm>
#include <stdexcept>

#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network::RestApi {
namespace {

constexpr const char* kFeaturesModule = ".User.OnlineFeatures.PatchOnlineFeature";

// True for an empty string too, since all_of holds on an empty range. Only ASCII white space
// counts (space and codes 9 to 13), so other Unicode spaces pass as text.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// An absent list gives [] just as an empty one does, and a partner without a user is written with
// an empty "partner_user". The key-value pairs in braces become one JSON object per partner.
nlohmann::ordered_json PartnerArray(const std::optional<std::vector<UserPartnerPartnerData>>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (list)
        for (const UserPartnerPartnerData& p : *list)
            out.push_back({{"partner", p.PartnerId()}, {"partner_user", p.PartnerUser().value_or("")}});
    return out;
}

}  // namespace

UserOnlineFeatureAddRemoveFeaturesEndpoint::UserOnlineFeatureAddRemoveFeaturesEndpoint(
    std::int32_t userId, const std::vector<std::string>& featuresToAdd,
    const std::vector<std::string>& featuresToRemove, OAuthGate* gate)
    : Endpoint(false, gate) {
    Fill(featuresToAdd, featuresToRemove);
    _URL = "/main/v1/user/" + std::to_string(userId) + "/features";
}

UserOnlineFeatureAddRemoveFeaturesEndpoint::UserOnlineFeatureAddRemoveFeaturesEndpoint(
    const std::vector<std::string>& featuresToAdd, const std::vector<std::string>& featuresToRemove,
    OAuthGate* gate)
    : Endpoint(true, gate) {
    Fill(featuresToAdd, featuresToRemove);
    _URL = "/main/v1/user/me/features";
}

// Shared by both constructors and meant to run once per object, because it appends to
// DebugModuleName. An empty list leaves its key out: adding "a" and removing nothing gives
// {"add":["a"]}.
void UserOnlineFeatureAddRemoveFeaturesEndpoint::Fill(const std::vector<std::string>& add,
                                                      const std::vector<std::string>& remove) {
    if (add.empty() && remove.empty())
        throw std::invalid_argument(
            "'featuresToAdd' and 'featuresToRemove' arguments are both optional, but both cannot be omitted");
    DebugModuleName += kFeaturesModule;
    _HttpMethod = KHttpVervPatch;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    if (!add.empty()) p["add"] = add;
    if (!remove.empty()) p["remove"] = remove;
    _Parameters = std::move(p);
}

UserOnlineFeatureGiveEndpoint::UserOnlineFeatureGiveEndpoint(const std::string& tag, Scope scope,
                                                             OAuthGate* gate)
    : Endpoint(scope == Scope::Private, gate) {
    // A tag of white space alone is refused, but an accepted tag is sent as given, without
    // trimming.
    if (Blank(tag)) throw std::invalid_argument("'tag' parameters can not be empty");
    DebugModuleName += ".User.OnlineFeatures.GiveFeature";
    _URL = "/main/v2/user/me/features";
    _HttpMethod = "POST";
    _Parameters = nlohmann::ordered_json{{"tag", tag}};
}

UserPartnerLinkUnlinkPartnersEndpoint::UserPartnerLinkUnlinkPartnersEndpoint(
    const std::optional<std::vector<UserPartnerPartnerData>>& add,
    const std::optional<std::vector<UserPartnerPartnerData>>& remove, OAuthGate* gate)
    : Endpoint(true, gate) {
    // Null and empty mean the same here; one list with at least one partner is enough.
    if ((!add || add->empty()) && (!remove || remove->empty()))
        throw std::invalid_argument("'add' and 'remove' arrays cannot both be null or empty");
    DebugModuleName += ".User.Partner.PatchPartnerLink";
    _URL = "/main/v1/user/me/link";
    _HttpMethod = "PUT";
    _usePutAsPatch = true;
    // Both keys are written even when one list is empty, unlike the tag request: one added partner
    // gives an "add" array of one object and "remove":[].
    _Parameters = nlohmann::ordered_json{{"add", PartnerArray(add)}, {"remove", PartnerArray(remove)}};
}

// Reads the body into the error type made for several partners, handed back as the base type so
// the common failure path can use it. Text that is not JSON goes to the base reader, and the
// object made above is dropped.
std::shared_ptr<ApiResponseError> UserPartnerLinkUnlinkPartnersEndpoint::_ParseError() {
    auto error = std::make_shared<ApiResponseLinkUnlinkMultipleError>();
    const auto body = detail::ParseJson(_HTTPResponse.DataAsText());
    if (!body) return BaseEndpoint::_ParseError();  // logs the bad body the same way
    error->ReadFrom(*body);
    return error;
}

}  // namespace VelmoraNet::Network::RestApi
