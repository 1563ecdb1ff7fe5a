#pragma once
// The swap tables of the grid puzzles: for each position of a grid numbered row by row from the
// top left, the positions left, right, above and below it (no wrap), in ascending order.

#include <vector>

namespace Qor::Vor {

std::vector<std::vector<int>> GridNeighbours(int columns, int rows);

}  // namespace Qor::Vor
