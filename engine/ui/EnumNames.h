/*
 * Pairs enumerators of the toolkit with the text that stands for them in files and logs. Each
 * enumeration has a constexpr array of name and value entries, and a DescribeEnum overload that
 * returns it together with the type's own name. The overload's parameter is unnamed because only
 * its type matters: it selects the overload. Callers reach a table through an unqualified
 * DescribeEnum call, so the overloads have to stay in the enumeration's namespace. Adding an
 * enumerator means adding an entry by hand, as nothing here derives the list.
 */
#pragma once
// Name tables of the toolkit's enumerations, for scene files, logs and saves (see
// engine/assets/Enums.h). Found by argument-dependent lookup wherever this header is included.

#include "engine/assets/Enums.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPlaySound.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/Markup.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {

// Each entry holds its own value, so the order of a table does not set any number. `inline` makes
// the array one object across all translation units that include this header, which the inline
// overload below relies on. In the middle row the centre entry is plain `Center`, not
// MiddleCenter; the Stretch names follow the nine points.
inline constexpr assets::EnumEntry<AnchorPreset> kAnchorPresetNames[] = {{"TopLeft", AnchorPreset::TopLeft}, {"TopCenter", AnchorPreset::TopCenter}, {"TopRight", AnchorPreset::TopRight}, {"MiddleLeft", AnchorPreset::MiddleLeft}, {"Center", AnchorPreset::Center}, {"MiddleRight", AnchorPreset::MiddleRight}, {"BottomLeft", AnchorPreset::BottomLeft}, {"BottomCenter", AnchorPreset::BottomCenter}, {"BottomRight", AnchorPreset::BottomRight}, {"StretchTop", AnchorPreset::StretchTop}, {"StretchMiddle", AnchorPreset::StretchMiddle}, {"StretchBottom", AnchorPreset::StretchBottom}, {"StretchLeft", AnchorPreset::StretchLeft}, {"StretchCenter", AnchorPreset::StretchCenter}, {"StretchRight", AnchorPreset::StretchRight}, {"StretchAll", AnchorPreset::StretchAll}};
// The argument's value is ignored: any AnchorPreset yields the same table. A constexpr function is
// implicitly inline, so the header can define it for many translation units.
constexpr assets::EnumTable<AnchorPreset> DescribeEnum(AnchorPreset) { return {"AnchorPreset", kAnchorPresetNames}; }

// The strings repeat the enumerators letter for letter, as in the other tables here, so a misspelt
// name in a file has no entry to match.
inline constexpr assets::EnumEntry<UIScaling> kUIScalingNames[] = {{"ConstantPixelSize", UIScaling::ConstantPixelSize}, {"ScaleWithScreen", UIScaling::ScaleWithScreen}};
constexpr assets::EnumTable<UIScaling> DescribeEnum(UIScaling) { return {"UIScaling", kUIScalingNames}; }

inline constexpr assets::EnumEntry<ScreenMatchMode> kScreenMatchModeNames[] = {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink}};
constexpr assets::EnumTable<ScreenMatchMode> DescribeEnum(ScreenMatchMode) { return {"ScreenMatchMode", kScreenMatchModeNames}; }

// `None` here is UIClipping::None; the same text in the markup, validation, drag, aspect and
// sorting tables maps to other types, so a name means something only together with its
// enumeration.
inline constexpr assets::EnumEntry<UIClipping> kUIClippingNames[] = {{"None", UIClipping::None}, {"SoftClip", UIClipping::SoftClip}, {"ConstrainButDontClip", UIClipping::ConstrainButDontClip}};
constexpr assets::EnumTable<UIClipping> DescribeEnum(UIClipping) { return {"UIClipping", kUIClippingNames}; }

// Covers the five values of TweenMethod in Curve.h, which are numbered 0 to 4 explicitly:
// `EaseInOut` is 3 and `Curve` is 4. A new easing shape needs an enumerator, a case in Ease and an
// entry here.
inline constexpr assets::EnumEntry<TweenMethod> kTweenMethodNames[] = {{"Linear", TweenMethod::Linear}, {"EaseIn", TweenMethod::EaseIn}, {"EaseOut", TweenMethod::EaseOut}, {"EaseInOut", TweenMethod::EaseInOut}, {"Curve", TweenMethod::Curve}};
constexpr assets::EnumTable<TweenMethod> DescribeEnum(TweenMethod) { return {"TweenMethod", kTweenMethodNames}; }

