#pragma once
// Pieces of the generated boards of the benchmarks: a node's small machine, a tile with its spawn
// point, in scene-file form.

#include <string>

namespace vor_bench {

/// A machine that moves between two states on "NODE CLICKED".
inline std::string Machine(const std::string& name) {
    return R"({"type": "StateMachine", "machine": {"name": ")" + name +
           R"(", "states": [{"name": "Waiting", "transitions": [{"event": "NODE CLICKED", "to": "Clicked"}]},
             {"name": "Clicked", "transitions": [{"event": "NODE CLICKED", "to": "Waiting"}]}]}})";
}

/// A tile at `position` (a JSON array) with one spawn point.
inline std::string Tile(const std::string& name, const std::string& position) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + position +
           R"(}, "components": [{"type": "SpriteRenderer"}, {"type": "Vor_MapTile"}],
              "children": [{"name": "Spawn", "components": [{"type": "Vor_SpawnPoint"}]}]})";
}

/// The position of tile `index` on a board ten tiles wide, 2 units apart.
inline std::string TilePosition(int index) {
    return "[" + std::to_string(index % 10 * 2) + ", " + std::to_string(index / 10 * 2) + ", 0]";
}

}  // namespace vor_bench
