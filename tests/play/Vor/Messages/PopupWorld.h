/*
 * Loads a small scene from JSON text, copies the pop-up template under its MessagePlace and hands
 * the copy to the scene's MessageViewManager. Tests then show messages through the manager's
 * static functions, move time with Seconds, answer with Tap and read the result from the widgets
 * behind `popup` and `buttons`. The constructor's order matters: objects can be found by name only
 * once the scene is loaded, and the manager must have the pop-up before the first frame.
 */
#pragma once
// A game screen for the pop-up tests: the board camera, the game controller, an interface root
// with a place for the message pop-up into which the real template is copied, and the message view
// manager that publishes it. Taps go through each button's click list, as a tap on it does.

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIEventTrigger.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "session/GameController.h"
#include "tests/play/Vor/Messages/MessageFixture.h"

namespace msgtest {

// The constructor finds "UI Root/MessagePlace" and "Messages" by these names, and tests look up
// others, so a renamed object breaks the lookups.
inline constexpr const char* kGameScreen = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "orthographicSize": 5, "clearFlags": "SolidColor", "backgroundColor": "#30402C"}]},
  {"name": "Game", "components": [{"type": "GameController"}]},
  {"name": "UI Root", "components": [{"type": "UIRoot", "scaling": "ScaleWithScreen", "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 1}],
   "children": [{"name": "MessagePlace", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]},
  {"name": "Messages", "components": [{"type": "MessageViewManager"}]}
]})";

class PopupWorld : public MessageFixture {
protected:
    PopupWorld() {
        auto file = engine::assets::SceneFile::FromText(kGameScreen, "GameScreen.scene.json");
        EXPECT_TRUE(file.ok()) << (file ? "" : file.error().message);
        std::shared_ptr<const engine::assets::SceneFile> scene = std::move(file).value();
        // The loader captures the shared pointer by value, so the parsed scene stays alive for as
        // long as the loader is registered.
        engine::SceneManager::RegisterScene("GameScreen", [scene](engine::Scene&) -> engine::Result<void> {
            const auto errors = engine::assets::BuildSceneObjects(*scene);
            if (!errors.empty()) return engine::MakeError(errors.front().ToString());
            return {};
        });
        EXPECT_TRUE(engine::SceneManager::LoadScene("GameScreen").ok());
        auto popupTemplate = engine::assets::Resources::Load<engine::assets::Template>("Templates/Messages/MessagePopup");
        EXPECT_TRUE(popupTemplate);
        engine::GameObject* place = engine::GameObject::Find("UI Root/MessagePlace");
        const auto built = engine::assets::InstantiateChecked(*popupTemplate, place->transform());
        EXPECT_TRUE(built.ok());
        popup = built.root->GetComponent<Vor_MessagePopup>();
        // Both pointers only borrow: the scene's objects own the components.
        buttons = popup->_buttonController.get();
        MessageViewManager* manager = engine::GameObject::Find("Messages")->GetComponent<MessageViewManager>();
        manager->_messagePopup = popup;
        host.Step();  // the manager hides the pop-up at its first frame
    }

    void Seconds(double s) { host.headless().StepSeconds(s); }
    static void Tap(Qor::Common::GameViewButton* button) {
        // An ASSERT returns from Tap only; the calling test goes on with the failure recorded.
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    }
    // Counts from 0 and does not check the range. Choice(0) selects this overload because int
    // matches the literal exactly.
    Qor::Common::GameViewButton* Choice(int i) const { return buttons->_linkedButtons[static_cast<std::size_t>(i)].get(); }
    static bool Shown(const Qor::Common::GameViewButton* button) { return button->gameObject()->activeSelf(); }
    float PopupY() const { return popup->transform()->localPosition().y; }

    // The key serves as both text and event name, so a test can recognise the picked item by its
    // key.
    static std::shared_ptr<MessageChoiceItem> Choice(const char* key) {
        return std::make_shared<MessageChoiceItem>(LocalizationPacket(key), engine::fsm::EventId::Get(key));
    }

    Vor_MessagePopup* popup = nullptr;
    Vor_MessageButtonController* buttons = nullptr;
};

}  // namespace msgtest
