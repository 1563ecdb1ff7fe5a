#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace VelmoraNet::UserInterface {

engine::ui::UIRect* CommunityHubContent::DisplayedContent() const {
    engine::GameObject* go = root.get();
    return go ? go->GetComponent<engine::ui::UIRect>() : nullptr;
}

}  // namespace VelmoraNet::UserInterface
