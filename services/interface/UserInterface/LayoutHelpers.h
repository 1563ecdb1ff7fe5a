#pragma once
// The light-weight interface's layout helpers (global namespace): small components that adapt an
// element to the screen's orientation and proportions where a template places them, and UITools.
// Main thread.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class AspectRatioFitter;
class UIRect;
}  // namespace engine::ui
namespace VelmoraNet::UserInterface {
class ResponsivePopUp;
}

/// The offsets an element had when its component was created.
struct RecordedOffsets {
    /// Finds the element on `owner`'s object and records its offsets; false without one.
    bool Record(const engine::Component& owner);
    engine::ui::UIRect* rect = nullptr;
    glm::vec2 min{0.0f}, max{0.0f};
};

class UITools {
public:
    /// The screen is narrower than it is tall.
    static bool IsPortrait();
};

/// Keeps the aspect-ratio fitter beside it at the screen's ratio times an adjuster (its inverse in
/// portrait).
class AspectRatioAdjuster final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AspectRatioAdjuster>& t);
    static bool IsPortrait() { return UITools::IsPortrait(); }

    float _customAdjuster = 1.0f;  ///< 0: do nothing

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::AspectRatioFitter* fitter_ = nullptr;
};

/// Reports a configured screen density; measures nothing.
class DpiTester final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<DpiTester>& t);
    /// The one created last, or null.
    static DpiTester* Instance();
    float DeviceDpi() const { return _deviceDpi; }

    float _deviceDpi = 96.0f;

protected:
    void Awake() override;
};

/// Records its element's offsets; the bar it could emulate is never applied (nothing calls it).
class EmulateIosPortraitBar final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<EmulateIosPortraitBar>& t);

    float _barHeight = 28.0f;
    bool _isPortrait = false;
    bool _force = true;

    /// Lowers the upper-right offset by the bar's height while portrait, else restores it.
    void ApplyBar();

protected:
    void Awake() override;

private:
    RecordedOffsets recorded_;
};

/// Listens to a pop-up's layout; its update leaves the node's scale as it is.
class MatchScale final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MatchScale>& t);

    engine::Ref<VelmoraNet::UserInterface::ResponsivePopUp> _srcPopup;
    glm::vec3 _srcTransformScale{1.0f};

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    void UpdateScale() {}
    glm::vec3 initialScale_{1.0f};
};

/// Applies the portrait or landscape anchors on the first frame and on each orientation change,
/// keeping the offsets the element had when it was created.
class OrientationAdjuster final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<OrientationAdjuster>& t);

    glm::vec2 _portraitMinAnchor{0.0f}, _portraitMaxAnchor{1.0f};
    glm::vec2 _landscapeMinAnchor{0.0f}, _landscapeMaxAnchor{1.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(glm::vec2 min, glm::vec2 max, bool portrait);

    RecordedOffsets recorded_;
    bool _isPortrait = false;
    bool _force = true;
};
