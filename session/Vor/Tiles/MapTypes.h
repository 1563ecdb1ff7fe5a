#pragma once
// Registers the map model's components (tiles and their registry, the map, rooms, spawn points)
// with the asset registry, so scenario scenes can name them. Once, before content loads.

void RegisterMapTypes();
