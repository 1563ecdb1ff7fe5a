/*
 * Lists the named fields, properties and methods of the toolkit's base components for a
 * TypeBuilder, joining the names used in scene files to members. Each Describe is a member
 * template over D, the type being registered, so a derived class can call its base's version with
 * its own builder and then add to it. Being members, they can name their class's data whatever its
 * access. The quoted names are the file format: a member may be renamed freely, but changing a
 * string changes what files must say.
 */
#pragma once
// The file fields of the toolkit's base classes, as templates over the described type, so that
// components deriving from them elsewhere (the game's labels, buttons, tables) describe their own
// fields on top: `static void Describe(TypeBuilder<MyLabel>& t) { UILabel::Describe(t); t.Field(...); }`.

#include "engine/assets/ResourceRef.h"
#include "engine/assets/Registry.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

// The pointers are to UIWidget's members while the builder is for D, so D must be UIWidget or
// derive from it.
template <class D>
void UIWidget::Describe(assets::TypeBuilder<D>& t) {
    t.Field("color", &UIWidget::color_).Field("depth", &UIWidget::depth_);
}

template <class D>
void UILabel::Describe(assets::TypeBuilder<D>& t) {
    // Base fields go first on the same builder, so a label in a file takes `color` and `depth`
    // next to its own fields.
    UIWidget::Describe(t);
    // Some file names differ from the members they fill: `verticalAlignment` sets vertical_,
    // `maxLineCount` sets maxLines_ and `minShrinkSize` sets minShrink_.
    t.Field("text", &UILabel::text_)
        .Field("font", &UILabel::fontRef_)
        .Field("fontSize", &UILabel::fontSize_)
        .Field("fontStyle", &UILabel::fontStyle_)
        .Field("alignment", &UILabel::alignment_)
        .Field("verticalAlignment", &UILabel::vertical_)
        .Field("spacing", &UILabel::spacing_)
        .Field("multiLine", &UILabel::multiLine_)
        .Field("maxLineCount", &UILabel::maxLines_)
        .Field("overflow", &UILabel::overflow_)
        .Field("markup", &UILabel::markup_)
        .Field("minShrinkSize", &UILabel::minShrink_);
}

template <class D>
void UIButton::Describe(assets::TypeBuilder<D>& t) {
    // onClick is read through the callback list's ValueTraits, which fill only its file bindings;
    // callbacks added in code are not part of the description.
    t.Field("tweenTarget", &UIButton::tweenTarget)
        .Field("defaultColor", &UIButton::defaultColor)
        .Field("hover", &UIButton::hover)
        .Field("pressed", &UIButton::pressed)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("duration", &UIButton::duration)
        .Field("normalSprite", &UIButton::normalSprite)
        .Field("hoverSprite", &UIButton::hoverSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("disabledSprite", &UIButton::disabledSprite)
        .Field("onClick", &UIButton::onClick);
}

template <class D>
void UIProgressBar::Describe(assets::TypeBuilder<D>& t) {
    // Only these four fields are registered; a derived bar adds its own after calling this.
    t.Field("foreground", &UIProgressBar::foreground)
        .Field("thumb", &UIProgressBar::thumb)
        .Field("direction", &UIProgressBar::direction)
        .Field("onChange", &UIProgressBar::onChange);
}

template <class D>
void UIDragScrollView::Describe(assets::TypeBuilder<D>& t) {
    t.Field("scrollView", &UIDragScrollView::scrollView);
}

template <class D>
void UIPopupList::Describe(assets::TypeBuilder<D>& t) {
    // `atlas` and `trueTypeFont` fill the members atlasRef_ and fontRef_, while the other fields
    // carry their members' names.
    t.Field("atlas", &UIPopupList::atlasRef_)
        .Field("trueTypeFont", &UIPopupList::fontRef_)
        .Field("fontSize", &UIPopupList::fontSize)
        .Field("fontStyle", &UIPopupList::fontStyle)
        .Field("backgroundSprite", &UIPopupList::backgroundSprite)
        .Field("highlightSprite", &UIPopupList::highlightSprite)
        .Field("position", &UIPopupList::position)
        .Field("alignment", &UIPopupList::alignment)
        .Field("items", &UIPopupList::items)
        .Field("padding", &UIPopupList::padding)
        .Field("textColor", &UIPopupList::textColor)
        .Field("backgroundColor", &UIPopupList::backgroundColor)
        .Field("highlightColor", &UIPopupList::highlightColor)
        .Field("isAnimated", &UIPopupList::isAnimated)
        .Field("isLocalized", &UIPopupList::isLocalized)
        .Field("openOn", &UIPopupList::openOn)
        .Field("maxHeight", &UIPopupList::maxHeight)
        .Field("scrollBarBackgroundSprite", &UIPopupList::scrollBarBackgroundSprite)
        .Field("scrollBarForegroundSprite", &UIPopupList::scrollBarForegroundSprite)
        .Field("scrollBarColor", &UIPopupList::scrollBarColor)
        .Field("scrollBarWidth", &UIPopupList::scrollBarWidth)
        .Field("onChange", &UIPopupList::onChange)
        // Files give the starting value as text; "" for none.
        .Property(
            "value", [](const UIPopupList& p) { return p.selected_.value_or(std::string()); },
            [](UIPopupList& p, std::string v) {
                // The test runs before the move, so `v` is still intact. The explicit optional
                // gives both branches one type, since nullopt and a string have none in common.
                // selected_ is written directly, so this setter does not itself invoke onChange.
                p.selected_ = v.empty() ? std::nullopt : std::optional<std::string>(std::move(v));
            })
        .Method("Show", &UIPopupList::Show)
        .Method("Close", &UIPopupList::Close);
}

template <class D>
void UITweener::Describe(assets::TypeBuilder<D>& t) {
    // `method` and `curve` go together: Ease consults the curve only for TweenMethod::Curve, and a
    // curve without keys returns its input unchanged. The registered methods are the ones a file
    // binding can name, for example a button's onClick calling PlayForward.
    t.Field("duration", &UITweener::duration_)
        .Field("delay", &UITweener::delay_)
        .Field("style", &UITweener::style_)
        .Field("method", &UITweener::method_)
        .Field("curve", &UITweener::curve_)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale_)
        .Field("tweenGroup", &UITweener::group_)
        .Field("onFinished", &UITweener::onFinished)
        .Method("PlayForward", &UITweener::PlayForward)
        .Method("PlayReverse", &UITweener::PlayReverse)
        .Method("PlayFromStart", &UITweener::PlayFromStart)
        .Method("ResetToBeginning", &UITweener::ResetToBeginning)
        .Method("Toggle", &UITweener::Toggle);
}

template <class D>
void LayoutGroup::Describe(assets::TypeBuilder<D>& t) {
    t.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::alignment_);
}

template <class D>
void HorizontalOrVerticalLayoutGroup::Describe(assets::TypeBuilder<D>& t) {
    // `padding` and `childAlignment` come from this call; without it, files could not set them on
    // the derived groups.
    LayoutGroup::Describe(t);
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

template <class D>
void UIChildContainer::Describe(assets::TypeBuilder<D>& t) {
    // Reposition is registered beside the fields so that a callback list in a file can call it.
    t.Field("sorting", &UIChildContainer::sorting)
        .Field("pivot", &UIChildContainer::pivot)
        .Field("hideInactive", &UIChildContainer::hideInactive)
        .Field("keepWithinPanel", &UIChildContainer::keepWithinPanel)
        .Field("onReposition", &UIChildContainer::onReposition)
        .Method("Reposition", &UIChildContainer::Reposition);
}

}  // namespace engine::ui
