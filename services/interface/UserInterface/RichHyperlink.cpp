/*
 * Passes clicks on a rich-text label to OnHyperlinkClicked when they hit a link. Awake finds the
 * label, and OnClick asks it which link lies under the pointer.
 */
#include "services/interface/UserInterface/RichHyperlink.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

namespace VelmoraNet::UserInterface {

void RichHyperlink::Describe(engine::assets::TypeBuilder<RichHyperlink>& t) {
    t.Field("OnHyperlinkClicked", &RichHyperlink::OnHyperlinkClicked);
}

void RichHyperlink::Awake() {
    _label = GetComponent<engine::ui::UILabel>();
}

engine::ui::EventFilter RichHyperlink::OnClick(const engine::ui::ClickEvent& e) {
    engine::ui::UILabel* label = _label.get();
    if (!label) return engine::ui::EventFilter::Pass;
    // An empty result means no link was hit; the click is answered with Pass either way.
    if (std::optional<std::string> link = label->GetLinkAtScreenPoint(e.pointer.position))
        OnHyperlinkClicked.Invoke(*link);
    return engine::ui::EventFilter::Pass;
}

}  // namespace VelmoraNet::UserInterface
