#pragma once
// Vor_MenuViewManager<T>: the game's drawer of monsters or items. To the framework's drawer it adds
// a message view inside the drawer (so that scripts can talk to the players without the central
// pop-up), a lock that freezes the drawer while a script or a dialogue needs it, the selected
// entry and the slide sounds. Its entries are MiniViewBase<engine::Ref<T>>: a handle on the node,
// which reads null once the node is gone. The static operations act on the drawer of T and do
// nothing (or give false) without one.

#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIPanel.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/GameView/MenuViewManager.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "session/Vor/Vor_Globals.h"

template <class T>
class Vor_MenuViewManager : public Qor::Common::MenuViewManager<T> {
    using Base = Qor::Common::MenuViewManager<T>;

public:
    using MiniView = Qor::Common::MiniViewBase<>;
    using TypedMiniView = Qor::Common::MiniViewBase<engine::Ref<T>>;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        Base::Describe(t);
        t.Field("MessageView", &Vor_MenuViewManager::MessageView)
            .Field("_tweenListDrawer", &Vor_MenuViewManager::_tweenListDrawer);
    }

    /// The message pop-up inside the drawer; may be missing.
    engine::Ref<Vor_MenuMessageView> MessageView;
    engine::Ref<engine::ui::TweenPosition> _tweenListDrawer;

    // --- static operations on the drawer of T ---
    static bool IsLocked() {
        Vor_MenuViewManager* m = Live();
        return m && m->_isLocked;
    }
    static void SetIsLocked(bool value) {
        if (Vor_MenuViewManager* m = Live()) m->_isLocked = value;
    }
    /// The game controller refuses board input while an entry is selected.
    static bool IsItemSelected() {
        Vor_MenuViewManager* m = Live();
        return m && m->_selectedMiniView;
    }
    // The drawer's message view leaves once answered (faded, so a message that follows at once
    // takes it over), then the answer goes to the script.
    static void ShowMessage(const LocalizationPacket& messageLocalization, Vor_MessagePopup::ProgressDelegate callbackProgress) {
        if (Vor_MessagePopup* view = ShownMessageView())
            view->ShowNormalMessage(messageLocalization, Base::GetStyle(), Base::GetPlacement(),
                                    HidingFirst(view, std::move(callbackProgress)));
    }
    static void ShowBinaryMessage(const LocalizationPacket& messageLocalization, const LocalizationPacket& option0Localization,
                                  const LocalizationPacket& option1Localization,
                                  Vor_MessagePopup::DecisionDelegate callbackDecision) {
        if (Vor_MessagePopup* view = ShownMessageView())
            view->ShowConfirmCancelMessage(messageLocalization, ConfirmCancelLocalization(option0Localization, option1Localization),
                                           Base::GetStyle(), Base::GetPlacement(),
                                           HidingFirst(view, std::move(callbackDecision)));
    }
    static void ShowMultipleChoiceMessage(const LocalizationPacket& messageLocalization, Vor_MessagePopup::Choices choices,
                                          const MessageChoiceItem* cancelChoice,
                                          Vor_MessagePopup::ChoiceSelectedDelegate choiceCallback) {
        if (Vor_MessagePopup* view = ShownMessageView())
            view->ShowMultipleChoiceMessage(messageLocalization, Base::GetStyle(), Base::GetPlacement(), std::move(choices),
                                            cancelChoice, HidingFirst(view, std::move(choiceCallback)));
    }
    static void ShowChallengeMessage(const LocalizationPacket& messageLocalization,
                                     Vor_MessagePopup::ChallengeResultDelegate resultCallback,
                                     Vor_MessagePopup::ChallengeValueChangedDelegate valueChangedCallback) {
        if (Vor_MessagePopup* view = ShownMessageView())
            view->ShowChallengeMessage(messageLocalization, Base::GetStyle(), Base::GetPlacement(),
                                       HidingFirst(view, std::move(resultCallback)), std::move(valueChangedCallback));
    }
    /// Selects the entry of `toSelect` (with the tween); one without an entry changes nothing;
    /// null clears the selection.
    static void Select(T* toSelect) {
        Vor_MenuViewManager* m = Live();
        if (!m) return;
        if (!toSelect) {
            m->SelectMiniView(nullptr, true);
            return;
        }
        if (MiniView* entry = m->FindEntry(toSelect)) m->SelectMiniView(entry, true);
    }
    /// Shows or hides the message view at once.
    static void SetMessageViewVisibility(bool isVisible) {
        if (Vor_MenuViewManager* m = Live()) m->ImplSetMessageViewVisibility(isVisible);
    }
    static Vor_MenuViewManager* Live() { return dynamic_cast<Vor_MenuViewManager*>(Base::instance()); }

    // --- instance operations ---
    virtual bool IsShowingMessage() const {
        const Vor_MenuMessageView* view = MessageView.get();
        return view && (view->IsVisible() || view->IsTweening());
    }
    bool IsMessageViewVisible() const { return MessageView && MessageView->gameObject()->activeSelf(); }
    void ImplSetMessageViewVisibility(bool isVisible) {
        Vor_MenuMessageView* view = MessageView.get();
        if (!view) return;
        view->gameObject()->SetActive(isVisible);
        if (engine::ui::UIPanel* panel = view->TweenAlphaPanel.get()) panel->setAlpha(isVisible ? 1.0f : 0.0f);
    }
    /// The entry whose node is `model`; null when there is none.
    MiniView* FindEntry(const T* model) const {
        return this->FindView([model](MiniView* v) {
            auto* typed = dynamic_cast<TypedMiniView*>(v);
            return typed && typed->Model().get() == model;
        });
    }
    MiniView* SelectedMiniView() const { return _selectedMiniView.get(); }

    void ImplShow() override {
        Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::UI_UISlideIn);
        QorTools::ResetPlayForward(_tweenListDrawer.get());
        Base::ImplShow();
    }
    void ImplHide() override {
        Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::UI_UISlideOut);
        QorTools::ResetPlayReverse(_tweenListDrawer.get());
        Base::ImplHide();
    }
    void OnMiniViewClicked(MiniView* miniView) override {
        if (Vor_Globals::IsShowingMessage() || _isLocked) return;
        if (miniView && miniView == _selectedMiniView.get()) UnselectSelection();
        else SelectMiniView(miniView, true);
        Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::UI_Button2);
    }
    void OnUnselectButtonClicked(Qor::Common::GameViewButton* /*button*/) override {
        if (!_isLocked) UnselectSelection();
    }
    using Base::SelectMiniView;
    using Base::UnselectSelection;

protected:
    /// `answer`, after the view's faded hide has begun.
    template <class... Args>
    static std::function<void(Args...)> HidingFirst(Vor_MessagePopup* view, std::function<void(Args...)> answer) {
        return [view = engine::Ref<Vor_MessagePopup>(view), answer = std::move(answer)](Args... args) {
            if (view) view->Hide(true, true);
            if (answer) answer(std::forward<Args>(args)...);
        };
    }
    /// The message view, after showing the drawer when it is hidden; null without either.
    static Vor_MessagePopup* ShownMessageView() {
        Vor_MenuViewManager* m = Live();
        if (!m) return nullptr;
        if (!Base::IsVisible()) Base::Show();
        return m->MessageView.get();
    }
    void SetSelected(MiniView* view) { _selectedMiniView = engine::Ref<MiniView>(view); }

    engine::Ref<MiniView> _selectedMiniView;
    bool _isLocked = false;
};
