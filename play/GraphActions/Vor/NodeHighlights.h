#pragma once
// How the script actions put a highlight behind a node: the node rises two places in its sorting
// layer and the highlight sits between its old and new place, in the node's shape and the given
// colour; when the highlight is given back, the node returns to its own place.

#include "engine/core/Color.h"
#include "framework/Common/Nodes/GameViewHighlight.h"
#include "framework/Common/Nodes/Node.h"

namespace NodeHighlights {

inline constexpr int kRaise = 2;

/// Dresses `highlight` behind `node`, which has already risen by kRaise.
void Dress(Qor::Common::Node& node, Qor::Common::GameViewHighlight& highlight, const engine::Color& color);
/// Raises `node` by kRaise and dresses `highlight` behind it.
void RaiseAndDress(Qor::Common::Node& node, Qor::Common::GameViewHighlight& highlight, const engine::Color& color);
/// Gives the highlight back to the pool with its fade; the node (when it still exists) returns
/// to its own sorting order when the fade is over.
void ClearAndRestore(Qor::Common::GameViewHighlight* highlight, Qor::Common::Node* node);

}  // namespace NodeHighlights
