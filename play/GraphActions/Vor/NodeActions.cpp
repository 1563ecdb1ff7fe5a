/*
 * Carries out the node actions on the map. Actions with a PerformAction work on the _node held by
 * their base and expect it to be set. Highlights come from a pool through a callback, so the code
 * looks the node up again when one arrives. RevealNode and HighlightNodes give their highlights
 * back in OnExit, which ties the glow to the time spent in the state.
 */
#include "play/GraphActions/Vor/NodeActions.h"

#include "framework/Common/Nodes/HighlightPool.h"
#include "play/GraphActions/Vor/ActionCallbacks.h"
#include "play/GraphActions/Vor/NodeHighlights.h"

using ActionCallbacks::Guarded;
using Qor::Common::GameViewHighlight;
using Qor::Common::HighlightPool;

void RevealNode::PerformAction() {
    Vor_NodeBase* node = _node.get();
    node->Reveal(true);
    if (!Get(Highlight)) return;
    HighlightPool::HighlightNode(node, 0.0f, false, Guarded<GameViewHighlight*>(*this, [this](GameViewHighlight* h) {
        Vor_NodeBase* n = _node.get();
        // Either may be missing by the time the callback runs; the node is then left at its own
        // sorting order.
        if (!h || !n) return;
        NodeHighlights::RaiseAndDress(*n, *h, Vor_Globals::Color_Highlights);
        _highlight = h;
    }));
}

void RevealNode::OnExit() {
    if (GameViewHighlight* highlight = _highlight.get()) {
        // Cleared before the highlight goes back to the pool, so that a second exit cannot return
        // it twice.
        _highlight.reset();
        NodeHighlights::ClearAndRestore(highlight, _node.get());
    }
}

void HideNode::PerformAction() { _node->Hide(true); }

void HideThisNode::OnEnter() {
    if (engine::GameObject* self = owner())
        if (Vor_NodeBase* node = self->GetComponent<Vor_NodeBase>()) node->Hide(true);
    Finish();
}

void MoveNode::PerformAction() {
    // Without a spawn point the node stays where it is.
    if (engine::GameObject* target = Get(SpawnPoint).get()) _node->MoveTo(target->transform()->position(), true);
}

void ExploreNode::PerformAction() {
    if (engine::fsm::MachineComponent* fsm = _node->GetComponent<engine::fsm::MachineComponent>())
        fsm->machine().SendEvent(std::string_view(kExploreEvent));
}

void IsNodeRevealed::PerformAction() {
    // With the flag unset neither event is sent.
    if (!IsSet(CheckCurrentVisibility)) return;
    const Vor_NodeBase* node = _node.get();
    // A node revealed earlier but hidden now counts as revealed only when the flag is false; with
    // the flag true it must also be visible.
    const bool revealed = node->HasBeenRevealed() && (!Get(CheckCurrentVisibility) || node->IsVisible());
    SendEvent(revealed ? TrueEvent : FalseEvent);
}

// Looked up anew on each call, so an object that has gone, or one without a node, yields null.
Vor_NodeBase* HighlightNodes::NodeAt(std::size_t index) const {
    engine::GameObject* object = Get(Nodes[index]).get();
    return object ? object->GetComponent<Vor_NodeBase>() : nullptr;
}

void HighlightNodes::OnEnter() {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        Vor_NodeBase* node = NodeAt(i);
        if (!node || !node->IsVisible()) continue;
        // Raised here and not in the callback, so the callback uses Dress; RaiseAndDress would
        // lift the node a second time.
        node->SetSortingOrder(node->SortingOrder() + NodeHighlights::kRaise);
        HighlightPool::HighlightNode(node, 0.0f, false, Guarded<GameViewHighlight*>(*this, [this, i](GameViewHighlight* h) {
            Vor_NodeBase* n = NodeAt(i);
            if (!h || !n || !IsSet(HighlightColor)) return;
            // Kept on the node and not in the action, because there is one highlight per node and
            // OnExit finds it there again.
            n->Highlight = h;
            NodeHighlights::Dress(*n, *h, Get(HighlightColor));
        }));
    }
    Finish();
}

void HighlightNodes::OnExit() {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        Vor_NodeBase* node = NodeAt(i);
        if (!node) continue;
        // Goes back to the original order instead of subtracting the raise, which also suits nodes
        // that were skipped on entry. The order returns at once and does not wait for the
        // highlight to clear.
        node->SetSortingOrder(node->OriginalSortingOrder());
        if (GameViewHighlight* highlight = node->Highlight.get()) HighlightPool::ClearHighlight(highlight, nullptr);
        node->Highlight.reset();
    }
}

std::string HighlightNodes::ErrorCheck() const {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        // Unset entries are allowed, since OnEnter passes over them.
        if (Nodes[i].IsUnset()) continue;
        if (!NodeAt(i)) return "Element " + std::to_string(i) + " is not a valid node.";
    }
    return {};
}
