#pragma once
// Stands for CameraController::ConstrainToBounds (keep the board camera inside the revealed
// map's bounds) until the board camera lands; callers then switch to it and this file goes.

namespace Qor::Common {

struct CameraControllerFacade {
    static void ConstrainToBounds() {}
};

}  // namespace Qor::Common
