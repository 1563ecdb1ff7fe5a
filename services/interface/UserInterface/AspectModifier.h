#pragma once
// The shared half of GameObjectModifier and RectTransformModifier: they update when the aspect or
// the display mode changes, or when their reference element's aspect does, at most once a frame,
// by display mode or by aspect (the reference's, else the main camera's).

#include "engine/assets/Enums.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/PreferencesFollower.h"

namespace VelmoraNet::UserInterface {

class AspectModifier : public PreferencesFollower {
public:
    enum class Strategy { PerAspect = 0, PerDisplayMode = 1 };

    Strategy strategy = Strategy::PerDisplayMode;
    /// Its aspect replaces the camera's (PerAspect); may be null.
    engine::Ref<engine::ui::UIRect> reference;

protected:
    AspectModifier() : PreferencesFollower(kAspect | kDisplayMode) {}

    void OnEnable() override;
    void Update() override;
    void OnPreferencesChanged() override { needsUpdate_ = true; }

    /// The aspect that PerAspect goes by.
    float AspectValue() const;
    /// Sorts the aspect list (once, on the first frame).
    virtual void SortAspects() = 0;
    virtual void ApplyStrategy() = 0;

private:
    bool sorted_ = false;
    bool needsUpdate_ = false;
    float referenceAspect_ = 0.0f;
};


inline constexpr engine::assets::EnumEntry<AspectModifier::Strategy> kModifierStrategyNames[] = {
    {"PerAspect", AspectModifier::Strategy::PerAspect}, {"PerDisplayMode", AspectModifier::Strategy::PerDisplayMode}};
constexpr engine::assets::EnumTable<AspectModifier::Strategy> DescribeEnum(AspectModifier::Strategy) {
    return {"Strategy", kModifierStrategyNames};
}

}  // namespace VelmoraNet::UserInterface
