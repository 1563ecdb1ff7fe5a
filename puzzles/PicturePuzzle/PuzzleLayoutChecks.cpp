// The layout checks of the slide, tower and pipe records: saves come from other devices, so a
// layout is checked against its kind before a puzzle is built from it.

#include <algorithm>

#include "puzzles/PicturePuzzle/PicturePuzzleData.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"

namespace Qor::Vor {

// Returns the first fault found. With the size equal to count, every value in range and none
// repeated, each number must occur: for count 3, {2, 0, 1} passes, {0, 0, 2} fails on the second 0
// and {0, 1, 3} on the 3.
std::string CheckPermutation(const std::vector<int>& values, int count) {
    if (static_cast<int>(values.size()) != count)
        return "it has " + std::to_string(values.size()) + " pieces, not " + std::to_string(count);
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int v : values) {
        // The range test comes first because seen[v] is not bounds-checked.
        if (v < 0 || v >= count) return "it has the piece " + std::to_string(v);
        if (seen[v]) return "it has the piece " + std::to_string(v) + " twice";
        seen[v] = true;
    }
    return {};
}

int PicturePuzzleManagerBase::TileCount(PicturePuzzleType type) {
    switch (type) {
        case PicturePuzzleType::Puzzle3x3: return 9;
        case PicturePuzzleType::Puzzle3x2: return 6;
        case PicturePuzzleType::Puzzle4x2: return 8;
    }
    // Reached by a number that is no enumerator, which a cast from stored data can yield.
    return 0;
}

std::string PicturePuzzleManagerBase::CheckLayout(const std::vector<int>& layout, PicturePuzzleType type) {
    const int count = TileCount(type);
    // Without this test an unknown grid with an empty layout would pass, as 0 pieces would match a
    // count of 0.
    if (count == 0) return "its grid " + std::to_string(static_cast<int>(type)) + " is unknown";
    return CheckPermutation(layout, count);
}

int TowerPuzzleManagerBase::BlockCount(TowerPuzzleType type) {
    switch (type) {
        case TowerPuzzleType::Height_4: return 4;
        case TowerPuzzleType::Height_5: return 5;
        case TowerPuzzleType::Height_6: return 6;
    }
    return 0;
}

std::string TowerPuzzleManagerBase::CheckLayout(const Zones& zones, TowerPuzzleType type) {
    const int count = BlockCount(type);
    if (count == 0) return "its height " + std::to_string(static_cast<int>(type)) + " is unknown";
    if (zones.size() != kZoneCount) return "it has " + std::to_string(zones.size()) + " zones, not 3";
    // The zones are joined before the check, so a block may lie in any zone but only once overall:
    // {2, 0}, {1}, {3} passes for height 4. The order within a zone is not judged.
    std::vector<int> all;
    for (const auto& zone : zones) all.insert(all.end(), zone.begin(), zone.end());
    return CheckPermutation(all, count);
}

std::string PipePuzzleManagerBase::CheckLayout(const std::vector<std::shared_ptr<PipeTileData>>& layout,
                                               PipePuzzleEdgeConnection start, PipePuzzleEdgeConnection exit) {
    if (layout.size() != kTileCount) return "it has " + std::to_string(layout.size()) + " tiles, not 9";
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const auto& tile = layout[i];
        if (!tile) return "tile " + std::to_string(i) + " is missing";
        const int type = static_cast<int>(tile->PieceType), o = static_cast<int>(tile->PieceOrientation);
        if (type < 0 || type > 3) return "tile " + std::to_string(i) + " has the type " + std::to_string(type);
        // Leaves 0, 90, 180 and 270: 45 fails on the remainder, 360 on the range.
        if (o < 0 || o > 270 || o % 90 != 0)
            return "tile " + std::to_string(i) + " has the orientation " + std::to_string(o);
    }
    // Rows 0 to 2 keep the manager's entry and exit cells on the board.
    for (int edge : {static_cast<int>(start), static_cast<int>(exit)})
        if (edge < 0 || edge > 2) return "it has the edge row " + std::to_string(edge);
    return {};
}

}  // namespace Qor::Vor
