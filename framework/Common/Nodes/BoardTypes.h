#pragma once
// Registers the board's components (nodes, tiles, map, highlights, camera rig and board input,
// audio, cutscene and level loader, graphic settings, small visual components) with the asset
// registry, so scene and template files can name them. Call once at start-up, before content
// loads; calling it again does nothing.

namespace Qor::Common {

void RegisterBoardTypes();

}  // namespace Qor::Common
