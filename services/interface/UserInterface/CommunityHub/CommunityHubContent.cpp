/*
 * Makes, finds and destroys the scene object behind a hub content, with `root` as the shared state
 * between the three.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"

#include "engine/core/GameObject.h"
#include "engine/assets/SceneFiles.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

namespace VelmoraNet::UserInterface {

engine::ui::UIRect* CommunityHubContent::DisplayedContent() const {
    engine::GameObject* go = root.get();
    return go ? go->GetComponent<engine::ui::UIRect>() : nullptr;
}

engine::GameObject* CommunityHubContent::InstantiateDisplayedPart(Templates templates,
                                                                  Foundation::Preferences::DisplayMode mode) {
    const CommunityHubSkin* skin = CommunityHubLauncher::RootSkin();
    // The member pointer picks one template set of the skin, and the mode one template in it.
    const engine::assets::Template* file = skin ? (skin->*templates).For(mode).Get() : nullptr;
    // Overwrites root without destroying an earlier part, so DestroyDisplayedPart has to come
    // first when loading again.
    root = file ? engine::Instantiate(*file) : nullptr;
    return root.get();
}

void CommunityHubContent::DestroyDisplayedPart() {
    if (engine::GameObject* go = root.get()) engine::Destroy(go);
    root = nullptr;
}

}  // namespace VelmoraNet::UserInterface
