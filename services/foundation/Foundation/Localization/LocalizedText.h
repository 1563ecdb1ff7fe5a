#pragma once
// Shows the services' text of one key on the label of its scene object and follows language
// changes of the services root's localization manager.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
}

namespace VelmoraNet::Foundation {

class LocalizationManager;

class LocalizedText : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "LocalizedText";

    /// "_key" in scene files; its text shows once the component is enabled.
    static void Describe(engine::assets::TypeBuilder<LocalizedText>& t);

    const std::string& Key() const { return _key; }
    /// Stores the key, finds the label if not done yet, and shows the key's text.
    void SetKey(std::string key);

protected:
    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Once: finds the label of the scene object; logs "Missing Text or RichLabel component in
    /// NAME" at Error when there is none.
    void Init();
    void Show(const LocalizationManager& manager);
    void OnLanguageChanged(LocalizationManager& manager) { Show(manager); }
    /// The root's manager, or null (without a root, or before it made one).
    static LocalizationManager* Manager();

    std::string _key;
    bool _isInit = false;
    engine::Ref<engine::ui::UILabel> _txt;
    LocalizationManager* _subscribed = nullptr;  ///< the manager whose event we are on, while enabled
};

}  // namespace VelmoraNet::Foundation
