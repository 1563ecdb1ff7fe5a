#pragma once
// The JSON form of a parsed stream, for people reading save files.

#include <nlohmann/json.hpp>

#include "engine/nrbf/Graph.h"

namespace nrbf_dump {

/// {"root": id, "libraries": [...], "objects": [...]}: every object in stream order with its
/// id and byte offset; classes with their library and members (name, declared type, value);
/// arrays with their element type and elements; strings with their text. A reference is
/// {"$ref": id} (plus "string" when it refers to a string); a boxed primitive in an object slot
/// is {"type": ..., "value": ...}.
nlohmann::ordered_json toJson(const engine::nrbf::Graph& graph);

}  // namespace nrbf_dump
