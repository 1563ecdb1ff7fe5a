#pragma once
// ResponsivePopUp: on the root of a pop-up template, which also carries the interface root (the
// canvas and its scaler, engine::ui::UIRoot) and, for fading, a panel (the canvas group's alpha).
// It sizes and scales the pop-up's window (`container`) by display mode and screen, at most once a
// frame when the display preferences change, and fades the pop-up in and out. Main thread.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/interface/UserInterface/PreferencesFollower.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIPanel;
class UIRect;
class UIRoot;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ResponsivePopUp final : public PreferencesFollower {
public:
    static constexpr const char* _kModuleName = "ResponsivePopUp";
    static constexpr float fadeDuration = 0.3f;  ///< seconds

    enum class ResponsiveScope { Global = 0, PerDisplayMode = 1 };
    enum class ResponsiveStrategy { FixedSize = 0, FillSpace = 1 };
    enum class FadeType { In = 0, Out = 1 };

    struct ResponsiveSettings {
        static void Describe(engine::assets::TypeBuilder<ResponsiveSettings>& t);
        ResponsiveStrategy strategy = ResponsiveStrategy::FixedSize;
        glm::vec2 size{800.0f, 600.0f};  ///< interface units (FixedSize)
    };

    static void Describe(engine::assets::TypeBuilder<ResponsivePopUp>& t);
    ResponsivePopUp() : PreferencesFollower(kAspect | kDisplayMode) {}

    /// The container's scale of the current display mode.
    float Ratio() const;
    void SetNeedsUpdate() { needsUpdate_ = true; }
    void FadeIn(std::function<void()> completion = nullptr) { Fade(FadeType::In, std::move(completion)); }
    void FadeOut(std::function<void()> completion = nullptr) { Fade(FadeType::Out, std::move(completion)); }
    /// Fades through the root's panel over 0.3 s, then calls `completion`. With `fadeDisplay` off,
    /// or without a panel (an Error), the completion is called at once. A new fade replaces a
    /// running one (whose completion is then not called).
    void Fade(FadeType type, std::function<void()> completion = nullptr);

    engine::Event<> OnUpdateFinished;

    // Settings (scene values).
    engine::Ref<engine::ui::UIRect> container;
    ResponsiveScope responsiveScope = ResponsiveScope::Global;
    ResponsiveSettings globalSettings, smallSettings, regularSettings, bigSettings;
    float smallRatio = 0.9f, regularRatio = 0.6f, bigRatio = 0.4f;
    bool fadeDisplay = true;
    bool autoFadeOnEnable = true;
    /// Their lengths scale the container (see Layout).
    glm::vec2 screenWidthLimits{0.0f, 1.0f}, screenHeightLimits{0.0f, 1.0f};

    /// Lays out now: the scaler's mode and reference, the container's size and scale.
    void Layout();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPreferencesChanged() override { SetNeedsUpdate(); }

private:
    const ResponsiveSettings& CurrentSettings(DisplayMode mode) const;
    float LimitFactor() const;
    static engine::Routine CoroutineFade(engine::Ref<engine::ui::UIPanel> group, FadeType type,
                                         std::function<void()> completion);

    bool broken_ = false;  ///< set up wrongly: switched off for good
    engine::ui::UIRoot* canvasScaler_ = nullptr;
    engine::ui::UIRect* root_ = nullptr;
    engine::Ref<engine::ui::UIPanel> canvasGroup_;
    glm::vec2 initialReferenceResolution_{0.0f};
    Preferences* preferences_ = nullptr;
    bool needsUpdate_ = false;
    engine::RoutineHandle fade_;
};

}  // namespace VelmoraNet::UserInterface
