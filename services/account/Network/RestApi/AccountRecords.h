/*
 * Holds account data as value types that own their strings and lists. The search result can only
 * be read once built, while the subscription data leaves its list open to change. The showcase and
 * partner records have no behaviour, only defaults. Where a list is optional, absent and empty are
 * separate states, and callers must test for presence before reading it.
 */
#pragma once
// The account records besides the user: one user of a search, the subscription list, and the
// plain records the library declares for the product showcase and partner errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/User.h"
#include "services/account/Network/RestApi/WireRecords.h"

namespace VelmoraNet::Network::RestApi {

// Has no setters, so a changed user needs a new object. The accessors for texts and lists return
// references into this object, which must outlive their use.
class UserSearchResult {
public:
    using BoardGame = User::BoardGame;
    using OnlineGame = User::OnlineGame;

    // Takes its arguments by value and moves them in, so a caller passing temporaries pays for no
    // copy. The initialisers follow the order in which the members are declared.
    UserSearchResult(std::int32_t userId, std::string loginName, std::string avatar,
                     std::optional<std::vector<std::string>> features,
                     std::optional<std::vector<BoardGame>> boardGames,
                     std::optional<std::vector<OnlineGame>> onlineGames)
        : _loginName(std::move(loginName)),
          _userId(userId),
          _avatar(std::move(avatar)),
          _features(std::move(features)),
          _boardGames(std::move(boardGames)),
          _onlineGames(std::move(onlineGames)) {}
    /// One user of a search reply; texts as they are (an empty one stays empty).
    explicit UserSearchResult(const SearchUserJson& user);

    const std::string& LoginName() const { return _loginName; }
    std::int32_t UserId() const { return _userId; }
    const std::string& Avatar() const { return _avatar; }
    const std::optional<std::vector<std::string>>& Features() const { return _features; }
    const std::optional<std::vector<BoardGame>>& Boardgames() const { return _boardGames; }
    const std::optional<std::vector<OnlineGame>>& Onlinegames() const { return _onlineGames; }

private:
    std::string _loginName;
    // Both constructors overwrite this -1.
    std::int32_t _userId = -1;
    std::string _avatar;
    // No value means the list was not supplied; an empty vector means it was supplied with no
    // entries. The two lists below follow the same rule.
    std::optional<std::vector<std::string>> _features;
    std::optional<std::vector<BoardGame>> _boardGames;
    std::optional<std::vector<OnlineGame>> _onlineGames;
};

class UserSubscriptionGetSubscriptionData {
public:
    struct Subscription {
        std::int32_t Id = 0;
        std::string Name, Description;
        // Compares all three fields. GetHashCode mixes the same three, so a field added to one
        // must be added to the other, or equal subscriptions could hash differently.
        bool operator==(const Subscription& other) const {
            return Id == other.Id && Name == other.Name && Description == other.Description;
        }
        std::int32_t GetHashCode() const;
    };

    // Leaves the list absent, so Contains is false for any id and Equals matches only another
    // absent list.
    UserSubscriptionGetSubscriptionData() = default;
    explicit UserSubscriptionGetSubscriptionData(const UserSubscriptionGetSubscriptionJson& json);
    explicit UserSubscriptionGetSubscriptionData(std::optional<std::vector<Subscription>> list)
        : Subscriptions(std::move(list)) {}

    bool Contains(std::int32_t id) const;
    /// Equal lists in any order; an absent list equals only an absent list.
    bool Equals(const UserSubscriptionGetSubscriptionData* other) const;

    std::optional<std::vector<Subscription>> Subscriptions;
};

// The values are spelled out, so reordering the names does not change their numbers.
enum class Period { day = 0, week = 1, ever = 2 };

struct PartnerError {
    std::int32_t _partner = 0;
    std::string _apiErrorCode, _apiErrorDescription;
    struct ExtraDetails {
        std::string _conflictLogin;
        std::int32_t _conflictId = 0;
    } _extraDetails;
};

// Numbers start at zero and texts empty, so a field nobody filled can't be told from one set to
// zero or to an empty text.
struct ShowcaseProductGetBannerData {
    std::int32_t id = 0;
    std::string name, description, status, icon_url, banner_url, shop_digital_url, shop_physical_url;
    struct Tile {
        std::int32_t width = 0, height = 0;
        std::string image_url;
    } tile;
    struct Image {
        std::string image_url, thumb_url;
    };
    struct Video {
        std::string video_url, thumb_url;
    };
    struct Award {
        std::string name, image_url;
    };
    std::vector<Image> images;
    std::vector<Video> videos;
    std::vector<Award> awards;
};

// The envelope carries its own status and error flag beside the data; here the data is a single
// product.
struct ShowcaseProductGetBannerDataJson {
    std::int32_t status = 0;
    bool error = false;
    struct Data {
        ShowcaseProductGetBannerData product;
    } data;
};

// Same envelope as above, but with a list of products, which may be empty.
struct ApiShowcaseInterstitialOrGamesResponse {
    std::int32_t status = 0;
    bool error = false;
    struct Data {
        std::vector<ShowcaseProductGetBannerData> products;
    } data;
};

}  // namespace VelmoraNet::Network::RestApi
