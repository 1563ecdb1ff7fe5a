/*
 * Turns user ids into pictures on sprite widgets in two stages, address first and picture second.
 * LoadPlayerAvatar goes straight to ShowKnownAddress when the address is known; otherwise it runs
 * a paged search whose callback continues there. ShowKnownAddress serves the sprite cache or
 * starts the Download coroutine. One RetrievalHandle travels through both stages, so a caller can
 * abort whichever is running. The address map and the recency-ordered sprite list are the shared
 * state, and ClearCache empties both.
 */
#include "services/account/Utils/AvatarManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/net/TextureDownload.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISprite.h"
#include "services/account/Network/RestApi/SearchEndpoints.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Utils {

using Network::RestApi::UserSearchEndpoint;

namespace {

using Foundation::ExtraInfo;
using Foundation::VelmLogger;
using Network::RestApi::UserSearchByIdEndpoint;

// Passed to every id search. A longer result arrives in several pages, which OnSearchPage follows
// through Next.
constexpr int kPageLimit = 100;

// A function-local static, so the settings are shared by all instances and can be set before any
// manager exists.
AvatarManager::Settings& CurrentSettings() {
    static AvatarManager::Settings settings;
    return settings;
}

// The rectangle spans the full texture in pixels: a 128 by 64 picture gives {0, 0, 128, 64}. The
// texture must not be null.
engine::SpritePtr WholeTexture(const engine::TexturePtr& texture) {
    engine::SpriteDef def;
    def.name = texture->name();
    def.texture = texture;
    def.rect = engine::Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    def.pivot = {0.0f, 0.0f};
    return engine::Sprite::Create(std::move(def));
}

void CheckUserId(int userId, const char* message) {
    if (userId <= 0) throw std::invalid_argument(message);
}

}  // namespace

void AvatarManager::SetSettings(Settings settings) { CurrentSettings() = std::move(settings); }

void AvatarManager::RegisterWithRoot() {
    Foundation::CoreApplicationPlugins::RegisterCompanion<AvatarManager>(
        Foundation::CompanionSlot::AvatarManager, "AvatarManager", Foundation::WhenMissing::Add,
        [](AvatarManager& manager, bool paused) {
            if (!paused) manager.ClearCache();
        });
}

AvatarManager* AvatarManager::Instance() {
    // Asks HasInstance first, so that Instance() is not called when there is no services root.
    if (!Foundation::CoreApplication::HasInstance()) return nullptr;
    return Foundation::CoreApplication::Instance()->Companion<AvatarManager>();
}

void AvatarManager::Awake() {
    // A sprite that is already set wins over the built-in one. If loading fails, defaultAvatar
    // stays null and ShowDefault then sets a null sprite.
    if (defaultAvatar) return;
    if (auto texture = engine::assets::Resources::TryLoad<engine::Texture>(kDefaultAvatarResource))
        defaultAvatar = WholeTexture(texture.value()->shared_from_this());
    else
        VelmLogger::Error(_debugModuleName, "No default avatar: " + texture.error().message);
}

void AvatarManager::RetrievalHandle::Abort() {
    // Each member is emptied before its Abort call, so a callback that runs inside it finds the
    // handle already cleared, and a second Abort does nothing. The local pointer keeps the object
    // alive meanwhile.
    if (auto search = std::exchange(endpoint, nullptr)) search->Abort();
    if (auto request = std::exchange(httpRequest, nullptr); request && !request->isDone()) request->Abort();
}

// ---------------------------------------------------------------- addresses

