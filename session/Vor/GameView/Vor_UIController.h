#pragma once
// Vor_UIController: the game scene's interface root (the object tagged "UIRoot"). At creation it
// switches the game's panels on, so that their own creation runs and they publish themselves, and
// removes the developer console, which never runs beside the game's interface. It sets the size
// of the message text from the text-size preference.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Vor_InGameMenuManager;
class Vor_MessagePopup;
class Vor_MonsterMenuViewManager;

class Vor_UIController : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_UIController>& t);

    static constexpr const char* kDeveloperConsoleName = "Panel_DeveloperConsole";
    static constexpr const char* kDefaultTextSize = "UI_DEFAULT_TEXTSIZE";
    static constexpr const char* kLargeTextSize = "UI_LARGE_TEXTSIZE";

    /// The message text's size, width and line spacing for a "PREF_FONT" value; an unknown value
    /// gives the default size and is corrected in the preferences.
    virtual void SetMessageFontSize(const std::string& fontsize);

    engine::Ref<engine::GameObject> HUD;
    engine::Ref<Vor_MessagePopup> MessagePopup;
    engine::Ref<engine::GameObject> ItemsPanel;
    engine::Ref<Vor_MonsterMenuViewManager> MonsterPanel;
    engine::Ref<Vor_InGameMenuManager> InGameMenu;
    engine::Ref<engine::GameObject> PhaseTransition;
    engine::Ref<engine::GameObject> PuzzleView;
    engine::Ref<engine::GameObject> DeveloperConsole;

protected:
    void Awake() override;
};
