#pragma once
// The game's set-up shared by the benchmarks that run it: its types, the built-in resources and
// the real content database handed over.

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace vor_bench {

/// Once per benchmark; VorDBManager::Reset() undoes the hand-over.
inline void InitializeGameWithDatabase() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
    Qor::Common::InitializeGame({});
    VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
}

}  // namespace vor_bench