inline constexpr assets::EnumEntry<TweenStyle> kTweenStyleNames[] = {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}};
constexpr assets::EnumTable<TweenStyle> DescribeEnum(TweenStyle) { return {"TweenStyle", kTweenStyleNames}; }

// `Both` is an entry of its own beside `Brackets` and `Tags`, so the combined setting has a single
// name.
inline constexpr assets::EnumEntry<MarkupForms> kMarkupFormsNames[] = {{"None", MarkupForms::None}, {"Brackets", MarkupForms::Brackets}, {"Tags", MarkupForms::Tags}, {"Both", MarkupForms::Both}};
constexpr assets::EnumTable<MarkupForms> DescribeEnum(MarkupForms) { return {"MarkupForms", kMarkupFormsNames}; }

// Holds `Automatic` as a fourth choice beside the three horizontal ones; top and bottom belong to
// VerticalAlignment, a separate type.
inline constexpr assets::EnumEntry<TextAlignment> kTextAlignmentNames[] = {{"Automatic", TextAlignment::Automatic}, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
constexpr assets::EnumTable<TextAlignment> DescribeEnum(TextAlignment) { return {"TextAlignment", kTextAlignmentNames}; }

inline constexpr assets::EnumEntry<LabelOverflow> kLabelOverflowNames[] = {{"ShrinkContent", LabelOverflow::ShrinkContent}, {"ClampContent", LabelOverflow::ClampContent}, {"ResizeFreely", LabelOverflow::ResizeFreely}, {"ResizeHeight", LabelOverflow::ResizeHeight}};
constexpr assets::EnumTable<LabelOverflow> DescribeEnum(LabelOverflow) { return {"LabelOverflow", kLabelOverflowNames}; }

// The middle value is `Middle` here but `Center` in TextAlignment; the two are not interchangeable
// in files.
inline constexpr assets::EnumEntry<VerticalAlignment> kVerticalAlignmentNames[] = {{"Top", VerticalAlignment::Top}, {"Middle", VerticalAlignment::Middle}, {"Bottom", VerticalAlignment::Bottom}};
constexpr assets::EnumTable<VerticalAlignment> DescribeEnum(VerticalAlignment) { return {"VerticalAlignment", kVerticalAlignmentNames}; }

inline constexpr assets::EnumEntry<SpriteType> kSpriteTypeNames[] = {{"Simple", SpriteType::Simple}, {"Sliced", SpriteType::Sliced}, {"Filled", SpriteType::Filled}};
constexpr assets::EnumTable<SpriteType> DescribeEnum(SpriteType) { return {"SpriteType", kSpriteTypeNames}; }

// The unflipped value is spelt `Nothing`, where other tables use `None`, and the two single flips
// are adverbs: `Horizontally`, not `Horizontal`.
inline constexpr assets::EnumEntry<SpriteFlip> kSpriteFlipNames[] = {{"Nothing", SpriteFlip::Nothing}, {"Horizontally", SpriteFlip::Horizontally}, {"Vertically", SpriteFlip::Vertically}, {"Both", SpriteFlip::Both}};
constexpr assets::EnumTable<SpriteFlip> DescribeEnum(SpriteFlip) { return {"SpriteFlip", kSpriteFlipNames}; }

// The numbers in the radial names are part of the text, so files write `Radial90` without a space.
inline constexpr assets::EnumEntry<FillDirection> kFillDirectionNames[] = {{"Horizontal", FillDirection::Horizontal}, {"Vertical", FillDirection::Vertical}, {"Radial90", FillDirection::Radial90}, {"Radial180", FillDirection::Radial180}, {"Radial360", FillDirection::Radial360}};
constexpr assets::EnumTable<FillDirection> DescribeEnum(FillDirection) { return {"FillDirection", kFillDirectionNames}; }

inline constexpr assets::EnumEntry<ButtonState> kButtonStateNames[] = {{"Normal", ButtonState::Normal}, {"Hover", ButtonState::Hover}, {"Pressed", ButtonState::Pressed}, {"Disabled", ButtonState::Disabled}};
constexpr assets::EnumTable<ButtonState> DescribeEnum(ButtonState) { return {"ButtonState", kButtonStateNames}; }

inline constexpr assets::EnumEntry<InputType> kInputTypeNames[] = {{"Standard", InputType::Standard}, {"AutoCorrect", InputType::AutoCorrect}, {"Password", InputType::Password}};
constexpr assets::EnumTable<InputType> DescribeEnum(InputType) { return {"InputType", kInputTypeNames}; }

// `Name` and `Username` are distinct entries, and `Name` is a value, not the type's name, which
// DescribeEnum supplies as `InputValidation`.
inline constexpr assets::EnumEntry<InputValidation> kInputValidationNames[] = {{"None", InputValidation::None}, {"Integer", InputValidation::Integer}, {"Float", InputValidation::Float}, {"Alphanumeric", InputValidation::Alphanumeric}, {"Username", InputValidation::Username}, {"Name", InputValidation::Name}, {"Email", InputValidation::Email}};
constexpr assets::EnumTable<InputValidation> DescribeEnum(InputValidation) { return {"InputValidation", kInputValidationNames}; }

// `LeftToRight` and `RightToLeft` are opposite entries on one axis; swapping their values would
// turn round the bars that files already describe.
inline constexpr assets::EnumEntry<BarDirection> kBarDirectionNames[] = {{"LeftToRight", BarDirection::LeftToRight}, {"RightToLeft", BarDirection::RightToLeft}, {"BottomToTop", BarDirection::BottomToTop}, {"TopToBottom", BarDirection::TopToBottom}};
constexpr assets::EnumTable<BarDirection> DescribeEnum(BarDirection) { return {"BarDirection", kBarDirectionNames}; }

inline constexpr assets::EnumEntry<ScrollMovement> kScrollMovementNames[] = {{"Horizontal", ScrollMovement::Horizontal}, {"Vertical", ScrollMovement::Vertical}, {"Unrestricted", ScrollMovement::Unrestricted}};
constexpr assets::EnumTable<ScrollMovement> DescribeEnum(ScrollMovement) { return {"ScrollMovement", kScrollMovementNames}; }

// `MomentumAndSpring` is one entry for the pair, and the table offers no spring without momentum.
inline constexpr assets::EnumEntry<DragEffect> kDragEffectNames[] = {{"None", DragEffect::None}, {"Momentum", DragEffect::Momentum}, {"MomentumAndSpring", DragEffect::MomentumAndSpring}};
constexpr assets::EnumTable<DragEffect> DescribeEnum(DragEffect) { return {"DragEffect", kDragEffectNames}; }

inline constexpr assets::EnumEntry<ShowCondition> kShowConditionNames[] = {{"Always", ShowCondition::Always}, {"OnlyIfNeeded", ShowCondition::OnlyIfNeeded}, {"WhenDragging", ShowCondition::WhenDragging}};
constexpr assets::EnumTable<ShowCondition> DescribeEnum(ShowCondition) { return {"ShowCondition", kShowConditionNames}; }

// Nine points named row first, then column. Here the centre is `MiddleCenter` and the rows are
// Upper, Middle and Lower, while AnchorPreset says `Center`, Top and Bottom, so names cannot be
// carried over freely. `MiddleLeft` and `MiddleRight` exist in both but map to different types.
inline constexpr assets::EnumEntry<TextAnchor> kTextAnchorNames[] = {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight}, {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};
constexpr assets::EnumTable<TextAnchor> DescribeEnum(TextAnchor) { return {"TextAnchor", kTextAnchorNames}; }

inline constexpr assets::EnumEntry<GridCorner> kGridCornerNames[] = {{"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight}, {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight}};
constexpr assets::EnumTable<GridCorner> DescribeEnum(GridCorner) { return {"GridCorner", kGridCornerNames}; }

// GridArrangement below has the same two strings but is a separate type, so each needs its own
// overload.
inline constexpr assets::EnumEntry<GridAxis> kGridAxisNames[] = {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}};
constexpr assets::EnumTable<GridAxis> DescribeEnum(GridAxis) { return {"GridAxis", kGridAxisNames}; }

// `FixedColumnCount` and `FixedRowCount` name only the mode; the number itself is not part of the
// text.
inline constexpr assets::EnumEntry<GridConstraint> kGridConstraintNames[] = {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}, {"FixedRowCount", GridConstraint::FixedRowCount}};
constexpr assets::EnumTable<GridConstraint> DescribeEnum(GridConstraint) { return {"GridConstraint", kGridConstraintNames}; }

inline constexpr assets::EnumEntry<FitMode> kFitModeNames[] = {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
constexpr assets::EnumTable<FitMode> DescribeEnum(FitMode) { return {"FitMode", kFitModeNames}; }

inline constexpr assets::EnumEntry<AspectMode> kAspectModeNames[] = {{"None", AspectMode::None}, {"WidthControlsHeight", AspectMode::WidthControlsHeight}, {"HeightControlsWidth", AspectMode::HeightControlsWidth}, {"FitInParent", AspectMode::FitInParent}, {"EnvelopeParent", AspectMode::EnvelopeParent}};
constexpr assets::EnumTable<AspectMode> DescribeEnum(AspectMode) { return {"AspectMode", kAspectModeNames}; }

// Nine pivots in the same reading order as AnchorPreset's first nine, but edge midpoints are one
// word: `Top`, not `TopCenter`, and `Left`, not `MiddleLeft`.
inline constexpr assets::EnumEntry<UIPivot> kUIPivotNames[] = {{"TopLeft", UIPivot::TopLeft}, {"Top", UIPivot::Top}, {"TopRight", UIPivot::TopRight}, {"Left", UIPivot::Left}, {"Center", UIPivot::Center}, {"Right", UIPivot::Right}, {"BottomLeft", UIPivot::BottomLeft}, {"Bottom", UIPivot::Bottom}, {"BottomRight", UIPivot::BottomRight}};
constexpr assets::EnumTable<UIPivot> DescribeEnum(UIPivot) { return {"UIPivot", kUIPivotNames}; }

inline constexpr assets::EnumEntry<GridArrangement> kGridArrangementNames[] = {{"Horizontal", GridArrangement::Horizontal}, {"Vertical", GridArrangement::Vertical}};
constexpr assets::EnumTable<GridArrangement> DescribeEnum(GridArrangement) { return {"GridArrangement", kGridArrangementNames}; }

// `Horizontal` and `Vertical` are ways of sorting here, unlike the same words in GridArrangement.
inline constexpr assets::EnumEntry<ChildSorting> kChildSortingNames[] = {{"None", ChildSorting::None}, {"Alphabetic", ChildSorting::Alphabetic}, {"Horizontal", ChildSorting::Horizontal}, {"Vertical", ChildSorting::Vertical}, {"Custom", ChildSorting::Custom}};
constexpr assets::EnumTable<ChildSorting> DescribeEnum(ChildSorting) { return {"ChildSorting", kChildSortingNames}; }

inline constexpr assets::EnumEntry<TableDirection> kTableDirectionNames[] = {{"Down", TableDirection::Down}, {"Up", TableDirection::Up}};
constexpr assets::EnumTable<TableDirection> DescribeEnum(TableDirection) { return {"TableDirection", kTableDirectionNames}; }

inline constexpr assets::EnumEntry<PopupPosition> kPopupPositionNames[] = {{"Auto", PopupPosition::Auto}, {"Above", PopupPosition::Above}, {"Below", PopupPosition::Below}};
constexpr assets::EnumTable<PopupPosition> DescribeEnum(PopupPosition) { return {"PopupPosition", kPopupPositionNames}; }

// One entry, `ClickOrTap`, covers both inputs, so a file does not choose between them.
inline constexpr assets::EnumEntry<PopupOpenOn> kPopupOpenOnNames[] = {{"ClickOrTap", PopupOpenOn::ClickOrTap}, {"RightClick", PopupOpenOn::RightClick}, {"DoubleClick", PopupOpenOn::DoubleClick}, {"Manual", PopupOpenOn::Manual}};
constexpr assets::EnumTable<PopupOpenOn> DescribeEnum(PopupOpenOn) { return {"PopupOpenOn", kPopupOpenOnNames}; }

// The pointer triggers keep the `On` prefix of their enumerators, and `Custom` has none; dropping
// the prefix from a string would leave files that say `OnClick` without a matching entry.
inline constexpr assets::EnumEntry<SoundTrigger> kSoundTriggerNames[] = {{"OnClick", SoundTrigger::OnClick}, {"OnMouseOver", SoundTrigger::OnMouseOver}, {"OnMouseOut", SoundTrigger::OnMouseOut}, {"OnPress", SoundTrigger::OnPress}, {"OnRelease", SoundTrigger::OnRelease}, {"Custom", SoundTrigger::Custom}};
constexpr assets::EnumTable<SoundTrigger> DescribeEnum(SoundTrigger) { return {"SoundTrigger", kSoundTriggerNames}; }

}  // namespace engine::ui
