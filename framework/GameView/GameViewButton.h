#pragma once
// GameViewButton: a button of the board views (HUD, message pop-ups, option pop-ups, drawers). It
// owns its event trigger's click list, throttles clicks by `ClickDelay` seconds of real time,
// carries an optional localized label, and fades its alpha (to a faint 0.2) when shown with a
// tween.
//
// GameViewManager: the scene's owner of the game view's menu button; its clicks become the
// `GameMenuClicked` event.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIEventTrigger.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class GameViewButton : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<GameViewButton>& t) {
        t.Field("ClickDelay", &GameViewButton::ClickDelay);
    }

    using ClickedDelegate = engine::Event<GameViewButton*>;
    /// Raised on an accepted click, with the button.
    ClickedDelegate Clicked;
    /// Seconds of real time between two accepted clicks.
    float ClickDelay = 0.0f;

    /// Fades between alpha 0 and 0.2 over 0.5 s (the object stays as it is), or, without `tween`,
    /// activates or deactivates the object.
    void SetVisible(bool isVisible, bool tween);
    /// Shows a text-key packet on the button's label; nothing without a label.
    template <class Packet>
    void SetLocalization(const Packet* labelLocalization) {
        if (!_initialized) Initialize();
        if (LocalizedTextWidget* label = _localizedButtonText.get()) label->UpdateLocalization(labelLocalization);
    }

    /// The click handler on the event trigger's list.
    void OnButtonClicked();
    double lastClickTime() const { return _lastClickTime; }

    void Start() override { Register(); }

protected:
    void Awake() override { Initialize(); }
    void OnDestroy() override { Unregister(); }

private:
    void Initialize();
    void Register();
    /// Empties the trigger's click list: the button owns it.
    void Unregister();

    engine::Ref<engine::ui::UIEventTrigger> _eventTrigger;
    engine::Ref<LocalizedTextWidget> _localizedButtonText;
    bool _initialized = false;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
    double _lastClickTime = 0.0;
};

class GameViewManager : public SingletonBehaviour<GameViewManager> {
public:
    static void Describe(engine::assets::TypeBuilder<GameViewManager>& t) {
        t.Field("_buttonGameMenu", &GameViewManager::_buttonGameMenu);
    }

    using GameMenuClickedDelegate = engine::Event<>;
    GameMenuClickedDelegate GameMenuClicked;

    /// Subscribes (object, method) once (removed first); nothing without a manager or a target.
    template <class T, class M>
    static void RegisterGameMenuCallback(T* target, M method) {
        GameViewManager* m = s_instance.get();
        if (!m || !target) return;
        m->GameMenuClicked.Remove(target, method);
        m->GameMenuClicked.Add(target, method);
    }
    template <class T, class M>
    static void UnregisterGameMenuCallback(T* target, M method) {
        GameViewManager* m = s_instance.get();
        if (!m || !target) return;
        m->GameMenuClicked.Remove(target, method);
    }

    void Initialize() override { Register(); }
    void Shutdown() override;
    virtual void Register();
    virtual void Unregister();

    engine::Ref<GameViewButton> _buttonGameMenu;

private:
    void OnGameMenuButtonClicked(GameViewButton* button);
};

}  // namespace Qor::Common
