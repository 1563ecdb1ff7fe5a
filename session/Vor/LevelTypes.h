#pragma once
// Registers the running game's components (the game controller, the story object, the board
// camera, nodes, the save's serializers and the monsters, items and mythos they save) with the
// asset registry, so scenario scenes can name them; and the game's save records with the save.
// Once, before content loads.

void RegisterLevelTypes();
