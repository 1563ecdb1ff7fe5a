#include "engine/nrbf/detail/Scratch.h"

namespace engine::nrbf::detail {

namespace {

// Above this a graph's memory is given back rather than kept for the next stream.
constexpr std::size_t kKeepBytes = std::size_t{16} << 20;

Graph& slot(ScratchUse use) {
    thread_local Graph graphs[2];
    return graphs[use == ScratchUse::Read ? 0 : 1];
}

std::size_t footprint(const Graph& g) {
    return g.values.capacity() * sizeof(Value) + g.objects.capacity() * sizeof(Object) + g.texts.capacity();
}

}  // namespace

ScratchGraph::ScratchGraph(ScratchUse use) : m_graph(&slot(use)) {
    m_graph->clear();
}

ScratchGraph::~ScratchGraph() {
    if (footprint(*m_graph) > kKeepBytes) {
        *m_graph = Graph{};
    } else {
        m_graph->clear();
    }
}

}  // namespace engine::nrbf::detail
