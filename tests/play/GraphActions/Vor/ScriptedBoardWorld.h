#pragma once
// The script actions' world: the small scripted board (tests/play/data/ScriptedBoard.scene.json)
// with the real database, pop-up and drawers, a new game in the Investigator phase with the left
// tile revealed, a few texts, and helpers to run the board's scripts and tap the pop-up's buttons.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIEventTrigger.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "tests/session/Vor/Serialization/GameSaveWorld.h"

namespace acttest {

inline constexpr const char* kTexts = R"(KEY,English
ACT_PLAIN,The gate creaks open.
ACT_ASK,Do you go in?
ACT_CHALLENGE,How many successes?
ACT_SPAWNED,{0} climbs out of the furrows.
CHOICE_NORTH,North
CHOICE_SOUTH,South
CHOICE_STAY,Stay
MONSTER_SCARECROW,Scarecrow
UI_NEXT,Next
UI_CONFIRM,Confirm
UI_CANCEL,Cancel
UI_NUMBER,{0}
)";

class ScriptedBoardWorld : public gamesave_test::GameSaveWorld {
protected:
    ScriptedBoardWorld() : GameSaveWorld("ScriptedBoard", VOR_SOURCE_DIR "/tests/play/data/ScriptedBoard.scene.json") {
        engine::ui::Localization::Reset();
        EXPECT_TRUE(engine::ui::Localization::LoadCsv(kTexts, "actions.csv"));
        Qor::Common::MasterMessageCache::Clear();
        StartNewGame();
        Tile("TileA")->Reveal(true, false);
        world.Step();
    }
    ~ScriptedBoardWorld() override { engine::ui::Localization::Reset(); }

    static engine::fsm::Machine& Script(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find("/Scripts/" + name);
        EXPECT_NE(object, nullptr) << name;
        return object->GetComponent<engine::fsm::MachineComponent>()->machine();
    }
    static void Send(const std::string& script, std::string_view event) { Script(script).SendEvent(event); }
    static void Go(const std::string& script) { Send(script, "GO"); }
    static std::string State(const std::string& script) { return Script(script).activeStateName(); }
    template <class T>
    static void SetVar(const std::string& script, std::string_view name, T value) {
        ASSERT_TRUE(Script(script).FindVariable(name)->Set(value)) << name;
    }
    static engine::fsm::Variable& Var(const std::string& script, std::string_view name) {
        return *Script(script).FindVariable(name);
    }

    static Vor_NodeBase* Node(const std::string& name) { return At<Vor_NodeBase>("Map/Nodes/" + name); }
    static Vor_NodeMonster* Monster(const std::string& name) { return At<Vor_NodeMonster>("Map/Nodes/" + name); }
    static Vor_MapTile* Tile(const std::string& name) { return At<Vor_MapTile>("Map/Tiles/" + name); }

    static Vor_MessagePopup* Popup() { return engine::FindObjectOfType<MessageViewManager>()->_messagePopup.get(); }
    static Vor_MessageButtonController* Buttons(Vor_MessagePopup* popup = Popup()) { return popup->_buttonController.get(); }
    /// A tap on the button, once its pop-up takes taps (half a second after it appears, which is
    /// after the camera's move to the speaking node).
    void Tap(Qor::Common::GameViewButton* button) {
        world.StepSeconds(2.0);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    }
    void TapNext() { Tap(Buttons()->_buttonNext.get()); }

    /// The texts logged for the round, in order.
    static std::vector<std::string> Logged(int round = 1) {
        std::vector<std::string> texts;
        if (const auto* messages = Qor::Common::MasterMessageCache::GetMessages(round))
            for (const auto& m : *messages) texts.push_back(m.Message);
        return texts;
    }
};

}  // namespace acttest
