#pragma once
// The MS-NRBF writer: a Graph out as one stream, laid out the way the .NET runtime lays it out.

#include <cstdint>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

/// Writes the objects reachable from `graph.root` (which must be set): header, the root, then
/// each referenced object once in the order first referenced, strings and value-type objects
/// inline where first met, null runs folded, class metadata reused by id, the end record.
/// Ids are assigned afresh. Objects that nothing reaches are left out.
std::vector<std::uint8_t> serialize(const Graph& graph);

}  // namespace engine::nrbf
