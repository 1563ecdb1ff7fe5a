#pragma once
// State of one write: the graph being built, layouts made once per stream, the identity of
// shared records, and the queue of records whose members are still to be written (a queue,
// so deep C++ structures never deepen the call stack).

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Containers.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/detail/Describe.h"
#include "engine/nrbf/detail/DotNetNames.h"

namespace engine::nrbf {
class Formatter;
}

namespace engine::nrbf::detail {

class WriteContext {
public:
    /// Builds into `graph`, which must be empty.
    WriteContext(const Formatter& formatter, Graph& graph) : formatter(formatter), graph(graph) {}

    const Formatter& formatter;
    Graph& graph;

    /// Library index for a type name's library (kSystemLibrary for the runtime's own).
    std::int32_t library(const std::string& name);
    /// The library a described class or enumeration is written under.
    const std::string& libraryOf(const std::string& described) const;
    /// {Class, name, library} or {SystemClass, name} for a type of the runtime's library.
    TypeInfo classType(const TypeName& name);

    /// A layout or element type made once per stream; `tag` identifies it.
    template <class Make>
    std::uint32_t layout(const void* tag, Make&& make) {
        auto it = m_layouts.find(tag);
        if (it != m_layouts.end()) return it->second;
        std::uint32_t index = graph.addLayout(make());
        m_layouts.emplace(tag, index);
        return index;
    }
    template <class Make>
    std::uint32_t elementType(const void* tag, Make&& make) {
        auto it = m_elementTypes.find(tag);
        if (it != m_elementTypes.end()) return it->second;
        std::uint32_t index = graph.addElementType(make());
        m_elementTypes.emplace(tag, index);
        return index;
    }

    /// The layout of a described class: its serialized members with their declared types.
    std::uint32_t layoutOf(const ClassDesc& desc);
    /// The one equality comparer object of that class in this stream.
    ObjectIndex comparer(const std::string& className);

    /// A record's object. `object` points to an instance of `desc`'s class. When `shared`, the
    /// same address always gives the same object (shared and cyclic references kept).
    Value record(const void* object, const ClassDesc& desc, bool shared);
    /// A record held through a base pointer: written as its dynamic class, which must be
    /// described.
    Value polymorphic(const void* mostDerived, std::type_index dynamicType, bool shared);

    /// A boxed enumeration: a class object of the enumeration's name with member value__.
    /// `valueType`: inline, as the runtime writes an enum-typed member; else a shared box, as in
    /// an object member.
    Value enumBox(const EnumDesc& desc, std::int64_t value, bool valueType);
    /// The value of an object member.
    Value any(const Any& value);

    bool fail(std::string message);
    bool failed() const { return m_error.has_value(); }

    /// Writes every queued record's members and makes `root` the graph's root.
    Result<void> finish(const Value& root);

private:
    struct Task {
        const void* object;
        const ClassDesc* desc;
        ObjectIndex target;
    };

    std::unordered_map<const void*, std::uint32_t> m_layouts;
    std::unordered_map<const void*, std::uint32_t> m_elementTypes;
    std::unordered_map<std::string, ObjectIndex> m_comparers;
    struct SharedKey {
        const void* object;
        const ClassDesc* desc;
        bool operator==(const SharedKey&) const = default;
    };
    struct SharedKeyHash {
        std::size_t operator()(const SharedKey& k) const {
            return std::hash<const void*>()(k.object) * 31 + std::hash<const void*>()(k.desc);
        }
    };
    // A record is shared by address and class (an address alone could be an object and its
    // first member).
    std::unordered_map<SharedKey, ObjectIndex, SharedKeyHash> m_shared;
    std::vector<Task> m_tasks;
    std::optional<Error> m_error;
};

}  // namespace engine::nrbf::detail
