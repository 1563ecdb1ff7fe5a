/*
 * Offers map-node operations to authored scripts. Actions on a single node derive from
 * NodeActionBase, add its fields through its Describe and put their work in PerformAction.
 * HideThisNode and HighlightNodes stand apart, as the first takes its own object and the second a
 * whole list. The two highlighting actions also override OnExit, since what they show has to be
 * undone when the state is left.
 */
#pragma once
// Script actions on map nodes: reveal (optionally highlighted until the state is left), hide,
// move, explore, test whether revealed, and highlight a list of nodes until the state is left.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "framework/Common/Nodes/GameViewHighlight.h"
#include "play/GraphActions/Vor/TargetActionBases.h"
#include "session/Vor/Vor_Globals.h"

class RevealNode : public NodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<RevealNode>& t) {
        NodeActionBase::Describe(t);
        t.Field("Highlight", &RevealNode::Highlight);
    }
    // When false, the node is revealed without asking the pool for a highlight, and OnExit has
    // nothing to undo.
    engine::fsm::BoolParam Highlight = true;

    void Reset() override { Highlight = true; }
    void PerformAction() override;
    void OnExit() override;

private:
    // Filled by the pool's callback and emptied in OnExit. It is empty when no highlight was
    // wanted or none has arrived yet.
    engine::Ref<Qor::Common::GameViewHighlight> _highlight;
};

class HideNode : public NodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<HideNode>& t) { NodeActionBase::Describe(t); }
    void PerformAction() override;
};

/// Hides the node whose machine runs the action.
class HideThisNode : public engine::fsm::Action {
public:
    void OnEnter() override;
};

class MoveNode : public NodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<MoveNode>& t) {
        NodeActionBase::Describe(t);
        t.Field("SpawnPoint", &MoveNode::SpawnPoint);
    }
    // Only the position of this object is used, as the destination of the move.
    engine::fsm::GameObjectParam SpawnPoint;
    void PerformAction() override;
};

// Sends the explore event to the node's own machine and leaves the reaction to that machine; a
// node without one is unaffected.
class ExploreNode : public NodeActionBase {
public:
    static constexpr const char* kExploreEvent = "VOR/EXPLORE";
    static void Describe(engine::assets::TypeBuilder<ExploreNode>& t) { NodeActionBase::Describe(t); }
    void PerformAction() override;
};

// Branches the script by sending one of two events. HasBeenRevealed alone decides when
// CheckCurrentVisibility is false; otherwise the node must be visible as well.
class IsNodeRevealed : public NodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<IsNodeRevealed>& t) {
        NodeActionBase::Describe(t);
        t.Field("CheckCurrentVisibility", &IsNodeRevealed::CheckCurrentVisibility)
            .Field("TrueEvent", &IsNodeRevealed::TrueEvent)
            .Field("FalseEvent", &IsNodeRevealed::FalseEvent);
    }
    engine::fsm::BoolParam CheckCurrentVisibility = true;
    engine::fsm::EventId TrueEvent;
    engine::fsm::EventId FalseEvent;

    void Reset() override { CheckCurrentVisibility = true; }
    void PerformAction() override;
};

// Highlights the visible nodes of a list. It finishes on entry, yet the highlights last until
// OnExit, so something else has to keep the state active for them to be seen.
class HighlightNodes : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<HighlightNodes>& t) {
        t.Field("Nodes", &HighlightNodes::Nodes).Field("HighlightColor", &HighlightNodes::HighlightColor);
    }
    std::vector<engine::fsm::GameObjectParam> Nodes;
    // Read when each highlight arrives; if it is unset then, that highlight is not dressed or
    // stored on the node.
    engine::fsm::ColorParam HighlightColor = Vor_Globals::Color_Highlights;

    void Reset() override {
        Nodes.clear();
        HighlightColor = Vor_Globals::Color_Highlights;
    }
    void OnEnter() override;
    void OnExit() override;
    /// "Element i is not a valid node." for the first set entry without a node.
    std::string ErrorCheck() const override;

private:
    // Null when the entry is unset, its object is gone or it carries no node. The index must be
    // below Nodes.size().
    Vor_NodeBase* NodeAt(std::size_t index) const;
};
