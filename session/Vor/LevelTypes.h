#pragma once
// Registers the running game's components (the game controller, the story object, the board
// camera and nodes) with the asset registry, so scenario scenes can name them. Once, before content loads.

void RegisterLevelTypes();
