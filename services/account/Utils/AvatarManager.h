#pragma once
// AvatarManager: account user ids to avatar pictures. It finds each user's picture address with
// the account service's search by id, downloads the picture, and keeps the most recently used
// sprites in a bounded cache. A companion of the services root, which clears the caches whenever
// the application comes back from the background. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/Network/RestApi/PaginatedEndpoint.h"

namespace engine::ui {
class UISprite;
}

namespace VelmoraNet::Utils {

class AvatarManager : public engine::Behaviour {
public:
    static constexpr const char* _debugModuleName = "AvatarManager";
    /// The neutral picture's path on the upload host.
    static constexpr const char* _defaultAvatarLocation = "/builtin/avatar-neutral.jpg";
    /// The built-in picture shown when no avatar can be had.
    static constexpr const char* kDefaultAvatarResource = "VelmoraNet/Avatars/DefaultAvatar";

    /// Where the pictures come from: the upload host ("https://host[:port]") and, for test
    /// servers, the certificates to trust in place of the system's.
    struct Settings {
        std::string uploadHost;
        std::string caFile;
    };
    static void SetSettings(Settings settings);
    /// Makes it the root's companion (added when missing; the cache cleared on each resume).
    static void RegisterWithRoot();
    /// The services root's avatar manager, or null.
    static AvatarManager* Instance();

    struct Avatar {
        int userId = 0;
        engine::SpritePtr sprite;
    };

    /// A pending search and a pending download, either of which may be unset.
    class RetrievalHandle {
    public:
        std::shared_ptr<Network::RestApi::EndpointWithPaginatedResponse<Network::RestApi::UserSearchResult>> endpoint;
        engine::net::WebRequestPtr httpRequest;
        /// Aborts and forgets each that is set; an aborted download ends with the default avatar.
        void Abort();
    };
    using Handle = std::shared_ptr<RetrievalHandle>;
    using Completion = std::function<void(bool success)>;

    /// Shown when no avatar can be had; the built-in picture unless the scene sets one.
    engine::SpritePtr defaultAvatar;
    int cacheCapacity = 100;

    /// Shows the user's avatar on `image`. Null when the sprite came from the cache (nothing is
    /// pending). Throws std::invalid_argument for a user id of 0 or less.
    Handle LoadPlayerAvatar(int userId, engine::Ref<engine::ui::UISprite> image, Completion onCompletion);
    /// Finds the addresses of the users (all of them with `reloadAllURLs`, else only the unknown
    /// ones), page by page. Throws std::invalid_argument without ids.
    Handle CacheURLForUserIds(std::vector<int> userIds, Completion onCompletion, bool reloadAllURLs,
                              Handle handle = nullptr);
    /// Throws std::invalid_argument for a user id of 0 or less or an empty address.
    void UpdateCacheURLForUserId(int userId, const std::string& url);
    void ClearCache();

    /// The sprites, most recently used first.
    const std::vector<Avatar>& CachedAvatars() const { return _cachedAvatars; }
    std::optional<std::string> CachedURL(int userId) const;

protected:
    void Awake() override;

private:
    /// The reply handling of one page of the search; the next page gets its own.
    std::function<void(std::optional<Network::RestApi::PaginatedResult<Network::RestApi::UserSearchResult>>,
                       Network::WebErrorPtr)>
    OnSearchPage(Handle handle, Completion onCompletion);
    /// Step 4: the cache, else the download. Returns the handle of a download, null on a hit.
    Handle ShowKnownAddress(int userId, engine::Ref<engine::ui::UISprite> image, Completion onCompletion,
                            Handle handle);
    engine::Routine Download(int userId, std::string url, engine::Ref<engine::ui::UISprite> image, Handle handle,
                             Completion onCompletion);
    void ShowDefault(const engine::Ref<engine::ui::UISprite>& image) const;

    std::map<int, std::string> _userIdToAvatarURL;
    std::vector<Avatar> _cachedAvatars;
};

}  // namespace VelmoraNet::Utils
