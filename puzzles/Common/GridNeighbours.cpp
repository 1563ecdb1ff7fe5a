/*
 * Builds the neighbour table position by position, leaving out steps across an edge. In a grid of
 * 3 columns and 2 rows, position 4 gets 1, 3 and 5.
 */
#include "puzzles/Common/GridNeighbours.h"

namespace Qor::Vor {

std::vector<std::vector<int>> GridNeighbours(int columns, int rows) {
    std::vector<std::vector<int>> table;
    for (int p = 0; p < columns * rows; ++p) {
        const int x = p % columns, y = p / columns;
        std::vector<int>& near = table.emplace_back();
        // Pushing above, left, right, below is what makes each list ascending.
        if (y > 0) near.push_back(p - columns);
        if (x > 0) near.push_back(p - 1);
        if (x + 1 < columns) near.push_back(p + 1);
        if (y + 1 < rows) near.push_back(p + columns);
    }
    return table;
}

}  // namespace Qor::Vor
