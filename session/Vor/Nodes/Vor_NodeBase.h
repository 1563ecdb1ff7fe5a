#pragma once
// Stands for the game's board node until level loading and nodes land: the map shows and hides
// the nodes of this kind. The tap routing, the node serializer and the start-up steps come with it.

#include "framework/Common/Nodes/Node.h"

class Vor_NodeBase : public Qor::Common::Node {};
