#pragma once
// Turns a click on a link of the rich-text label on its object into OnHyperlinkClicked with the
// link's id; a click beside every link does nothing. Main thread.

#include <string>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"

namespace engine {
namespace assets {
template <class T>
class TypeBuilder;
}
namespace ui {
class UILabel;
}
}  // namespace engine

namespace VelmoraNet::UserInterface {

class RichHyperlink final : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<RichHyperlink>& t);
    bool Handles(engine::ui::UIEventType type) const override {
        return type == engine::ui::UIEventType::Click;
    }

    engine::assets::PersistentEvent<std::string> OnHyperlinkClicked;

protected:
    void Awake() override;
    engine::ui::EventFilter OnClick(const engine::ui::ClickEvent& e) override;

private:
    engine::Ref<engine::ui::UILabel> _label;
};

}  // namespace VelmoraNet::UserInterface
