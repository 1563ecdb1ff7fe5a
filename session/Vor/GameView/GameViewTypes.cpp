/*
 * Fills the engine's type registry with the components of the game screen, pairing each C++ class
 * with the text name it is looked up by. It keeps no state of its own, but it has to run before a
 * screen that uses these names is loaded. A class renamed in C++ must keep its text here, or files
 * that carry the old name no longer match.
 */
#include "session/Vor/GameView/GameViewTypes.h"

#include "engine/assets/Registry.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_ItemMiniView.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMiniView.h"
#include "session/Vor/GameView/UICommandLine.h"
#include "session/Vor/GameView/Vor_GamePhaseTransition.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"
#include "session/Vor/GameView/Vor_HUDTinter.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/GameView/Vor_TintManager.h"
#include "session/Vor/GameView/Vor_UIController.h"

void RegisterGameViewTypes() {
    using engine::assets::Register;
    Register<Vor_GameViewManager>("Vor_GameViewManager");
    Register<Vor_GamePhaseTransition>("Vor_GamePhaseTransition");
    Register<Vor_HUDTinter>("Vor_HUDTinter");
    Register<Vor_TintManager>("Vor_TintManager");
    Register<Vor_UIController>("Vor_UIController");
    Register<Vor_InGameMenuManager>("Vor_InGameMenuManager");
    Register<UICommandLine>("UICommandLine");
    // The drawers of the game screen.
    Register<Vor_MonsterMenuViewManager>("Vor_MonsterMenuViewManager");
    Register<Vor_MonsterMiniView>("Vor_MonsterMiniView");
    // Its declaration arrives through one of the drawer headers, as no include above carries its
    // name.
    Register<Vor_MonsterSelectedView>("Vor_MonsterSelectedView");
    Register<Vor_ItemMenuViewManager>("Vor_ItemMenuViewManager");
    Register<Vor_ItemMiniView>("Vor_ItemMiniView");
}
