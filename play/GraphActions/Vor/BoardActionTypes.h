#pragma once
// The board and item script actions (nodes, tiles, the map, highlights, room flares, items),
// registered under their names for machine files.

void RegisterBoardActionTypes();
