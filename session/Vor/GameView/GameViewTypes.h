#pragma once
// The HUD's, the in-game menu's and the developer console's component types, by the names the
// game screen's files use.

void RegisterGameViewTypes();
