/*
 * Turns a decoded record graph into native objects laid out by ClassDesc and EnumDesc tables.
 * readRoot checks the root record and queues it, and drain must then run to fill it. For each
 * queued record, fill hands every stored member to its codec along with this context, whose reader
 * functions can queue further records. Filling is therefore deferred: a reader that returns true
 * may have handed out an object whose members are not read yet. The context also carries the
 * current record, class, member and depth, which fail uses to locate errors and schedule uses to
 * limit nesting.
 */
#include "engine/nrbf/detail/ReadContext.h"

#include <limits>

#include "engine/nrbf/Formatter.h"

namespace engine::nrbf::detail {

namespace {

// Whether an integer primitive's value fits the integer type `target`; `out` gets it.
bool integerFits(PrimitiveType target, const Value& v, std::int64_t& out) {
    const bool sourceSigned = v.type() == PrimitiveType::SByte || v.type() == PrimitiveType::Int16 ||
                              v.type() == PrimitiveType::Int32 || v.type() == PrimitiveType::Int64;
    const bool targetSigned = target == PrimitiveType::SByte || target == PrimitiveType::Int16 ||
                              target == PrimitiveType::Int32 || target == PrimitiveType::Int64;
    const std::size_t bits = 8 * (target == PrimitiveType::SByte || target == PrimitiveType::Byte     ? 1
                                  : target == PrimitiveType::Int16 || target == PrimitiveType::UInt16 ? 2
                                  : target == PrimitiveType::Int32 || target == PrimitiveType::UInt32 ? 4
                                                                                                      : 8);
    // The caller must already know that v is an integer, because whatever is not a signed type is
    // treated as unsigned below.
    if (sourceSigned) {
        const std::int64_t s = v.asInt();
        if (targetSigned) {
            // A 64-bit signed target holds every signed source, so only narrower ones are checked.
            // For Int16, max is 32767 and the lower bound is -32767 - 1 = -32768.
            if (bits < 64) {
                const std::int64_t max = (std::int64_t{1} << (bits - 1)) - 1;
                if (s > max || s < -max - 1) return false;
            }
        } else if (s < 0 || (bits < 64 && static_cast<std::uint64_t>(s) >> bits != 0)) {
            return false;
        }
        out = s;
        return true;
    }
    // Unsigned sources need only an upper bound. A UInt32 of 40000 fails for Int16, whose max is
    // 32767, and passes for UInt16, whose max is 65535.
    const std::uint64_t u = v.bits();
    const std::uint64_t max =
        targetSigned ? (bits >= 64 ? std::uint64_t{INT64_MAX} : (std::uint64_t{1} << (bits - 1)) - 1)
                     : (bits >= 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1);
    if (u > max) return false;
    // A UInt64 above INT64_MAX comes out negative but keeps its bit pattern, so out must be read
    // together with the target type.
    out = static_cast<std::int64_t>(u);
    return true;
}

}  // namespace

// The budget grows with the stream: 1 MiB of units plus 16 per byte, so a 1000-byte stream gets
// 1048576 + 16000 = 1064576. A stream size of 0 turns the limit off in practice.
ReadContext::ReadContext(const Graph& graph, const Formatter& formatter, const ReadLimits& limits)
    : graph(graph),
      formatter(formatter),
      m_limits(limits),
      m_budget(graph.streamSize == 0 ? std::numeric_limits<std::size_t>::max()
                                     : (std::size_t{1} << 20) + 16 * graph.streamSize) {}

// Keeps only the first error, since later ones tend to follow from it. It returns false in every
// case, so callers can write "return fail(...)".
bool ReadContext::fail(std::string message) {
    if (m_error) return false;
    std::string where;
    if (m_class) where = "class '" + m_class->name + "'";
    if (m_member) where += " member '" + m_member->name + "'";
    if (!where.empty()) where += ": ";
    // The offset is that of the record being filled, not of the value at fault, and is 0 while no
    // record is current.
    const std::size_t offset = m_object != kNoObject ? graph.objects[m_object].offset : 0;
    m_error = Error{where + message, offset};
    return false;
}

std::string ReadContext::describe(const Value& value) const {
    switch (value.kind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Primitive:
            return std::string(primitiveName(value.type()));
        case Value::Kind::Reference:
            break;
    }
    const Object& o = graph.objects[value.object()];
    switch (o.kind) {
        case Object::Kind::String:
            return "a string";
        case Object::Kind::Array:
            return "an array";
        case Object::Kind::Class:
            break;
    }
    return "class '" + graph.layouts[o.type].name + "'";
}

bool ReadContext::mismatch(std::string_view expected, const Value& found) {
    return fail("expected " + std::string(expected) + ", found " + describe(found));
}

// Units are never given back, so the limit covers everything read through this context. Comparing
// before subtracting keeps the unsigned budget from wrapping around.
bool ReadContext::charge(std::size_t units) {
    if (units > m_budget) return fail("the stream expands to more data than a stream of its size may hold");
    m_budget -= units;
    return true;
}

// Null counts as success and leaves out at kNoObject, so callers must test for that before using
// the index. Only a value of the wrong kind fails.
bool ReadContext::refers(const Value& value, Object::Kind kind, std::string_view expected, ObjectIndex& out) {
    out = kNoObject;
    if (value.isNull()) return true;
    if (!value.isReference() || graph.objects[value.object()].kind != kind) return mismatch(expected, value);
    out = value.object();
    return true;
}

const ClassDesc* ReadContext::describedClass(ObjectIndex object) {
    return formatter.classNamed(graph.layoutOf(object).name);
}

// A record lies one level deeper than the one being filled. A chain in which each record refers to
// the next therefore uses one level per link, although drain itself does not recurse. The extra
// unit in the charge makes a class without members cost something too.
bool ReadContext::schedule(void* target, const ClassDesc& desc, ObjectIndex object) {
    const std::uint32_t depth = m_depth + 1;
    if (depth > m_limits.maxDepth)
        return fail("records nested deeper than " + std::to_string(m_limits.maxDepth));
    if (!charge(desc.members.size() + 1)) return false;
    // Only the raw address is queued. The target must stay alive and in place until drain reaches
    // it, so a container must not reallocate once its elements are scheduled.
    m_tasks.push_back({target, &desc, object, depth});
    return true;
}

// Fills storage the caller already owns, hence the exact name match: a subclass would not fit
// there. Null leaves the target untouched. Each call queues its own fill, so an object referred to
// twice is read into two separate targets.
bool ReadContext::readValue(const Value& value, const ClassDesc& desc, void* target) {
    ObjectIndex o = kNoObject;
    if (!refers(value, Object::Kind::Class, "class '" + desc.name + "'", o)) return false;
    if (o == kNoObject) return true;
    if (graph.layoutOf(o).name != desc.name) return mismatch("class '" + desc.name + "'", value);
    return schedule(target, desc, o);
}

bool ReadContext::readShared(const Value& value, const ClassDesc& expected, std::shared_ptr<void>& out) {
    out.reset();
    ObjectIndex o = kNoObject;
    if (!refers(value, Object::Kind::Class, "class '" + expected.name + "'", o)) return false;
    if (o == kNoObject) return true;
    auto it = m_shared.find(o);
    if (it == m_shared.end()) {
        std::shared_ptr<void> made;
        std::type_index type = typeid(void);
        if (!readAnyRecord(o, made, type)) return false;
        // On success readAnyRecord has added the entry, so this lookup finds it. The entry also
        // holds the ClassDesc needed for the cast, which the out parameters do not supply.
        it = m_shared.find(o);
    }
    const auto& [object, actual] = it->second;
    // Checked on each reference, not just when the object is made, because members with different
    // base types can refer to the same object.
    if (!derivesFrom(actual, &expected))
        return mismatch("class '" + expected.name + "' or a subclass", value);
    // The aliasing constructor shares ownership of the whole object while pointing at its base
    // part, whose address may differ from that of the object.
    out = std::shared_ptr<void>(object, upcast(object.get(), actual, &expected));
    return true;
}

// Makes at most one object per index, so repeated references share it. The object may still be
// unfilled when this returns.
bool ReadContext::readAnyRecord(ObjectIndex object, std::shared_ptr<void>& out, std::type_index& type) {
    if (auto it = m_shared.find(object); it != m_shared.end()) {
        out = it->second.first;
        type = it->second.second->type;
        return true;
    }
    const ClassDesc* actual = describedClass(object);
    if (!actual) return fail("class '" + graph.layoutOf(object).name + "' is not described");
    if (!actual->make) return fail("class '" + actual->name + "' is abstract");
    out = actual->make();
    type = actual->type;
    // Registered before any member is read, so in a cycle A -> B -> A the second reference finds
    // the first A instead of making another. The map's own reference also keeps the object alive
    // for the queued raw pointer.
    m_shared.emplace(object, std::make_pair(out, actual));
    return schedule(out.get(), *actual, object);
}

bool ReadContext::readRoot(const ClassDesc& desc, void* target) {
    if (graph.root == kNoObject || graph.root >= graph.objects.size())
        return fail("the stream has no root object");
    // Set before the checks so that a wrong root is reported at its own offset.
    m_object = graph.root;
    const Value root = Value::reference(graph.root);
    if (graph.objects[graph.root].kind != Object::Kind::Class ||
        graph.layoutOf(graph.root).name != desc.name) {
        return fail("the root is " + describe(root) + ", expected class '" + desc.name + "'");
    }
    return schedule(target, desc, graph.root);
}

// Accepts either a bare integer or a boxed record whose single member is value__. The integer's
// stored width need not match the underlying type as long as the value fits: for Byte, 255 passes
// and 300 fails.
bool ReadContext::enumValue(const Value& value, const EnumDesc& desc, std::int64_t& out) {
    const Value* v = &value;
    if (value.isReference()) {
        const Object& o = graph.objects[value.object()];
        const ClassLayout* l = o.kind == Object::Kind::Class ? &graph.layouts[o.type] : nullptr;
        if (!l || l->name != desc.name || l->memberNames.size() != 1 || l->memberNames[0] != "value__") {
            return mismatch("enum '" + desc.name + "'", value);
        }
        v = &graph.values[o.first];
    }
    if (!v->isInteger()) return mismatch("enum '" + desc.name + "'", value);
    if (!integerFits(desc.underlying, *v, out)) return fail("enum '" + desc.name + "' value is out of range");
    return true;
}

bool ReadContext::any(const Value& value, Any& out) {
    out = Any{};
    switch (value.kind()) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Primitive:
            switch (value.type()) {
                case PrimitiveType::Boolean:
                    out = Any::of(value.asBool());
                    return true;
                case PrimitiveType::Byte:
                    out = Any::of(static_cast<std::uint8_t>(value.bits()));
                    return true;
                case PrimitiveType::SByte:
                    out = Any::of(static_cast<std::int8_t>(value.asInt()));
                    return true;
                case PrimitiveType::Int16:
                    out = Any::of(static_cast<std::int16_t>(value.asInt()));
                    return true;
                case PrimitiveType::UInt16:
                    out = Any::of(static_cast<std::uint16_t>(value.bits()));
                    return true;
                case PrimitiveType::Int32:
                    out = Any::of(static_cast<std::int32_t>(value.asInt()));
                    return true;
                case PrimitiveType::UInt32:
                    out = Any::of(static_cast<std::uint32_t>(value.bits()));
                    return true;
                case PrimitiveType::Int64:
                    out = Any::of(value.asInt());
                    return true;
                case PrimitiveType::UInt64:
                    out = Any::of(value.bits());
                    return true;
                case PrimitiveType::Single:
                    out = Any::of(value.asSingle());
                    return true;
                case PrimitiveType::Double:
                    out = Any::of(value.asDouble());
                    return true;
                case PrimitiveType::Char:
                    out = Any::of(static_cast<char16_t>(value.bits()));
                    return true;
                default:
                    return fail("a boxed " + std::string(primitiveName(value.type())) + " is not supported");
            }
        case Value::Kind::Reference:
            break;
    }
    const ObjectIndex o = value.object();
    const Object& object = graph.objects[o];
    if (object.kind == Object::Kind::String) {
        // Charged for each copy, because many references to one long string would otherwise
        // multiply its size in memory for free.
        if (!charge(object.textSize)) return false;
        out = Any::of(std::string(graph.text(o)));
        return true;
    }
    if (object.kind == Object::Kind::Array) return fail("arrays in an object member are not supported");
    // A boxed enum is also stored as a class record, so enums are looked up before the record
    // path, which would search the class descriptions instead.
    if (const EnumDesc* e = formatter.enumNamed(graph.layoutOf(o).name)) {
        std::int64_t v = 0;
        if (!enumValue(value, *e, v)) return false;
        out = Any::fromErased(e->box(v), e->type);
        return true;
    }
    std::shared_ptr<void> record;
    std::type_index type = typeid(void);
    if (!readAnyRecord(o, record, type)) return false;
    out = Any::fromErased(std::move(record), type);
    return true;
}

