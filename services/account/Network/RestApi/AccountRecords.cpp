/*
 * Builds account records from parsed service replies and compares subscription lists. The
 * constructors copy the reply's fields, and an optional list that the reply leaves out stays
 * absent rather than becoming empty. The subscription lookup and comparison then rely on that
 * difference.
 */
#include "services/account/Network/RestApi/AccountRecords.h"

#include <algorithm>
#include <functional>

#include "services/account/Network/RestApi/LoginText.h"
#include "services/foundation/Utils/Collections.h"

namespace VelmoraNet::Network::RestApi {

UserSearchResult::UserSearchResult(const SearchUserJson& user)
    : _loginName(user.login_name), _userId(user.user_id), _avatar(user.avatar), _features(user.features) {
    if (user.boardgames) _boardGames = MapBoardGames<BoardGame>(*user.boardgames);
    if (user.onlinegames) _onlineGames = MapOnlineGames<OnlineGame>(*user.onlinegames);
}

// Starts from Id * 397, so Id 1 gives 397, then mixes in the name and the description. The
// arithmetic is unsigned because it may wrap, which would be undefined for signed values.
// std::hash is only stable within one run, so don't store the result.
std::int32_t UserSubscriptionGetSubscriptionData::Subscription::GetHashCode() const {
    auto hash = [](const std::string& s) { return static_cast<std::uint32_t>(std::hash<std::string>{}(s)); };
    std::uint32_t h = static_cast<std::uint32_t>(Id) * 397u;
    h = (h ^ hash(Name)) * 397u;
    return static_cast<std::int32_t>(h ^ hash(Description));
}

UserSubscriptionGetSubscriptionData::UserSubscriptionGetSubscriptionData(
    const UserSubscriptionGetSubscriptionJson& json) {
    // Created before the loop so that a reply without subscriptions yields a present, empty list.
    Subscriptions.emplace();
    for (const auto& s : json.data.subscriptions) Subscriptions->push_back({s.id, s.name, s.description});
}

bool UserSubscriptionGetSubscriptionData::Contains(std::int32_t id) const {
    return Subscriptions && std::any_of(Subscriptions->begin(), Subscriptions->end(),
                                        [id](const Subscription& s) { return s.Id == id; });
}

bool UserSubscriptionGetSubscriptionData::Equals(const UserSubscriptionGetSubscriptionData* other) const {
    if (!other) return false;
    // Two absent lists are equal, but an absent list and an empty one are not.
    if (!Subscriptions) return !other->Subscriptions;
    if (!other->Subscriptions) return false;
    return Utils::LinqExtensions::Diff(*Subscriptions, *other->Subscriptions).empty();
}

}  // namespace VelmoraNet::Network::RestApi
