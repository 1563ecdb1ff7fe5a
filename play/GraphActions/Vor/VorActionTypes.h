#pragma once
// The game's own message, monster, board and item script actions, registered for machine files.

void RegisterVorActionTypes();
