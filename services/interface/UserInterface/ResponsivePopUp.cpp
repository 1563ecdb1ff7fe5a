/*
 * Sizes, scales and fades a pop-up's window to suit the display mode and screen. Awake finds the
 * scaler and keeps its original reference resolution, from which each Layout starts. OnEnable lays
 * out at once and may start a fade; later preference changes only set needsUpdate_, and the next
 * Update does the work, so several changes in one frame cost one layout. Fades run as a coroutine
 * on the root panel's alpha, separately from the layout.
 */
#include "services/interface/UserInterface/ResponsivePopUp.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;

constexpr engine::assets::EnumEntry<ResponsivePopUp::ResponsiveScope> kResponsiveScopeNames[] = {
    {"Global", ResponsivePopUp::ResponsiveScope::Global},
    {"PerDisplayMode", ResponsivePopUp::ResponsiveScope::PerDisplayMode}};
constexpr engine::assets::EnumTable<ResponsivePopUp::ResponsiveScope> DescribeEnum(ResponsivePopUp::ResponsiveScope) {
    return {"ResponsiveScope", kResponsiveScopeNames};
}
constexpr engine::assets::EnumEntry<ResponsivePopUp::ResponsiveStrategy> kResponsiveStrategyNames[] = {
    {"FixedSize", ResponsivePopUp::ResponsiveStrategy::FixedSize},
    {"FillSpace", ResponsivePopUp::ResponsiveStrategy::FillSpace}};
constexpr engine::assets::EnumTable<ResponsivePopUp::ResponsiveStrategy> DescribeEnum(
    ResponsivePopUp::ResponsiveStrategy) {
    return {"ResponsiveStrategy", kResponsiveStrategyNames};
}

void ResponsivePopUp::ResponsiveSettings::Describe(engine::assets::TypeBuilder<ResponsiveSettings>& t) {
    t.Field("strategy", &ResponsiveSettings::strategy).Field("size", &ResponsiveSettings::size);
}

void ResponsivePopUp::Describe(engine::assets::TypeBuilder<ResponsivePopUp>& t) {
    t.Field("container", &ResponsivePopUp::container)
        .Field("responsiveScope", &ResponsivePopUp::responsiveScope)
        .Field("globalSettings", &ResponsivePopUp::globalSettings)
        .Field("smallSettings", &ResponsivePopUp::smallSettings)
        .Field("regularSettings", &ResponsivePopUp::regularSettings)
        .Field("bigSettings", &ResponsivePopUp::bigSettings)
        .Field("smallRatio", &ResponsivePopUp::smallRatio)
        .Field("regularRatio", &ResponsivePopUp::regularRatio)
        .Field("bigRatio", &ResponsivePopUp::bigRatio)
        .Field("fadeDisplay", &ResponsivePopUp::fadeDisplay)
        .Field("autoFadeOnEnable", &ResponsivePopUp::autoFadeOnEnable)
        .Field("screenWidthLimits", &ResponsivePopUp::screenWidthLimits)
        .Field("screenHeightLimits", &ResponsivePopUp::screenHeightLimits)
        .Method("SetNeedsUpdate", &ResponsivePopUp::SetNeedsUpdate);
}

void ResponsivePopUp::Awake() {
    fade_ = {};  // a copy of a live pop-up starts without its original's fade
    canvasScaler_ = GetComponent<engine::ui::UIRoot>();
    if (!canvasScaler_) {
        // Set before the object is switched off, and never cleared here: OnEnable, Update, Layout
        // and Fade all return early on it, so activating the object again does not revive the
        // pop-up.
        broken_ = true;
        VelmLogger::Error(_kModuleName,
                          std::string_view("ResponsivePopUp belongs on the pop-up's root element, which holds the "
                                           "canvas and its scaler (UIRoot); the pop-up is switched off"));
        gameObject()->SetActive(false);
        return;
    }
    root_ = canvasScaler_->rectTransform();
    canvasScaler_->setScaling(engine::ui::UIScaling::ScaleWithScreen);
    // Must be read before the first Layout, which overwrites the scaler's reference resolution.
    // Layout derives its values from this copy, so repeated layouts do not build on each other.
    initialReferenceResolution_ = canvasScaler_->referenceResolution();
    if (engine::ui::UIRect* c = container.get()) c->SetPointAnchored({0.5f, 0.5f}, c->size(), {0.0f, 0.0f});
    preferences_ = RootPreferences();
    // The panel is looked up here alone, so fadeDisplay has to be on by now for fades to find it.
    if (fadeDisplay) canvasGroup_ = GetComponent<engine::ui::UIPanel>();
}

void ResponsivePopUp::OnEnable() {
    if (broken_) return;
    // Subscribes only: the constructor does not pass kApplyOnEnable, so the first layout is made
    // explicitly below, before the fade starts.
    PreferencesFollower::OnEnable();
    needsUpdate_ = true;
    Layout();
    if (autoFadeOnEnable) FadeIn();
}

void ResponsivePopUp::Update() {
    if (broken_ || !needsUpdate_) return;
    Layout();
}

// Without preferences the mode counts as Unknown, which takes the regular ratio, just as
// CurrentSettings falls back to the regular settings.
float ResponsivePopUp::Ratio() const {
    switch (preferences_ ? preferences_->InterfaceDisplayMode() : DisplayMode::Unknown) {
        case DisplayMode::Big: return bigRatio;
        case DisplayMode::Small: return smallRatio;
        default: return regularRatio;
    }
}

