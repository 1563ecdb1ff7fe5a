#pragma once
// State of one read from a graph into C++: records already made (so shared and cyclic
// references come back shared), the queue of records whose members are still to be read, the
// depth and expansion bounds, and the place of any error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Containers.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/detail/Describe.h"

namespace engine::nrbf {
class Formatter;
}

namespace engine::nrbf::detail {

class ReadContext {
public:
    ReadContext(const Graph& graph, const Formatter& formatter, const ReadLimits& limits);

    const Graph& graph;
    const Formatter& formatter;

    /// Records an error at the object being read (the first error wins); returns false.
    bool fail(std::string message);
    /// "expected <expected>, found <what the value is>".
    bool mismatch(std::string_view expected, const Value& found);
    /// Counts units of C++ data made (elements, characters, members) against the bound that a
    /// stream of this size may expand to; shared arrays or strings copied many times hit it.
    bool charge(std::size_t units);

    /// The object a value refers to when it is of `kind`. Null: `out` = kNoObject, true.
    bool refers(const Value& value, Object::Kind kind, std::string_view expected, ObjectIndex& out);
    /// Reads a class object into `target`, an instance of exactly `desc`'s class.
    bool readValue(const Value& value, const ClassDesc& desc, void* target);
    /// The shared record a value refers to, of `expected`'s class or a described subclass;
    /// `out` points to its `expected` part. Null gives an empty `out`.
    bool readShared(const Value& value, const ClassDesc& expected, std::shared_ptr<void>& out);
    /// Any described record, as its own class: `out` points to it, `type` is its C++ type.
    bool readAnyRecord(ObjectIndex object, std::shared_ptr<void>& out, std::type_index& type);
    /// An enumeration member: an integer primitive, or a boxed value__ record of its class.
    bool enumValue(const Value& value, const EnumDesc& desc, std::int64_t& out);
    /// An object member.
    bool any(const Value& value, Any& out);
    /// A List`1 record's items array and size (array = kNoObject for null).
    bool listItems(const Value& value, ObjectIndex& array, std::uint32_t& size);
    /// A Dictionary`2 record's key-value pair array (kNoObject for null or no pairs).
    bool dictionaryPairs(const Value& value, ObjectIndex& array);
    /// Element `i` of a pair array: its key (never null) and value.
    bool pair(ObjectIndex array, std::uint32_t i, const Value*& key, const Value*& value);
    /// The root object into `target` (exactly `desc`'s class).
    bool readRoot(const ClassDesc& desc, void* target);
    /// Reads the members of every queued record.
    bool drain();

    const Error& error() const { return *m_error; }
    std::string describe(const Value& value) const;

private:
    struct Task {
        void* target;
        const ClassDesc* desc;
        ObjectIndex object;
        std::uint32_t depth;
    };

    bool schedule(void* target, const ClassDesc& desc, ObjectIndex object);
    const ClassDesc* describedClass(ObjectIndex object);
    const std::vector<int>& slotMap(std::uint32_t layout, const ClassDesc& desc);
    bool fill(const Task& task);

    const ReadLimits& m_limits;
    std::size_t m_budget;
    std::vector<Task> m_tasks;
    std::unordered_map<ObjectIndex, std::pair<std::shared_ptr<void>, const ClassDesc*>> m_shared;
    std::vector<std::pair<const ClassDesc*, std::vector<int>>> m_slotMaps;  // by layout
    ObjectIndex m_object = kNoObject;                                       // object being read, for errors
    const MemberDesc* m_member = nullptr;
    const ClassDesc* m_class = nullptr;
    std::uint32_t m_depth = 0;
    std::optional<Error> m_error;
};

}  // namespace engine::nrbf::detail
