/*
 * Places a highlight directly behind a node and later restores the node's order, working with the
 * pool that owns the highlights.
 */
#include "play/GraphActions/Vor/NodeHighlights.h"

#include "engine/core/Ref.h"
#include "framework/Common/Nodes/HighlightPool.h"

namespace NodeHighlights {

using Qor::Common::GameViewHighlight;
using Qor::Common::Node;

void Dress(Node& node, GameViewHighlight& highlight, const engine::Color& color) {
    highlight.InitializeHighlight(node.NodeSprite(), color);
    // One below the raised node: a node at 10 rises to 12 and its highlight takes 11.
    highlight.SetSortingLayer(node.SortingLayerName(), node.SortingOrder() - 1);
}

void RaiseAndDress(Node& node, GameViewHighlight& highlight, const engine::Color& color) {
    node.SetSortingOrder(node.SortingOrder() + kRaise);
    Dress(node, highlight, color);
}

void ClearAndRestore(GameViewHighlight* highlight, Node* node) {
    // The callback may run after the node is destroyed, so it holds a Ref.
    engine::Ref<Node> ref(node);
    Qor::Common::HighlightPool::ClearHighlight(highlight, [ref] {
        if (ref) ref->SetSortingOrder(ref->OriginalSortingOrder());
    });
}

}  // namespace NodeHighlights
