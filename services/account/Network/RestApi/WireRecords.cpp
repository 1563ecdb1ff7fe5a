/*
 * Turns parsed JSON replies into plain records, each through its own FromJson. An outer record
 * reads error and status, steps down through nested objects with Member, and hands the inner
 * object or array elements on to the inner records. Member gives a null value for a missing step
 * and the readers take null as absent, so a reply without "data" runs through to the end and
 * leaves defaults. No state is shared between calls.
 */
#include "services/account/Network/RestApi/WireRecords.h"

#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network::RestApi {
namespace {

using namespace VelmoraNet::Network::detail;

// Keeps absent and empty apart: a member that is not an array gives none, while [] gives a list of
// size 0. Elements are not filtered, so [{"code":"a"}, 5] gives two records, the second with
// default fields because 5 has no members.
template <class T>
std::optional<std::vector<T>> ListOf(const Json& j, std::string_view name) {
    auto items = Array(j, name);
    if (!items) return std::nullopt;
    std::vector<T> out;
    out.reserve(items->size());
    for (const Json& e : *items) out.push_back(T::FromJson(e));
    return out;
}

}  // namespace

BoardGameJson BoardGameJson::FromJson(const nlohmann::json& j) {
    // Filled by position, so the order here must follow the declaration order in the struct; two
    // swapped texts would still compile.
    return {Text(j, "code"), Text(j, "name"), Text(j, "registered_date"), Int64(j, "registered_date_ts")};
}

OnlineGameJson OnlineGameJson::FromJson(const nlohmann::json& j) {
    return {Text(j, "game"), Int(j, "nbgames"),   Int(j, "karma"),    Float(j, "rankscore"),
            Int(j, "rank"),  Text(j, "lastgame"), Text(j, "variant"), Int64(j, "lastgame_ts")};
}

PartnerJson PartnerJson::FromJson(const nlohmann::json& j) {
    return {Int(j, "partner_id"), Text(j, "partner_user_id"), Text(j, "created_at")};
}

// Overwrites all three lists, so a list missing from j becomes none even if the record held one
// before.
void UserListsJson::ReadLists(const nlohmann::json& j) {
    features = Texts(j, "features");
    boardgames = ListOf<BoardGameJson>(j, "boardgames");
    onlinegames = ListOf<OnlineGameJson>(j, "onlinegames");
}

UserDetailsJson UserDetailsJson::FromJson(const nlohmann::json& j) {
    UserDetailsJson u;
    u.user_id = Int(j, "user_id");
    u.login_name = Text(j, "login_name");
    u.country = Text(j, "country");
    u.email_valid = Bool(j, "email_valid");
    u.language = Text(j, "language");
    u.time_zone = Text(j, "time_zone");
    u.posted_msg_count = Int(j, "posted_msg_count");
    u.last_post_id = Int(j, "last_post_id");
    u.validated = Bool(j, "validated");
    u.avatar = Text(j, "avatar");
    u.join_date_ts = Int64(j, "join_date_ts");
    u.join_date = Text(j, "join_date");
    u.join_date_cet = Text(j, "join_date_cet");
    u.last_visit_ts = Int64(j, "last_visit_ts");
    u.last_visit = Text(j, "last_visit");
    u.last_visit_cet = Text(j, "last_visit_cet");
    u.zipcode = Text(j, "zipcode");
    u.birthday = Text(j, "birthday");
    u.email = Text(j, "email");
    u.gender = Text(j, "gender");
    u.coppa = Bool(j, "coppa");
    u.name = Text(j, "name");
    u.ReadLists(j);
    u.partners = ListOf<PartnerJson>(j, "partners");
    return u;
}

UserUserGetUserDetailsDataJson UserUserGetUserDetailsDataJson::FromJson(const nlohmann::json& j) {
    UserUserGetUserDetailsDataJson r;
    r.error = Bool(j, "error");
    r.status = Int(j, "status");
    // If "data" or "user" is missing, the user is read from null and comes out with user_id 0 and
    // empty texts.
    r.data.user = UserDetailsJson::FromJson(Member(Member(j, "data"), "user"));
    return r;
}

Links Links::FromJson(const nlohmann::json& j) {
    // A null "next" gives none, but an empty string gives a present, empty text.
    return {OptText(j, "first"), OptText(j, "last"), OptText(j, "next"), OptText(j, "prev")};
}

SearchUserJson SearchUserJson::FromJson(const nlohmann::json& j) {
    SearchUserJson u;
    u.user_id = Int(j, "user_id");
    u.login_name = Text(j, "login_name");
    u.avatar = Text(j, "avatar");
    u.ReadLists(j);
    return u;
}

UserSearchSearchDataJson UserSearchSearchDataJson::FromJson(const nlohmann::json& j) {
    UserSearchSearchDataJson r;
    r.error = Bool(j, "error");
    r.status = Int(j, "status");
    // A reference into j or to the shared null value, so it must not outlive j.
    const Json& data = Member(j, "data");
    r.data.total = Int(data, "total");
    r.data._links = Links::FromJson(Member(data, "_links"));
    // Unlike the lists inside a user, a missing "users" cannot be told from an empty one here.
    r.data.users = ListOf<SearchUserJson>(data, "users").value_or(std::vector<SearchUserJson>{});
    return r;
}

UserSubscriptionGetSubscriptionJson UserSubscriptionGetSubscriptionJson::FromJson(const nlohmann::json& j) {
    UserSubscriptionGetSubscriptionJson r;
    r.error = Bool(j, "error");
    r.status = Int(j, "status");
    if (auto items = Array(Member(j, "data"), "subscriptions"))
        for (const Json& e : *items)
            r.data.subscriptions.push_back({Int(e, "id"), Text(e, "name"), Text(e, "description")});
    return r;
}

UserUserSignUpDataJson UserUserSignUpDataJson::FromJson(const nlohmann::json& j) {
    UserUserSignUpDataJson r;
    r.error = Bool(j, "error");
    r.status = Int(j, "status");
    r.data.user_id = Int(Member(j, "data"), "user_id");
    r.data.login_name = Text(Member(j, "data"), "login_name");
    return r;
}

}  // namespace VelmoraNet::Network::RestApi
