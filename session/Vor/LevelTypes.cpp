#include "session/Vor/LevelTypes.h"

#include "engine/assets/Registry.h"
#include "session/GameController.h"
#include "session/Vor/Camera/Vor_CameraController.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Vor_ScenarioController.h"

void RegisterLevelTypes() {
    using engine::assets::Register;
    Register<GameController>("GameController");
    Register<Vor_ScenarioController>("Vor_ScenarioController");
    Register<Vor_CameraController>("Vor_CameraController");
    Register<Vor_NodeBase>("Vor_NodeBase");
    Register<Vor_NodeFeature>("Vor_NodeFeature");
    Register<Vor_NodeSerializer>("Vor_NodeSerializer");
}
