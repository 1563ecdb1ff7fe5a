/*
 * Keeps a local copy of the online state, answers status requests and holds the lists that the
 * hub's layout works from. Poll compares the live values with the copy, stores each difference and
 * then raises its event. A status request is looked up by type and handed to the status object,
 * which calls back. Changes to the contents or to the auto-layout rectangles do not move anything
 * here: they edit a list and mark the layout, which exists from OnEnable to OnDisable. Without a
 * layout those marks do nothing and the game area is the full one.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/WebChecker.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;

CommunityHub::CommunityHub() {
    // Built in the constructor, so the statuses exist before the hub is enabled; the order here is
    // the order RequiredOnlineStatuses returns.
    Register<NoOnlineConnectionStatus>();
    Register<InternetConnectionStatus>();
    Register<InternetConnectionWithPublicScopeTokenStatus>();
    Register<InternetConnectionWithPrivateScopeTokenOptionalStatus>();
    Register<InternetConnectionWithPrivateScopeTokenRequiredStatus>();
}

CommunityHub::~CommunityHub() = default;

void CommunityHub::Register(std::type_index kind, const char* name,
                            const std::function<std::shared_ptr<RequiredOnlineStatus>()>& make) {
    VelmLogger::Debug(_kModuleName, std::string("Register Online Status: ") + name);
    std::shared_ptr<RequiredOnlineStatus> status = make();
    status->SetHub(this);
    // emplace leaves an existing entry as it is, and the throw comes before the order list grows,
    // so a duplicate changes neither container.
    if (!_statuses.emplace(kind, std::move(status)).second)
        throw std::invalid_argument(std::string("An item with the same key has already been added: ") + name);
    _registrationOrder.push_back(kind);
}

void CommunityHub::RequireOnlineStatus(std::type_index kind, Callback onSuccess, Callback onFailure,
                                       bool silentFailure) {
    auto found = _statuses.find(kind);
    // An unregistered kind has no status to ask for its name, so the log and the exception fall
    // back to the type's own name.
    const std::string name = found != _statuses.end() ? found->second->Name() : kind.name();
    VelmLogger::Debug(_kModuleName, "Require Online Status: " + name);
    if (found == _statuses.end())
        throw std::out_of_range("The given key was not present in the dictionary: " + name);
    // Held, so a callback that stops the hub does not free the status under its own call.
    std::shared_ptr<RequiredOnlineStatus> status = found->second;
    // Set before the call below, which may already answer with a failure.
    status->SilentFailure = silentFailure;
    status->MeetRequirements(std::move(onSuccess), std::move(onFailure));
}

std::vector<std::type_index> CommunityHub::RequiredOnlineStatuses() const {
    return _registrationOrder;
}

// The reference points into an object that the map owns, so callers should not keep it beyond the
// hub's life.
RequiredOnlineStatus& CommunityHub::RequiredOnlineStatusForType(std::type_index kind) const {
    auto found = _statuses.find(kind);
    if (found == _statuses.end())
        throw std::out_of_range(std::string("The given key was not present in the dictionary: ") +
                                kind.name());
    return *found->second;
}

// A layout that can't be made is logged, not fatal: the hub still polls and answers requests, and
// _layout stays null.
void CommunityHub::OnEnable() {
    auto file = engine::assets::Resources::TryLoad<engine::assets::Template>(kLayoutTemplatePath);
    if (!file) {
        VelmLogger::Error(_kModuleName,
                          "The hub's layout template could not be loaded: " + file.error().message);
    } else {
        engine::GameObject* go = engine::Instantiate(*file.value(), transform());
        CommunityHubLayout* layout = go ? go->GetComponent<CommunityHubLayout>() : nullptr;
        if (!layout) {
            VelmLogger::Error(_kModuleName,
                              std::string_view("The hub's layout template has no CommunityHubLayout"));
            // Removed at once, so that no unusable instance stays under the hub's transform.
            if (go) engine::DestroyImmediate(go);
        } else {
            layout->SetCommunityHub(this);
            _layout = layout;
        }
    }
    MarkLayout();
    // Fills the flags now, so code that runs right after the hub was added need not wait for the
    // first Update.
    Poll();
}

void CommunityHub::OnDisable() {
    // Disabled first, while the hub is alive: its last pass gives the game the whole screen.
    if (CommunityHubLayout* layout = _layout.get()) {
        layout->setEnabled(false);
        engine::Destroy(layout->gameObject());
    }
    _layout = nullptr;
}

void CommunityHub::Update() {
    Poll();
}

void CommunityHub::Poll() {
    const bool reachable = Utils::WebChecker::IsNetworkReachable();
    if (reachable != _isNetworkReachable) {
        // Stored before the event, here and below, so a handler that reads the hub sees the new
        // value. Values further down are still the old ones: if both tokens appear in one frame,
        // the public token's handler still reads HasPrivateScopeToken() as false.
        _isNetworkReachable = reachable;
        networkReachabilityDidChange.Invoke(reachable);
    }
    Foundation::CoreApplication* root = Foundation::CoreApplication::Instance();
    auto* gate = root ? dynamic_cast<Network::OAuthGate*>(root->tokenGate()) : nullptr;
    // Without a gate the token flags and the user record keep their last values and raise no
    // events.
    if (!gate) return;
    if (const bool publicToken = gate->HasPublicToken(); publicToken != _hasPublicScopeToken) {
        _hasPublicScopeToken = publicToken;
        publicScopeTokenDidChange.Invoke(publicToken);
    }
    if (const bool privateToken = gate->HasPrivateToken(); privateToken != _hasPrivateScopeToken) {
        _hasPrivateScopeToken = privateToken;
        privateScopeTokenDidChange.Invoke(privateToken);
    }
    // Compares the record pointers, not their fields: a new record with equal contents also raises
    // the event.
    if (gate->UserDetailsRecord() != _userDetails) {
        _userDetails = gate->UserDetailsRecord();
        UserDetailsDidChange.Invoke(_userDetails);
    }
}

void CommunityHub::MarkLayout() {
    if (CommunityHubLayout* layout = _layout.get()) layout->SetNeedsUpdateLayout();
}

// Contents are told apart by pointer, so two equal but separate objects are both accepted. The
// content is listed before its Start runs, so Start already finds it among the hub's contents.
void CommunityHub::AddContent(std::shared_ptr<CommunityHubContent> content) {
    if (std::find(_contents.begin(), _contents.end(), content) != _contents.end()) {
        // The lambda holds its own reference, so the content stays alive until the message text is
        // no longer needed.
        VelmLogger::Warning(_kModuleName, VelmLogger::LazyString([content] {
                                return "Content already displayed: " +
                                       (content ? content->ToString() : "null");
                            }));
        return;
    }
    _contents.push_back(content);
    if (content) content->Start();
    MarkLayout();
}

void CommunityHub::RemoveContent(const std::shared_ptr<CommunityHubContent>& content) {
    auto found = std::find(_contents.begin(), _contents.end(), content);
    if (found == _contents.end()) {
        VelmLogger::Warning(_kModuleName, VelmLogger::LazyString([content] {
                                return "Can't remove displayed content: " +
                                       (content ? content->ToString() : "null");
                            }));
        return;
    }
    if (content) content->Stop();
    // Searched again, because Stop may have changed the list and left `found` invalid.
    _contents.erase(std::find(_contents.begin(), _contents.end(), content));
    MarkLayout();
}

void CommunityHub::RemoveAllContent() {
    // A copy: a content's Stop may change the list.
    for (const std::shared_ptr<CommunityHubContent>& content : std::vector(_contents))
        if (content) content->Stop();
    _contents.clear();
    MarkLayout();
}

// Takes the list as given: unlike AddContent and RemoveContent it calls neither Start nor Stop and
// does not look for duplicates.
void CommunityHub::SetCommunityHubContents(std::vector<std::shared_ptr<CommunityHubContent>> contents) {
    _contents = std::move(contents);
    MarkLayout();
}

void CommunityHub::AddTransformToAutoLayout(engine::ui::UIRect* rectangle) {
    if (std::find(_autoLayout.begin(), _autoLayout.end(), rectangle) == _autoLayout.end())
        _autoLayout.emplace_back(rectangle);
    // Marked even when the rectangle was already listed, so registering again still asks for a new
    // layout pass.
    MarkLayout();
}

// A rectangle that is not listed is ignored, apart from the layout mark.
void CommunityHub::RemoveTransformToAutoLayout(engine::ui::UIRect* rectangle) {
    auto found = std::find(_autoLayout.begin(), _autoLayout.end(), rectangle);
    if (found != _autoLayout.end()) _autoLayout.erase(found);
    MarkLayout();
}

glm::vec2 CommunityHub::LayoutSafeAreaAnchorMin() const {
    CommunityHubLayout* layout = _layout.get();
    return layout ? layout->GameAreaAnchorMin() : glm::vec2(0.0f, 0.0f);
}

glm::vec2 CommunityHub::LayoutSafeAreaAnchorMax() const {
    CommunityHubLayout* layout = _layout.get();
    return layout ? layout->GameAreaAnchorMax() : glm::vec2(1.0f, 1.0f);
}

// Sends the area as it stands at the time of the call, so the layout's anchors must be final by
// then.
void CommunityHub::CallLayoutDidChangeEvent() {
    layoutDidChange.Invoke(LayoutSafeAreaAnchorMin(), LayoutSafeAreaAnchorMax());
}

CommunityHubLayout* CommunityHub::communityHubLayout() const {
    return _layout.get();
}

const CommunityHubSkin* CommunityHub::Skin() const {
    // The launcher adds the hub to its own object, so it is found as a sibling component.
    CommunityHubLauncher* launcher = GetComponent<CommunityHubLauncher>();
    return launcher ? launcher->communityHubSkin.get() : nullptr;
}

}  // namespace VelmoraNet::UserInterface
