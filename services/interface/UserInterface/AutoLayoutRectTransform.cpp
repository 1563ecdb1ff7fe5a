/*
 * Ties a UIRect's entry in the hub's auto-layout list to the time this component is enabled, going
 * through the launcher on the services root: the direct call covers a hub that already runs, the
 * start event one that launches later.
 */
#include "services/interface/UserInterface/AutoLayoutRectTransform.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

namespace VelmoraNet::UserInterface {

void AutoLayoutRectTransform::Describe(engine::assets::TypeBuilder<AutoLayoutRectTransform>&) {}

void AutoLayoutRectTransform::Awake() {
    _rect = GetComponent<engine::ui::UIRect>();
}

void AutoLayoutRectTransform::OnEnable() {
    _launcher = CommunityHubLauncher::Find();
    if (CommunityHubLauncher* launcher = _launcher.get())
        _startToken = launcher->communityHubDidStart.Add([this] { RegisterWithHub(); });
    RegisterWithHub();
}

// Reached from both OnEnable and the start event; a repeated call adds no second entry, because
// the hub looks for the rectangle in its list first.
void AutoLayoutRectTransform::RegisterWithHub() {
    CommunityHubLauncher* launcher = _launcher.get();
    if (launcher && launcher->IsCommunityHubLaunched() && _rect)
        launcher->communityHub()->AddTransformToAutoLayout(_rect.get());
}

void AutoLayoutRectTransform::OnDisable() {
    if (Foundation::CoreApplication::IsQuitting()) return;
    CommunityHubLauncher* launcher = _launcher.get();
    if (!launcher) return;
    launcher->communityHubDidStart.Remove(_startToken);
    _startToken = 0;
    // A stopped hub took its list of rectangles with it, so there is nothing to leave then.
    if (CommunityHub* hub = launcher->communityHub()) hub->RemoveTransformToAutoLayout(_rect.get());
}

}  // namespace VelmoraNet::UserInterface