AvatarManager::Handle AvatarManager::CacheURLForUserIds(std::vector<int> userIds, Completion onCompletion,
                                                        bool reloadAllURLs, Handle handle) {
    if (userIds.empty()) throw std::invalid_argument("CacheURLForUserIds called without userIds");
    if (!handle) handle = std::make_shared<RetrievalHandle>();
    if (!reloadAllURLs) {
        // With ids {3, 5, 8} and 5 already known, only {3, 8} are searched. If nothing is left,
        // the completion runs with true before this method returns.
        std::erase_if(userIds, [this](int id) { return _userIdToAvatarURL.contains(id); });
        if (userIds.empty()) {
            if (onCompletion) onCompletion(true);
            return handle;
        }
    }
    VelmLogger::Debug(_debugModuleName, std::string_view("Searching for avatar URLs"),
                      ExtraInfo{{"userIdsToFetch", userIds}});
    // Stored in the handle before Execute, so the search can be aborted as soon as it has started.
    handle->endpoint = std::make_shared<UserSearchByIdEndpoint>(
        std::vector<std::int32_t>(userIds.begin(), userIds.end()), Network::RestApi::Extras::None, 0, kPageLimit);
    handle->endpoint->Execute(OnSearchPage(handle, std::move(onCompletion)));
    return handle;
}

UserSearchEndpoint::Completion AvatarManager::OnSearchPage(Handle handle, Completion onCompletion) {
    return [self = engine::Ref<AvatarManager>(this), handle, onCompletion](
               std::optional<UserSearchEndpoint::Result> page, Network::WebErrorPtr error) {
        AvatarManager* manager = self.get();
        // A failure on a later page reports false, yet the addresses stored from earlier pages
        // stay in the map.
        if (!manager || error || !page) {
            handle->endpoint.reset();
            if (onCompletion) onCompletion(false);
            return;
        }
        for (const auto& user : page->Elements) {
            // The service's reply is outside input: a user without an address keeps the default.
            if (user.UserId() <= 0 || user.Avatar().empty()) continue;
            manager->UpdateCacheURLForUserId(user.UserId(), user.Avatar());
        }
        if (page->Next) {
            // The next page gets a fresh callback with the same handle and completion, so the
            // completion runs once, after the last page or at the first failure.
            page->Next(manager->OnSearchPage(handle, onCompletion));
            return;
        }
        handle->endpoint.reset();
        // True means that all pages were read, not that every id has an address; callers must look
        // in the map for that.
        if (onCompletion) onCompletion(true);
    };
}

void AvatarManager::UpdateCacheURLForUserId(int userId, const std::string& url) {
    CheckUserId(userId, "UpdateCacheURLForUserId called with invalid userId");
    if (url.empty()) throw std::invalid_argument("UpdateCacheURLForUserId called with empty url");
    _userIdToAvatarURL[userId] = url;
}