// Null succeeds with no array and size 0. Otherwise size is the number of leading items in use;
// the backing array may be longer, since a list keeps spare capacity.
bool ReadContext::listItems(const Value& value, ObjectIndex& array, std::uint32_t& size) {
    array = kNoObject;
    size = 0;
    ObjectIndex o = kNoObject;
    if (!refers(value, Object::Kind::Class, "a List`1 record", o)) return false;
    if (o == kNoObject) return true;
    if (!graph.layoutOf(o).name.starts_with(kListPrefix)) return mismatch("a List`1 record", value);
    const Value* items = graph.member(o, "_items");
    const Value* count = graph.member(o, "_size");
    if (!items || !count) return fail("List`1 record without _items or _size");
    if (!count->isPrimitive() || count->type() != PrimitiveType::Int32)
        return mismatch("Int32 _size", *count);
    if (!refers(*items, Object::Kind::Array, "an array of items", array)) return false;
    const std::int64_t n = count->asInt();
    const std::int64_t capacity = array == kNoObject ? 0 : graph.objects[array].count;
    // With four stored items, a _size of 3 is accepted and 5 is refused. A null _items counts as
    // zero capacity, so it goes only with a _size of 0. This check is what lets callers index the
    // array up to size.
    if (n < 0 || n > capacity) {
        return fail("List`1 _size " + std::to_string(n) + " is outside its " + std::to_string(capacity) +
                    " items");
    }
    size = static_cast<std::uint32_t>(n);
    return true;
}