const ResponsivePopUp::ResponsiveSettings& ResponsivePopUp::CurrentSettings(DisplayMode mode) const {
    if (responsiveScope == ResponsiveScope::Global) return globalSettings;
    switch (mode) {
        case DisplayMode::Big: return bigSettings;
        case DisplayMode::Small: return smallSettings;
        default: return regularSettings;
    }
}

// Compares the two limits in pixels and returns the length of the one that allows less; a tie goes
// to the width. With width limits (0, 0.5) on a screen 1000 wide and height limits (0, 1) on one
// 800 high, 500 is below 800, so the factor is 0.5. The default limits both have length 1 and give
// 1 on any screen.
float ResponsivePopUp::LimitFactor() const {
    const float w = glm::length(screenWidthLimits) * static_cast<float>(engine::Screen::width());
    const float h = glm::length(screenHeightLimits) * static_cast<float>(engine::Screen::height());
    return glm::length(w <= h ? screenWidthLimits : screenHeightLimits);
}

void ResponsivePopUp::Layout() {
    if (broken_ || !canvasScaler_) return;
    // Cleared before the work, so a SetNeedsUpdate made by an OnUpdateFinished listener is kept
    // for a later Update.
    needsUpdate_ = false;
    const DisplayMode mode = preferences_ ? preferences_->InterfaceDisplayMode() : DisplayMode::Unknown;
    const ResponsiveSettings& settings = CurrentSettings(mode);
    const float m = std::max(initialReferenceResolution_.x, initialReferenceResolution_.y);
    engine::ui::UIRect* box = container.get();
    if (settings.strategy == ResponsiveStrategy::FillSpace) {
        canvasScaler_->setScreenMatchMode(engine::ui::ScreenMatchMode::Shrink);
        canvasScaler_->setReferenceResolution({m, m});
        canvasScaler_->UpdateScale();
        // Read after UpdateScale, so that the size reflects the reference just set. The box takes
        // the root's proportions with its longer side brought to m: with m 1920, a root of 2560 x
        // 1440 gives a box of 1920 x 1080. The check on `longest` prevents a division by zero.
        const glm::vec2 rootSize = root_ ? root_->size() : glm::vec2(m);
        const float longest = std::max(rootSize.x, rootSize.y);
        if (box && longest > 0.0f) box->SetSize(rootSize * (m / longest));
    } else {
        canvasScaler_->setScreenMatchMode(engine::ui::ScreenMatchMode::Expand);
        const glm::vec2 s = settings.size;
        // The reference takes the window's proportions with m as its longer side: with m 1920, a
        // size of 800 x 600 gives 1920 x 1440, and 600 x 800 gives 1440 x 1920. A side of zero or
        // less has no usable ratio, so the scaler then keeps its previous reference.
        if (s.x > 0.0f && s.y > 0.0f) {
            const float r = s.x / s.y;
            canvasScaler_->setReferenceResolution(s.x >= s.y ? glm::vec2(m, m / r) : glm::vec2(r * m, m));
        }
        canvasScaler_->UpdateScale();
        if (box) box->SetSize(s);
    }
    if (box) {
        // The box's size is set above in interface units, and this scale comes on top: the regular
        // ratio 0.6 with a limit factor of 0.5 shows it at 0.3 of that size.
        const float scale = Ratio() * LimitFactor();
        box->transform()->setLocalScale({scale, scale, scale});
    }
    OnUpdateFinished.Invoke();
}

void ResponsivePopUp::Fade(FadeType type, std::function<void()> completion) {
    // A broken pop-up returns without calling the completion, unlike the case without a panel
    // below.
    if (broken_) return;
    if (!fadeDisplay || !canvasGroup_) {
        if (fadeDisplay)
            VelmLogger::Error(_kModuleName, std::string_view("Fading needs a canvas group (a UIPanel on the pop-up's "
                                                             "root); the pop-up is shown as it is"));
        if (completion) completion();
        return;
    }
    // Two running fades would both write the same alpha each frame, so the old one is stopped
    // first.
    if (fade_.IsRunning()) StopCoroutine(fade_);
    fade_ = StartCoroutine(CoroutineFade(canvasGroup_, type, std::move(completion)));
}

// Moves alpha by frame time, so the duration does not depend on the frame rate: at 0.1 s a frame,
// each step is about 0.33. Each fade starts from its own end value, so one that interrupts another
// jumps to 0 or 1 first.
engine::Routine ResponsivePopUp::CoroutineFade(engine::Ref<engine::ui::UIPanel> group, FadeType type,
                                               std::function<void()> completion) {
    const float speed = 1.0f / fadeDuration;
    if (type == FadeType::In) {
        group->setAlpha(0.0f);
        // The panel may be destroyed while the routine waits, so the Ref is tested again after
        // every frame. The loop then ends early and the completion still runs. The min holds alpha
        // at exactly 1, which ends the loop.
        while (group && group->alpha() < 1.0f) {
            group->setAlpha(std::min(1.0f, group->alpha() + engine::Time::deltaTime() * speed));
            co_await engine::NextFrame{};
        }
    } else {
        group->setAlpha(1.0f);
        while (group && group->alpha() > 0.0f) {
            group->setAlpha(std::max(0.0f, group->alpha() - engine::Time::deltaTime() * speed));
            co_await engine::NextFrame{};
        }
    }
    if (completion) completion();
}

}  // namespace VelmoraNet::UserInterface