std::optional<std::string> AvatarManager::CachedURL(int userId) const {
    auto it = _userIdToAvatarURL.find(userId);
    return it == _userIdToAvatarURL.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void AvatarManager::ClearCache() {
    // Addresses go together with sprites, so the next load searches again and picks up a changed
    // picture. A download already running is not stopped and still adds its sprite when it ends.
    _userIdToAvatarURL.clear();
    _cachedAvatars.clear();
}

// ---------------------------------------------------------------- pictures

AvatarManager::Handle AvatarManager::LoadPlayerAvatar(int userId, engine::Ref<engine::ui::UISprite> image,
                                                      Completion onCompletion) {
    CheckUserId(userId, "LoadPlayerAvatar called with invalid userId");
    if (_userIdToAvatarURL.contains(userId)) return ShowKnownAddress(userId, image, std::move(onCompletion), nullptr);
    auto handle = std::make_shared<RetrievalHandle>();
    // Reload is requested because the id is known to be missing, which makes the filter pointless.
    // The handle is created here so that the caller receives the same one the search and the later
    // download use.
    CacheURLForUserIds(
        {userId},
        [self = engine::Ref<AvatarManager>(this), userId, image, onCompletion, weak = std::weak_ptr(handle)](
            bool found) {
            AvatarManager* manager = self.get();
            auto handle = weak.lock();
            // Checks the map as well as `found`, because a search can succeed without returning an
            // address for this user.
            if (manager && handle && found && manager->_userIdToAvatarURL.contains(userId)) {
                // The returned handle can be ignored: the download registers itself in the one the
                // caller already holds.
                manager->ShowKnownAddress(userId, image, onCompletion, handle);
                return;
            }
            if (manager) manager->ShowDefault(image);
            if (onCompletion) onCompletion(false);
        },
        true, handle);
    return handle;
}

AvatarManager::Handle AvatarManager::ShowKnownAddress(int userId, engine::Ref<engine::ui::UISprite> image,
                                                      Completion onCompletion, Handle handle) {
    auto hit = std::find_if(_cachedAvatars.begin(), _cachedAvatars.end(),
                            [userId](const Avatar& a) { return a.userId == userId; });
    if (hit != _cachedAvatars.end()) {
        // Moves the hit to the front and keeps the order of the rest: [A, B, C, D] with a hit on C
        // becomes [C, A, B, D]. Afterwards `hit` no longer points at the found entry, hence
        // front() below.
        std::rotate(_cachedAvatars.begin(), hit, hit + 1);
        if (auto* widget = image.get()) widget->setSprite(_cachedAvatars.front().sprite);
        if (onCompletion) onCompletion(true);
        return nullptr;
    }
    if (!handle) handle = std::make_shared<RetrievalHandle>();
    // Both callers make sure the user has an entry; operator[] would otherwise insert an empty
    // one.
    std::string url = _userIdToAvatarURL[userId];
    if (url.empty()) url = CurrentSettings().uploadHost + _defaultAvatarLocation;
    VelmLogger::Debug(_debugModuleName, std::string_view("Downloading avatar"), ExtraInfo{{"userId", userId}});
    StartCoroutine(Download(userId, std::move(url), image, handle, std::move(onCompletion)));
    return handle;
}

// Takes its arguments by value because the coroutine outlives the call that starts it; references
// could dangle after the first co_await.
engine::Routine AvatarManager::Download(int userId, std::string url, engine::Ref<engine::ui::UISprite> image,
                                        Handle handle, Completion onCompletion) {
    engine::SpritePtr sprite;
    // The address comes from the service: only a picture over https is fetched, never a local file.
    if (url.starts_with("https://")) {
        engine::net::WebRequestDef def;
        def.url = url;
        def.caFile = CurrentSettings().caFile;
        auto request = engine::net::DownloadTexture(std::move(def));
        // Published before the wait, so that RetrievalHandle::Abort can reach the running request.
        // An abort does not end the coroutine: it resumes, shows the default avatar and reports
        // false.
        handle->httpRequest = request;
        co_await request;
        handle->httpRequest.reset();
        // Any failure, a missing picture or an aborted download alike, ends with the default avatar.
        const long status = request->responseCode();
        // Both tests are needed, since a transfer can complete and still carry an error status
        // such as 404.
        if (request->result() == engine::net::RequestResult::Success && status >= 200 && status <= 299) {
            if (auto texture = engine::Texture::FromBytes(request->bytes(), url)) sprite = WholeTexture(*texture);
        }
    }
    const bool success = sprite != nullptr;
    if (success) {
        // Two widgets may ask for the same user before either download ends; removing the older
        // entry keeps one per user.
        std::erase_if(_cachedAvatars, [userId](const Avatar& a) { return a.userId == userId; });
        _cachedAvatars.insert(_cachedAvatars.begin(), Avatar{userId, sprite});
        // New sprites enter at the front, so shrinking drops the least recently used: with a
        // capacity of 100, the 101st entry pushes out the last. A negative capacity counts as 0,
        // which caches nothing but still shows the sprite.
        if (_cachedAvatars.size() > static_cast<std::size_t>(std::max(cacheCapacity, 0)))
            _cachedAvatars.resize(static_cast<std::size_t>(std::max(cacheCapacity, 0)));
        // The widget may have been destroyed during the download; the sprite is cached anyway for
        // the next request.
        if (auto* widget = image.get()) widget->setSprite(sprite);
    } else {
        ShowDefault(image);
    }
    VelmLogger::Debug(_debugModuleName, std::string_view("Downloaded avatar"),
                      ExtraInfo{{"userId", userId}, {"successful", success}});
    if (onCompletion) onCompletion(success);
}

void AvatarManager::ShowDefault(const engine::Ref<engine::ui::UISprite>& image) const {
    if (auto* widget = image.get()) widget->setSprite(defaultAvatar);
}

}  // namespace VelmoraNet::Utils