// A null dictionary and one without stored pairs both succeed with kNoObject, so callers cannot
// tell them apart.
bool ReadContext::dictionaryPairs(const Value& value, ObjectIndex& array) {
    array = kNoObject;
    ObjectIndex o = kNoObject;
    if (!refers(value, Object::Kind::Class, "a Dictionary`2 record", o)) return false;
    if (o == kNoObject) return true;
    if (!graph.layoutOf(o).name.starts_with(kDictionaryPrefix))
        return mismatch("a Dictionary`2 record", value);
    const Value* pairs = graph.member(o, "KeyValuePairs");
    if (!pairs) return true;  // the runtime leaves it out of a dictionary that never held an entry
    return refers(*pairs, Object::Kind::Array, "an array of key-value pairs", array);
}

// The index i is not checked here and must be below the array's count. A null value is allowed,
// but a null key is refused, as a .NET dictionary cannot hold one.
bool ReadContext::pair(ObjectIndex array, std::uint32_t i, const Value*& key, const Value*& value) {
    const Value& element = graph.values[graph.objects[array].first + i];
    ObjectIndex e = kNoObject;
    if (!refers(element, Object::Kind::Class, "a key-value pair", e)) return false;
    if (e == kNoObject) return fail("dictionary pair " + std::to_string(i) + " is null");
    if (!graph.layoutOf(e).name.starts_with(kKeyValuePairPrefix))
        return mismatch("a key-value pair", element);
    key = graph.member(e, "key");
    value = graph.member(e, "value");
    if (!key || !value) return fail("key-value pair without key or value");
    if (key->isNull()) return fail("dictionary key is null");
    return true;
}

