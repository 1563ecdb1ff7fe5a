#pragma once
// UILocalize: shows the text of a key in the current language on the label of its object, and
// again after every language change. Without a key it takes the label's text as the key when it
// is first enabled.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UILocalize final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UILocalize>& t);

    /// The enabled components, in the order they were enabled. Do not store.
    static const std::vector<UILocalize*>& all();

    const std::string& key() const { return key_; }
    /// Sets the key and localizes at once.
    void setKey(std::string key);
    /// Puts the key's text on the label (nothing without a label or a key).
    void Localize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string key_;
};

}  // namespace engine::ui
