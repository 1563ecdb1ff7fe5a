#pragma once
// Vor_CameraController: the game's board camera. It is the framework's camera controller as it is;
// the scenario scenes name this type.

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Camera/CameraController.h"

class Vor_CameraController : public Qor::Common::CameraController {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_CameraController>& t) { CameraController::Describe(t); }
};
