/*
 * Small components that react to the screen's shape or to a pop-up's updates. Those that move
 * their rectangle record its offsets in Awake and compute from that record later, so switching
 * back and forth does not add up.
 */
#include "services/interface/UserInterface/LayoutHelpers.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/ResponsivePopUp.h"

namespace {
engine::Ref<DpiTester> s_dpiTester;
}

// On false, min and max are left alone and rect is null, which the users of the record test before
// they touch it.
bool RecordedOffsets::Record(const engine::Component& owner) {
    rect = owner.GetComponent<engine::ui::UIRect>();
    if (!rect) return false;
    min = rect->offsetMin();
    max = rect->offsetMax();
    return true;
}

// A square screen counts as landscape.
bool UITools::IsPortrait() { return engine::Screen::width() < engine::Screen::height(); }

void AspectRatioAdjuster::Describe(engine::assets::TypeBuilder<AspectRatioAdjuster>& t) {
    t.Field("_customAdjuster", &AspectRatioAdjuster::_customAdjuster);
}

void AspectRatioAdjuster::Awake() { fitter_ = GetComponent<engine::ui::AspectRatioFitter>(); }

void AspectRatioAdjuster::Update() {
    // Zero turns the adjuster off; in portrait it would otherwise be a divisor.
    if (_customAdjuster == 0.0f || !fitter_) return;
    // Inverting the adjuster keeps the two orientations reciprocal: with 1.5, 1920x1080 gives 1.78
    // * 1.5 = 2.67 and 1080x1920 gives 0.5625 / 1.5 = 0.375, which is 1 / 2.67.
    const float adjuster = IsPortrait() ? 1.0f / _customAdjuster : _customAdjuster;
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) * adjuster;
    if (ratio != fitter_->aspectRatio) {
        fitter_->aspectRatio = ratio;
        fitter_->SetDirty();
    }
}

void DpiTester::Describe(engine::assets::TypeBuilder<DpiTester>& t) { t.Field("_deviceDpi", &DpiTester::_deviceDpi); }

DpiTester* DpiTester::Instance() { return s_dpiTester.get(); }

// The latest tester to wake replaces an earlier one.
void DpiTester::Awake() { s_dpiTester = this; }

void EmulateIosPortraitBar::Describe(engine::assets::TypeBuilder<EmulateIosPortraitBar>& t) {
    t.Field("_barHeight", &EmulateIosPortraitBar::_barHeight);
}

void EmulateIosPortraitBar::Awake() {
    recorded_.Record(*this);
    _force = true;
}

void EmulateIosPortraitBar::ApplyBar() {
    // Works from the recorded top, not the current one: a top offset of -10 with a bar of 40
    // becomes -50 in portrait however often this runs.
    if (engine::ui::UIRect* r = recorded_.rect)
        r->SetOffsets(r->offsetMin(), _isPortrait ? recorded_.max - glm::vec2(0.0f, _barHeight) : recorded_.max);
}

void MatchScale::Describe(engine::assets::TypeBuilder<MatchScale>& t) {
    t.Field("_srcPopup", &MatchScale::_srcPopup).Field("_srcTransformScale", &MatchScale::_srcTransformScale);
}

void MatchScale::Awake() {
    initialScale_ = transform()->localScale();
    if (auto* popup = _srcPopup.get()) popup->OnUpdateFinished.Add(this, &MatchScale::UpdateScale);
}

void MatchScale::OnApplicationQuit() {
    if (auto* popup = _srcPopup.get()) popup->OnUpdateFinished.Remove(this, &MatchScale::UpdateScale);
}

void OrientationAdjuster::Describe(engine::assets::TypeBuilder<OrientationAdjuster>& t) {
    t.Field("_portraitMinAnchor", &OrientationAdjuster::_portraitMinAnchor)
        .Field("_portraitMaxAnchor", &OrientationAdjuster::_portraitMaxAnchor)
        .Field("_landscapeMinAnchor", &OrientationAdjuster::_landscapeMinAnchor)
        .Field("_landscapeMaxAnchor", &OrientationAdjuster::_landscapeMaxAnchor);
}

void OrientationAdjuster::Awake() {
    recorded_.Record(*this);
    _force = true;
}

void OrientationAdjuster::Update() {
    const bool portrait = UITools::IsPortrait();
    // _force makes the first Update apply whatever _isPortrait holds; after that only a change of
    // orientation does.
    if (portrait && (_force || !_isPortrait)) {
        Apply(_portraitMinAnchor, _portraitMaxAnchor, true);
    } else if (!portrait && (_force || _isPortrait)) {
        Apply(_landscapeMinAnchor, _landscapeMaxAnchor, false);
    }
}

void OrientationAdjuster::Apply(glm::vec2 min, glm::vec2 max, bool portrait) {
    if (engine::ui::UIRect* r = recorded_.rect) {
        r->SetAnchors(min, max);
        // Set after the anchors, so the element ends with its recorded offsets whatever the anchor
        // change did to them.
        r->SetOffsets(recorded_.min, recorded_.max);
    }
    // Updated even without a rectangle, so Update does not call again each frame.
    _isPortrait = portrait;
    _force = false;
}
