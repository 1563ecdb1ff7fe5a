/*
 * Runs the credits screen on two pieces of state, the index of the list shown and the position at
 * which its text started. Show clears the index, looks up the transform of the scroll view's
 * content and selects list 0. Update then raises that transform frame by frame and derives the
 * clip offset from the distance covered. Once the offset leaves the list's range, ResetScroll
 * takes the text back to its start.
 */
#include "frontend/Credits/Credits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRect.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

void Credits::Describe(engine::assets::TypeBuilder<Credits>& t) {
    t.Field("PanelClip", &Credits::PanelClip)
        .Field("ScrollSpeed", &Credits::ScrollSpeed)
        .Field("ScrollView", &Credits::ScrollView)
        .Field("TweenVisible", &Credits::TweenVisible)
        .Field("ScrollBegin", &Credits::ScrollBegin)
        .Field("CreditName", &Credits::CreditName)
        .Field("CreditLists", &Credits::CreditLists)
        .Method("Show", &Credits::Show)
        .Method("Hide", &Credits::Hide)
        .Method("ButtonLeft", &Credits::ButtonLeft)
        .Method("ButtonRight", &Credits::ButtonRight);
}

void Credits::Show() {
    // With kNoList as the index, ShowCreditList has no earlier list to hide; the loop below hides
    // them all.
    _curIndex = kNoList;
    for (auto& list : CreditLists)
        if (list) list->gameObject()->SetActive(false);
    AudioController::PlaySound(SoundID::UI_Button1);
    _isHiding = false;
    engine::ui::UIScrollView* sv = ScrollView.get();
    engine::ui::UIRect* content = sv ? sv->content.get() : nullptr;
    _scrollTransform = content ? engine::Ref<engine::Transform>(content->transform()) : engine::Ref<engine::Transform>();
    gameObject()->SetActive(true);
    QorTools::ResetPlayForward(TweenVisible.get());
    // ShowCreditList resets the scroll only if it finds a list, so this call covers a screen
    // without one.
    ResetScroll();
    ShowCreditList(0);
}

void Credits::ShowCreditList(int newCreditIndex) {
    // The old list is hidden while _curIndex still points to it; after the assignment below it
    // could no longer be found.
    if (_curIndex >= 0 && _curIndex < static_cast<int>(CreditLists.size()))
        if (Vor_CreditList* current = CreditLists[static_cast<std::size_t>(_curIndex)].get())
            current->gameObject()->SetActive(false);
    _curIndex = newCreditIndex;
    if (_curIndex < 0 || _curIndex >= static_cast<int>(CreditLists.size())) {
        engine::Log::Warning("Requesting Credits outside of index! Displaying core credits.");
        _curIndex = 0;
    }
    // Without any list there is nothing to display.
    Vor_CreditList* list = CreditLists.empty() ? nullptr : CreditLists[static_cast<std::size_t>(_curIndex)].get();
    if (!list) {
        // Update does nothing while the index is kNoList, so no text scrolls without a list.
        _curIndex = kNoList;
        return;
    }
    list->gameObject()->SetActive(true);
    _scrollEnd = list->ScrollEnd;
    if (engine::ui::UILabel* name = CreditName.get()) name->setText(engine::ui::Localization::Get(list->CreditNameKey));
    ResetScroll();
}

void Credits::ButtonLeft() {
    AudioController::PlaySound(SoundID::UI_Button1);
    const int count = static_cast<int>(CreditLists.size());
    // With three lists, 0 goes to 2 and 2 goes to 1. kNoList also counts as the first list. With
    // no lists the result is -1, which ShowCreditList turns into a warning and an empty screen.
    ShowCreditList(_curIndex <= 0 ? count - 1 : _curIndex - 1);
}

void Credits::ButtonRight() {
    AudioController::PlaySound(SoundID::UI_Button1);
    const int count = static_cast<int>(CreditLists.size());
    ShowCreditList(_curIndex < 0 || _curIndex >= count - 1 ? 0 : _curIndex + 1);
}

void Credits::ResetScroll() {
    // The view goes back first, because the position read next becomes the zero point for the
    // distance measured in Update.
    if (engine::ui::UIScrollView* sv = ScrollView.get()) sv->ResetPosition();
    if (engine::Transform* t = _scrollTransform.get()) _startScrollPos = t->localPosition();
    _newScrollPos = _startScrollPos;
    _clipOffset = {0.0f, ScrollBegin};
}

void Credits::Update() {
    engine::Transform* t = _scrollTransform.get();
    engine::ui::UIScrollView* sv = ScrollView.get();
    if (!t || _curIndex == kNoList || (sv && sv->isDragging())) return;
    _scrollAmt = engine::Time::unscaledDeltaTime() * ScrollSpeed;
    // Measured from where the text is now, so a drag's move counts too.
    _newScrollPos = t->localPosition() + glm::vec3(0.0f, _scrollAmt, 0.0f);
    t->setLocalPosition(_newScrollPos);
    // With ScrollBegin 0, a start at y 100 and the text now at y 160, the offset is 0 - (160 -
    // 100) = -60.
    _clipOffset.y = ScrollBegin - (_newScrollPos.y - _startScrollPos.y);
    // The second test catches text dragged below its start. ScrollEnd has to lie below
    // ScrollBegin: if both are 0, the first step upwards already resets the list and the text
    // stays put.
    if (_clipOffset.y < _scrollEnd || _clipOffset.y > ScrollBegin) ResetScroll();
}

void Credits::Hide() {
    if (_isHiding) return;
    // Stays set until the next Show, so further clicks on the close control start no second
    // coroutine.
    _isHiding = true;
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineHide());
}

engine::Routine Credits::CoroutineHide() {
    co_await QorTools::CoroutinePlayReverse(TweenVisible);
    gameObject()->SetActive(false);
}
