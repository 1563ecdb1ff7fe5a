#pragma once
// Focusing the board camera on the mean of some objects or positions: moved over `Duration`
// (finishing when the move ends) or, with no duration, snapped at once. With no usable target the
// action warns and finishes, so the script goes on.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"

class FocusCameraBase : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<FocusCameraBase>& t) { t.Field("Duration", &FocusCameraBase::Duration); }
    void Reset() override { Duration = 1.5f; }
    void OnEnter() override;

    float Duration = 1.5f;

protected:
    /// The world positions to focus on (only those that can be used).
    virtual std::vector<glm::vec3> Targets() const = 0;
    virtual float Zoom() const = 0;
};

class FocusCameraOnObjects : public FocusCameraBase {
public:
    static void Describe(engine::assets::TypeBuilder<FocusCameraOnObjects>& t) {
        t.Base<FocusCameraBase>().Field("GameObjects", &FocusCameraOnObjects::GameObjects).Field("ZoomPercentage", &FocusCameraOnObjects::ZoomPercentage);
    }
    void Reset() override;

    std::vector<engine::fsm::GameObjectParam> GameObjects;
    engine::fsm::FloatParam ZoomPercentage = 1.0f;

protected:
    std::vector<glm::vec3> Targets() const override;
    float Zoom() const override { return Get(ZoomPercentage); }
};

class FocusCameraOnWorldPositions : public FocusCameraBase {
public:
    static void Describe(engine::assets::TypeBuilder<FocusCameraOnWorldPositions>& t) {
        t.Base<FocusCameraBase>().Field("Positions", &FocusCameraOnWorldPositions::Positions).Field("ZoomPercentage", &FocusCameraOnWorldPositions::ZoomPercentage);
    }
    void Reset() override;

    std::vector<engine::fsm::Vector3Param> Positions;
    engine::fsm::FloatParam ZoomPercentage = 1.0f;

protected:
    std::vector<glm::vec3> Targets() const override;
    float Zoom() const override { return Get(ZoomPercentage); }
};
