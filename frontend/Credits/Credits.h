#pragma once
// Credits: the credits screen. One list shows at a time, under its title; the list scrolls up by
// itself at ScrollSpeed, except while the player drags it, and starts over past either end.
// The arrows page between the lists, wrapping round.
//
// The clip offset is how far the view has moved down the list: ScrollBegin at the list's start,
// falling as the text rises. The scroll view's content carries the text; moving it up by an
// amount moves the clip offset down by the same amount.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "frontend/Credits/Vor_CreditList.h"

class Credits : public engine::Behaviour {
public:
    static constexpr int kNoList = -99;

    static void Describe(engine::assets::TypeBuilder<Credits>& t);

    engine::Ref<engine::ui::UIPanel> PanelClip;  ///< the clipping panel the text scrolls in
    float ScrollSpeed = 30.0f;                   ///< interface units per second
    engine::Ref<engine::ui::UIScrollView> ScrollView;
    engine::Ref<engine::ui::UITweener> TweenVisible;
    float ScrollBegin = 0.0f;  ///< the highest clip offset
    engine::Ref<engine::ui::UILabel> CreditName;
    std::vector<engine::Ref<Vor_CreditList>> CreditLists;

    /// Bound to the title's sub-menu: opens on the first list.
    void Show();
    /// Bound to the close control; ignored while closing.
    void Hide();
    /// Bound to the arrows.
    void ButtonLeft();
    void ButtonRight();
    /// Shows list `newCreditIndex`; one out of range shows list 0, with a warning.
    void ShowCreditList(int newCreditIndex);

    int CurrentIndex() const { return _curIndex; }
    glm::vec2 ClipOffset() const { return _clipOffset; }

    void Update() override;

private:
    /// The scroll view back at the list's start, and the clip offset with it.
    void ResetScroll();
    engine::Routine CoroutineHide();

    int _curIndex = kNoList;
    engine::Ref<engine::Transform> _scrollTransform;
    glm::vec3 _newScrollPos{0.0f};
    glm::vec3 _startScrollPos{0.0f};
    bool _isHiding = false;
    float _scrollAmt = 0.0f;
    glm::vec2 _clipOffset{0.0f};
    float _scrollEnd = 0.0f;
};
