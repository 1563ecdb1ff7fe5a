#pragma once
// The small drawer actions: lock a drawer, select an entry in it, show or hide its message view,
// open or close it. Each does its work on entry and finishes at once; an unset variable does nothing.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Vor/MenuType.h"

class LockMenu : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<LockMenu>& t) {
        t.Field("Locked", &LockMenu::Locked).Field("Menu", &LockMenu::Menu);
    }
    engine::fsm::BoolParam Locked;
    MenuType Menu = MenuType::Monster;
    void OnEnter() override;
};

class SelectMenuItem : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SelectMenuItem>& t) {
        t.Field("MenuItem", &SelectMenuItem::MenuItem).Field("Menu", &SelectMenuItem::Menu).Field("Tween", &SelectMenuItem::Tween);
    }
    engine::fsm::ObjectParam MenuItem;
    MenuType Menu = MenuType::Monster;
    /// Authored, not read: the drawer always slides to the selection.
    engine::fsm::BoolParam Tween = true;
    void Reset() override { Tween = true; }
    void OnEnter() override;
};

class SetMenuMessageViewVisibility : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetMenuMessageViewVisibility>& t) {
        t.Field("IsVisible", &SetMenuMessageViewVisibility::IsVisible).Field("Menu", &SetMenuMessageViewVisibility::Menu);
    }
    engine::fsm::BoolParam IsVisible;
    MenuType Menu = MenuType::Monster;
    void OnEnter() override;
};

class SetMenuVisibility : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetMenuVisibility>& t) {
        t.Field("IsVisible", &SetMenuVisibility::IsVisible).Field("Menu", &SetMenuVisibility::Menu);
    }
    engine::fsm::BoolParam IsVisible;
    MenuType Menu = MenuType::Monster;
    void OnEnter() override;
};