bool ReadContext::drain() {
    // Records queued while this runs are handled in the same loop: breadth first, no recursion.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        const Task task = m_tasks[i];  // fill() may grow the queue
        if (!fill(task)) return false;
    }
    // Also catches an error that a codec recorded through fail without returning false itself.
    return !m_error;
}

// Gives, for each described member, its position in the stored record, or -1 if it has none. With
// members a, b (not serialized) and c, and a record storing c then a, the map is {1, -1, 0}.
const std::vector<int>& ReadContext::slotMap(std::uint32_t layout, const ClassDesc& desc) {
    // Sized for all layouts at once, so later calls do not move the maps and references already
    // returned stay valid.
    if (m_slotMaps.size() <= layout) m_slotMaps.resize(graph.layouts.size());
    auto& [owner, map] = m_slotMaps[layout];
    // The cached map belongs to one description, so it is rebuilt when the same layout is read
    // through another.
    if (owner != &desc) {
        owner = &desc;
        map.clear();
        const ClassLayout& l = graph.layouts[layout];
        for (const MemberDesc& m : desc.members) map.push_back(m.serialized ? l.findMember(m.name) : -1);
    }
    return map;
}

bool ReadContext::fill(const Task& task) {
    m_object = task.object;
    m_class = task.desc;
    m_depth = task.depth;
    const Object& o = graph.objects[task.object];
    const std::vector<int>& map = slotMap(o.type, *task.desc);
    for (std::size_t j = 0; j < task.desc->members.size(); ++j) {
        const MemberDesc& m = task.desc->members[j];
        m_member = &m;
        void* field = m.locate(task.target);
        if (map[j] < 0) {
            m.codec->reset(field);  // missing from the stored record, or not serialized
            continue;
        }
        // A record's values lie side by side starting at o.first: with first 40 and slot 1, the
        // member is values[41].
        if (!m.codec->read(field, graph.values[o.first + static_cast<std::uint32_t>(map[j])], *this))
            return false;
    }
    m_member = nullptr;
    return true;
}

}  // namespace engine::nrbf::detail
