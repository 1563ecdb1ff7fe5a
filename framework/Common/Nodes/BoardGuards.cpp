/*
 * Answers the revealed tile count from the installed guards, else from the tile registry.
 */
#include "framework/Common/Nodes/BoardGuards.h"

#include "framework/Common/Tiles/MapTileManager.h"

namespace Qor::Common {

int BoardGuards::GetRevealedTileCount() {
    return s_guards ? s_guards->GetRevealedTileCount() : MapTileManager::GetTileCount(true);
}

}  // namespace Qor::Common
