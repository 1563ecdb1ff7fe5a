#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"

#include "engine/assets/Registry.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"

namespace VelmoraNet::UserInterface {

void CommunityHubLayout::Describe(engine::assets::TypeBuilder<CommunityHubLayout>& t) {
    t.Field("handleSafeArea", &CommunityHubLayout::_handleSafeArea);
}

void CommunityHubLayout::LateUpdate() {
    if (!_needsUpdateLayout) return;
    _needsUpdateLayout = false;
    if (!_hub) return;
    for (const engine::Ref<engine::ui::UIRect>& rect : _hub->TransformsToAutoLayout())
        if (rect) rect->SetAnchors(_gameAreaAnchorMin, _gameAreaAnchorMax);
    _hub->CallLayoutDidChangeEvent();
}

}  // namespace VelmoraNet::UserInterface
