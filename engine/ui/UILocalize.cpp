/*
 * Keeps a list of the enabled components and writes the text that Localization gives for a
 * component's key to the label on its object.
 */
#include "engine/ui/UILocalize.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"

namespace engine::ui {
namespace {
std::vector<UILocalize*>& List() {
    static std::vector<UILocalize*> list;
    return list;
}
}  // namespace

const std::vector<UILocalize*>& UILocalize::all() { return List(); }

void UILocalize::setKey(std::string key) {
    key_ = std::move(key);
    Localize();
}

void UILocalize::Localize() {
    UILabel* label = GetComponent<UILabel>();
    if (!label) return;
    // The key is taken from the label while it still holds its first text; setText below replaces
    // that text, so later calls must look up the stored key.
    if (key_.empty()) key_ = label->text();
    if (!key_.empty()) label->setText(Localization::Get(key_));
}

void UILocalize::OnEnable() {
    List().push_back(this);
    Localize();
}

void UILocalize::OnDisable() { std::erase(List(), this); }

}  // namespace engine::ui
