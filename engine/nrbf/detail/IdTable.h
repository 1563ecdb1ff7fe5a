#pragma once
// Object ids to object indices. Writers number objects 1, 2, 3... (value types -1, -2...), so
// ids up to a bound go to two dense vectors; any other id a stream uses goes to a hash map.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf::detail {

class IdTable {
public:
    /// `denseLimit`: largest |id| kept in the vectors (the stream's size bounds a real writer's).
    explicit IdTable(std::size_t denseLimit) : m_limit(denseLimit) {}

    /// False when the id is present already.
    bool insert(std::int32_t id, ObjectIndex index) {
        if (std::vector<ObjectIndex>* dense = denseFor(id)) {
            const std::size_t i = magnitude(id);
            if (dense->size() <= i)
                dense->resize(std::min(m_limit + 1, std::max(i + 1, dense->size() * 2)), kNoObject);
            if ((*dense)[i] != kNoObject) return false;
            (*dense)[i] = index;
            return true;
        }
        return m_sparse.emplace(id, index).second;
    }

    /// kNoObject when absent.
    ObjectIndex find(std::int32_t id) const {
        if (const std::vector<ObjectIndex>* dense = denseFor(id)) {
            const std::size_t i = magnitude(id);
            return i < dense->size() ? (*dense)[i] : kNoObject;
        }
        auto it = m_sparse.find(id);
        return it == m_sparse.end() ? kNoObject : it->second;
    }

private:
    static std::size_t magnitude(std::int32_t id) {
        return id < 0 ? static_cast<std::size_t>(-static_cast<std::int64_t>(id))
                      : static_cast<std::size_t>(id);
    }
    bool isDense(std::int32_t id) const { return id != 0 && magnitude(id) <= m_limit; }
    std::vector<ObjectIndex>* denseFor(std::int32_t id) {
        return isDense(id) ? (id > 0 ? &m_positive : &m_negative) : nullptr;
    }
    const std::vector<ObjectIndex>* denseFor(std::int32_t id) const {
        return isDense(id) ? (id > 0 ? &m_positive : &m_negative) : nullptr;
    }

    std::size_t m_limit;
    std::vector<ObjectIndex> m_positive;
    std::vector<ObjectIndex> m_negative;
    std::unordered_map<std::int32_t, ObjectIndex> m_sparse;
};

}  // namespace engine::nrbf::detail
