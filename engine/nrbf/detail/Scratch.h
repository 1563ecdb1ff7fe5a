#pragma once
// Per-thread graphs that Formatter::read and write build in and then empty, so a program that
// saves again and again reuses the same memory instead of faulting in fresh pages each time.

#include "engine/nrbf/Graph.h"

namespace engine::nrbf::detail {

enum class ScratchUse { Read, Write };

/// An empty graph owned by the calling thread; released when the lease ends. Not re-entrant
/// for the same use on one thread (the Formatter never nests them).
class ScratchGraph {
public:
    explicit ScratchGraph(ScratchUse use);
    ~ScratchGraph();
    ScratchGraph(const ScratchGraph&) = delete;
    ScratchGraph& operator=(const ScratchGraph&) = delete;

    Graph& graph() { return *m_graph; }

private:
    Graph* m_graph;
};

}  // namespace engine::nrbf::detail
