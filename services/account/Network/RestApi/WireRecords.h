#pragma once
// The account service's JSON replies, member names as on the wire. A member absent from a reply
// (or of another kind) reads as zero, false, an absent text, an absent list, or an object whose own
// members are all absent. Each record is read with FromJson, which never throws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace VelmoraNet::Network::RestApi {

struct BoardGameJson {
    std::string code, name, registered_date;
    std::int64_t registered_date_ts = 0;
    static BoardGameJson FromJson(const nlohmann::json& j);
};

struct OnlineGameJson {
    std::string game;
    std::int32_t nbgames = 0, karma = 0;
    float rankscore = 0.0f;
    std::int32_t rank = 0;
    std::string lastgame, variant;
    std::int64_t lastgame_ts = 0;
    static OnlineGameJson FromJson(const nlohmann::json& j);
};

struct PartnerJson {
    std::int32_t partner_id = 0;
    std::string partner_user_id, created_at;
    static PartnerJson FromJson(const nlohmann::json& j);
};

/// The feature tags and games lists that a user carries in details and in searches.
struct UserListsJson {
    std::optional<std::vector<std::string>> features;
    std::optional<std::vector<BoardGameJson>> boardgames;
    std::optional<std::vector<OnlineGameJson>> onlinegames;
    void ReadLists(const nlohmann::json& j);
};

struct UserDetailsJson : UserListsJson {
    std::int32_t user_id = 0;
    std::string login_name, country;
    bool email_valid = false;
    std::string language, time_zone;
    std::int32_t posted_msg_count = 0, last_post_id = 0;
    bool validated = false;
    std::string avatar;
    std::int64_t join_date_ts = 0;
    std::string join_date, join_date_cet;
    std::int64_t last_visit_ts = 0;
    std::string last_visit, last_visit_cet, zipcode, birthday, email, gender;
    bool coppa = false;
    std::string name;
    std::optional<std::vector<PartnerJson>> partners;
    static UserDetailsJson FromJson(const nlohmann::json& j);
};

/// The user-details reply.
struct UserUserGetUserDetailsDataJson {
    bool error = false;
    std::int32_t status = 0;
    struct Data {
        UserDetailsJson user;
    } data;
    static UserUserGetUserDetailsDataJson FromJson(const nlohmann::json& j);
};

/// Complete addresses of the other pages of a search; absent when there is no such page.
struct Links {
    std::optional<std::string> first, last, next, prev;
    static Links FromJson(const nlohmann::json& j);
};

struct SearchUserJson : UserListsJson {
    std::int32_t user_id = 0;
    std::string login_name, avatar;
    static SearchUserJson FromJson(const nlohmann::json& j);
};

/// The reply of every user search.
struct UserSearchSearchDataJson {
    bool error = false;
    std::int32_t status = 0;
    struct Data {
        std::int32_t total = 0;
        Links _links;
        std::vector<SearchUserJson> users;
    } data;
    static UserSearchSearchDataJson FromJson(const nlohmann::json& j);
};

struct UserSubscriptionGetSubscriptionJson {
    struct SubscriptionJson {
        std::int32_t id = 0;
        std::string name, description;
    };
    struct Data {
        std::vector<SubscriptionJson> subscriptions;
    } data;
    bool error = false;
    std::int32_t status = 0;
    static UserSubscriptionGetSubscriptionJson FromJson(const nlohmann::json& j);
};

/// The sign-up reply.
struct UserUserSignUpDataJson {
    bool error = false;
    std::int32_t status = 0;
    struct Data {
        std::int32_t user_id = 0;
        std::string login_name;
    } data;
    static UserUserSignUpDataJson FromJson(const nlohmann::json& j);
};

}  // namespace VelmoraNet::Network::RestApi
