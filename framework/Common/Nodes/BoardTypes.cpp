/*
 * Binds each board component class to the name under which scene and template files refer to it.
 * The whole job is one flat list of Register calls, and the includes above exist only to give
 * those calls complete types. Nothing is created here; the registry gets a type and a name for
 * each entry, and no state is kept in this code.
 */
#include "framework/Common/Nodes/BoardTypes.h"

#include "engine/assets/Registry.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Audio/AudioQueue.h"
#include "framework/Common/Audio/CutsceneAudio.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Camera/InputController.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Camera/SpringPositionNew.h"
#include "framework/Common/Camera/UIDraggableCameraNew.h"
#include "framework/Common/Cutscene/CutsceneController.h"
#include "framework/Common/Cutscene/LevelLoader.h"
#include "framework/Common/Nodes/GameViewHighlight.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Nodes/Map.h"
#include "framework/Common/Nodes/Node.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Common/Serialization/NodeSerializer.h"
#include "framework/Common/Serialization/TileSerializer.h"
#include "framework/Common/Settings/GraphicSettings.h"
#include "framework/Common/Tiles/MapTile.h"
#include "framework/Common/Tiles/MapTileManager.h"
#include "framework/Common/Visuals/AnimateUV.h"
#include "framework/Common/Visuals/AnimateWidgetTexture.h"
#include "framework/Common/Visuals/FakeFlickeringLight.h"
#include "framework/Common/Visuals/FlickeringLightController.h"
#include "framework/Common/Visuals/MatRenderQueue.h"
#include "framework/Common/Visuals/RotateObject.h"

namespace Qor::Common {

// No flag is kept here, so a repeat call runs through the whole list again and relies on Register
// to accept a name it already has.
void RegisterBoardTypes() {
    using engine::assets::Register;
    // The string is the name that content uses, so renaming a class must leave its string alone or
    // existing scenes and templates no longer find the type.
    Register<Node>("Node");
    // Registered apart from Node although it derives from it, because its own Describe adds the
    // two health fields.
    Register<NPC>("NPC");
    Register<Map>("Map");
    Register<MapTile>("MapTile");
    Register<MapTileManager>("MapTileManager");
    Register<GameViewHighlight>("GameViewHighlight");
    Register<HighlightPool>("HighlightPool");
    Register<CameraController>("CameraController");
    Register<MapBounds>("MapBounds");
    Register<InputController>("InputController");
    Register<SpringPositionNew>("SpringPositionNew");
    Register<UIDraggableCameraNew>("UIDraggableCameraNew");
    Register<UIDragCameraNew>("UIDragCameraNew");
    Register<AlignToViewPlane>("AlignToViewPlane");
    Register<AudioController>("AudioController");
    Register<CutsceneAudio>("CutsceneAudio");
    Register<AudioQueue>("AudioQueue");
    Register<CutsceneController>("CutsceneController");
    Register<LevelLoader>("LevelLoader");
    Register<StandaloneMovieLinks>("StandaloneMovieLinks");
    Register<GraphicSettings>("GraphicSettings");
    Register<RotateObject>("RotateObject");
    Register<AnimateWidgetTexture>("AnimateWidgetTexture");
    Register<AnimateUV>("AnimateUV");
    Register<FakeFlickeringLight>("FakeFlickeringLight");
    Register<FlickeringLightController>("FlickeringLightController");
    Register<MatRenderQueue>("MatRenderQueue");
    // Node::Start also adds this component from code, to nodes that are saved and have none from
    // the scene.
    Register<FsmSerializer>("FsmSerializer");
    Register<NodeSerializer>("NodeSerializer");
    Register<TileSerializer>("TileSerializer");
}

}  // namespace Qor::Common
