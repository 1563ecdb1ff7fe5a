#pragma once
// Vor_NodeBase: the base of the game's board nodes. Every node starts hidden until a script
// reveals it, carries a node serializer, and turns a tap into "NODE CLICKED" for its machine
// during the Investigator phase; during the Mythos phase's horror step a tap shows a reminder.
//
// A node that does not face the view plane keeps no collider (it cannot be tapped) and sorts
// behind the aligned ones.

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Nodes/Node.h"

class Vor_NodeBase : public Qor::Common::Node {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        Qor::Common::Node::Describe(t);
        t.Field("alignToViewPlane", &Vor_NodeBase::alignToViewPlane);
    }

    static constexpr const char* kHorrorStepMessage = "UI_HORROR_STEP_MESSAGE";

    bool alignToViewPlane = true;

    void OnNodeClicked() override;
    void Start() override;
    void Initialize() override;
};

/// The base of the monster and item nodes.
class Vor_NodeFeature : public Vor_NodeBase {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        Vor_NodeBase::Describe(t);
    }
};
