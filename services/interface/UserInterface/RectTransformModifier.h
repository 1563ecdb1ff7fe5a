#pragma once
// RectTransformModifier: sets its element's frame and anchors, pivot, rotation and scale (the
// groups its `parameters` flag) by display mode, or by aspect, interpolating between the two
// aspect entries around the current aspect. Main thread.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "services/interface/UserInterface/AspectModifier.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class RectTransformModifier final : public AspectModifier {
public:
    /// Bit flags.
    enum class Parameters : unsigned { None = 0, FrameAndAnchors = 1, Pivot = 2, Rotation = 4, Scale = 8 };

    struct RectTransformSpecification {
        static void Describe(engine::assets::TypeBuilder<RectTransformSpecification>& t);
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{100.0f};
        float zPosition = 0.0f;
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec3 rotation{0.0f};  ///< Euler angles in degrees
        glm::vec3 scale{1.0f};
    };
    struct DisplayModeSpecification {
        static void Describe(engine::assets::TypeBuilder<DisplayModeSpecification>& t);
        DisplayMode displayMode = DisplayMode::Unknown;
        RectTransformSpecification rectTransform;  ///< the values this display mode sets
    };
    struct AspectSpecification {
        static void Describe(engine::assets::TypeBuilder<AspectSpecification>& t);
        float aspect = 1.0f;
        std::vector<DisplayModeSpecification> displayModeSpecifications;
    };

    static void Describe(engine::assets::TypeBuilder<RectTransformModifier>& t);

    Parameters parameters = Parameters::FrameAndAnchors;
    std::vector<AspectSpecification> aspectSpecifications;
    std::vector<DisplayModeSpecification> displayModeSpecifications;

    bool HasFrameAndAnchors() const { return Has(Parameters::FrameAndAnchors); }
    bool HasPivot() const { return Has(Parameters::Pivot); }
    bool HasRotation() const { return Has(Parameters::Rotation); }
    bool HasScale() const { return Has(Parameters::Scale); }

    /// Every value of `a` moved towards `b` by t (0..1).
    static RectTransformSpecification Lerp(const RectTransformSpecification& a, const RectTransformSpecification& b,
                                           float t);

protected:
    void SortAspects() override;
    void ApplyStrategy() override;

private:
    bool Has(Parameters p) const { return (static_cast<unsigned>(parameters) & static_cast<unsigned>(p)) != 0; }
    void Apply(const RectTransformSpecification& values);
};

inline constexpr engine::assets::EnumEntry<RectTransformModifier::Parameters> kRectParametersNames[] = {
    {"FrameAndAnchors", RectTransformModifier::Parameters::FrameAndAnchors},
    {"Pivot", RectTransformModifier::Parameters::Pivot},
    {"Rotation", RectTransformModifier::Parameters::Rotation},
    {"Scale", RectTransformModifier::Parameters::Scale}};
constexpr engine::assets::EnumTable<RectTransformModifier::Parameters> DescribeEnum(RectTransformModifier::Parameters) {
    return {"Parameters", kRectParametersNames, true};
}

}  // namespace VelmoraNet::UserInterface
