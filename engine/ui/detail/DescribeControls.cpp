// File fields of the interactive components.

#include "engine/ui/Describe.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPlaySound.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/detail/Register.h"

namespace engine::ui {

// Binds file keys to members; each call returns the builder, so the calls chain. The current
// on/off state has no key: a file gives startsActive, which Start turns into the state without
// running onChange.
void UIToggle::Describe(assets::TypeBuilder<UIToggle>& t) {
    t.Field("group", &UIToggle::group)
        .Field("activeSprite", &UIToggle::activeSprite)
        .Field("instantTween", &UIToggle::instantTween)
        .Field("startsActive", &UIToggle::startsActive)
        .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
        .Field("onChange", &UIToggle::onChange);
}

// The strings are the names used in files, so a member can be renamed freely while a changed
// string no longer matches existing files. "value" is bound to the member value_ itself, not to a
// setter.
void UIInput::Describe(assets::TypeBuilder<UIInput>& t) {
    t.Field("label", &UIInput::label)
        .Field("defaultText", &UIInput::defaultText)
        .Field("inputType", &UIInput::inputType)
        .Field("validation", &UIInput::validation)
        .Field("characterLimit", &UIInput::characterLimit)
        .Field("selectAllTextOnFocus", &UIInput::selectAllTextOnFocus)
        .Field("caretColor", &UIInput::caretColor)
        .Field("selectionColor", &UIInput::selectionColor)
        .Field("onChange", &UIInput::onChange)
        .Field("onSubmit", &UIInput::onSubmit)
        .Field("onEndEdit", &UIInput::onEndEdit)
        .Field("value", &UIInput::value_);
}

void UISlider::Describe(assets::TypeBuilder<UISlider>& t) {
    // Adds the progress bar's fields to the slider's own builder, so a slider accepts both sets of
    // keys. A field added to the base description therefore reaches the slider and the scroll bar
    // alike.
    UIProgressBar::Describe(t);
    t.Field("minValue", &UISlider::minValue)
        .Field("maxValue", &UISlider::maxValue)
        .Field("wholeNumbers", &UISlider::wholeNumbers)
        .Field("value", &UISlider::value_);
}

void UIScrollBar::Describe(assets::TypeBuilder<UIScrollBar>& t) {
    UIProgressBar::Describe(t);
    // Both keys drop the trailing underscore of the members they are bound to.
    t.Field("value", &UIScrollBar::value_).Field("barSize", &UIScrollBar::barSize_);
}

// Besides its fields this type registers ResetPosition by name. The string and the member pointer
// are separate arguments, so renaming the C++ method leaves the registered name as it was.
void UIScrollView::Describe(assets::TypeBuilder<UIScrollView>& t) {
    t.Field("content", &UIScrollView::content)
        .Field("movement", &UIScrollView::movement)
        .Field("dragEffect", &UIScrollView::dragEffect)
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("deceleration", &UIScrollView::deceleration)
        .Field("springStrength", &UIScrollView::springStrength)
        .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
        .Field("contentPivot", &UIScrollView::contentPivot)
        .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
        .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
        .Field("showScrollBars", &UIScrollView::showScrollBars)
        .Field("measureContentRect", &UIScrollView::measureContentRect)
        .Field("onDragStarted", &UIScrollView::onDragStarted)
        .Field("onDragFinished", &UIScrollView::onDragFinished)
        .Field("onMomentumMove", &UIScrollView::onMomentumMove)
        .Field("onValueChanged", &UIScrollView::onValueChanged)
        .Field("onStoppedMoving", &UIScrollView::onStoppedMoving)
        .Method("ResetPosition", &UIScrollView::ResetPosition);
}

// Recenter is registered as a method, next to the two callback fields and the two tuning values.
void UICenterOnChild::Describe(assets::TypeBuilder<UICenterOnChild>& t) {
    t.Field("springStrength", &UICenterOnChild::springStrength)
        .Field("nextPageThreshold", &UICenterOnChild::nextPageThreshold)
        .Field("onCenter", &UICenterOnChild::onCenter)
        .Field("onFinished", &UICenterOnChild::onFinished)
        .Method("Recenter", &UICenterOnChild::Recenter);
}

// Every key here is an event callback, so the component has no other settings in a file. A new
// event needs its own line here before files can fill it.
void UIEventTrigger::Describe(assets::TypeBuilder<UIEventTrigger>& t) {
    t.Field("onHoverOver", &UIEventTrigger::onHoverOver)
        .Field("onHoverOut", &UIEventTrigger::onHoverOut)
        .Field("onPress", &UIEventTrigger::onPress)
        .Field("onRelease", &UIEventTrigger::onRelease)
        .Field("onSelect", &UIEventTrigger::onSelect)
        .Field("onDeselect", &UIEventTrigger::onDeselect)
        .Field("onClick", &UIEventTrigger::onClick)
        .Field("onDoubleClick", &UIEventTrigger::onDoubleClick)
        .Field("onDragStart", &UIEventTrigger::onDragStart)
        .Field("onDragEnd", &UIEventTrigger::onDragEnd)
        .Field("onDragOver", &UIEventTrigger::onDragOver)
        .Field("onDragOut", &UIEventTrigger::onDragOut)
        .Field("onDrag", &UIEventTrigger::onDrag);
}

// Four keys, one for each direction, plus the flag for starting selected.
void UIKeyNavigation::Describe(assets::TypeBuilder<UIKeyNavigation>& t) {
    t.Field("onUp", &UIKeyNavigation::onUp)
        .Field("onDown", &UIKeyNavigation::onDown)
        .Field("onLeft", &UIKeyNavigation::onLeft)
        .Field("onRight", &UIKeyNavigation::onRight)
        .Field("startsSelected", &UIKeyNavigation::startsSelected);
}

void UIPlaySound::Describe(assets::TypeBuilder<UIPlaySound>& t) {
    // The key "clip" is bound to clipRef_, so the file's name for it differs from the member's.
    t.Field("clip", &UIPlaySound::clipRef_)
        .Field("trigger", &UIPlaySound::trigger)
        .Field("volume", &UIPlaySound::volume)
        .Method("Play", &UIPlaySound::Play);
}

namespace detail {

// Called last by RegisterUITypes, after the layout and widget types. Each string is the type name
// that scene and template files use, so it must stay stable even if the class is renamed. A new
// control needs a line here as well as its Describe function, or files cannot create it by name.
void RegisterControlTypes() {
    assets::Register<UIButton>("UIButton");
    assets::Register<UIToggle>("UIToggle");
    assets::Register<UIInput>("UIInput");
    assets::Register<UISlider>("UISlider");
    assets::Register<UIScrollBar>("UIScrollBar");
    assets::Register<UIScrollView>("UIScrollView");
    assets::Register<UIDragScrollView>("UIDragScrollView");
    assets::Register<UICenterOnChild>("UICenterOnChild");
    assets::Register<UIEventTrigger>("UIEventTrigger");
    assets::Register<UIKeyNavigation>("UIKeyNavigation");
    assets::Register<UIPlaySound>("UIPlaySound");
    assets::Register<UIPopupList>("UIPopupList");
}

}  // namespace detail
}  // namespace engine::ui
