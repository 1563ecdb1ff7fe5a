// The reader's state machine. Records nest (a class record inline in a member, an array of
// inline structs), but the nesting lives on an explicit, bounded stack of frames: one frame for
// each object whose members or elements are still being read.

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/detail/ByteCursor.h"
#include "engine/nrbf/detail/IdTable.h"
#include "engine/nrbf/detail/Records.h"

namespace engine::nrbf {
namespace {

using detail::BinaryArrayType;
using detail::ByteCursor;
using detail::RecordType;

// Names a record code for error messages. The table is indexed by the code itself, so its order
// must follow the codes: 10 gives "record type 10 (ObjectNull)", while a code past the table, such
// as 99, gives just the number.
std::string recordName(std::uint8_t code) {
    static constexpr std::string_view kNames[] = {"SerializedStreamHeader",
                                                  "ClassWithId",
                                                  "SystemClassWithMembers",
                                                  "ClassWithMembers",
                                                  "SystemClassWithMembersAndTypes",
                                                  "ClassWithMembersAndTypes",
                                                  "BinaryObjectString",
                                                  "BinaryArray",
                                                  "MemberPrimitiveTyped",
                                                  "MemberReference",
                                                  "ObjectNull",
                                                  "MessageEnd",
                                                  "BinaryLibrary",
                                                  "ObjectNullMultiple256",
                                                  "ObjectNullMultiple",
                                                  "ArraySinglePrimitive",
                                                  "ArraySingleObject",
                                                  "ArraySingleString"};
    std::string s = "record type " + std::to_string(code);
    if (code < std::size(kNames)) s += " (" + std::string(kNames[code]) + ")";
    return s;
}

bool isClassRecord(RecordType t) {
    return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
           t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
           t == RecordType::ClassWithMembersAndTypes;
}

bool isArrayRecord(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

// An object whose slots are still being read. It copies what it needs from the Object instead of
// pointing to it, because Graph::objects may move when nested records add objects.
struct Frame {
    ObjectIndex object;
    std::uint32_t first;  // index of slot 0 in Graph::values
    std::uint32_t next;   // slot being read
    std::uint32_t count;
    std::uint32_t type;  // layout (class) or element type (array)
    bool isArray;
};

// Element types by value: many arrays may each name another class, so finding an equal type must
// not scan the ones seen so far.
struct ElementTypeHash {
    // Mixes the class name, both type codes and the library index. Types that compare equal must
    // hash equal, so no field may be added here that equality ignores.
    std::size_t operator()(const TypeInfo& t) const noexcept {
        std::size_t h = std::hash<std::string_view>{}(t.className);
        h ^= (static_cast<std::size_t>(t.binary) << 8 | static_cast<std::size_t>(t.primitive)) + 0x9e3779b97f4a7c15u +
             (h << 6) + (h >> 2);
        return h ^ (std::hash<std::int32_t>{}(t.library) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2));
    }
};

// A reference whose target was not defined yet when it was read. The slot is an index, as
// Graph::values may still move, and the offset lets the final error point at the reference itself.
struct PendingReference {
    std::uint32_t slot;
    std::int32_t id;
    std::size_t offset;
};

// Reads one stream into one graph: header() and body() consume the bytes, then finish() joins the
// loose ends. Every step returns false on failure, after the error with its offset has been stored
// in m_in. Objects get their id before their slots are read, so a child can refer to a parent that
// is still open.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Graph& graph)
        : m_in(bytes),
          m_limits(limits),
          m_slotBudget((std::size_t{1} << 16) + bytes.size() * limits.slotsPerByte),
          m_ids(bytes.size()),
          m_metadata(bytes.size()),
          m_graph(graph) {
        // The graph may come from an earlier use; indices handed out below count from its empty
        // state.
        m_graph.clear();
        m_graph.streamSize = bytes.size();
        // Rough upper bounds for a save (an object takes at least 5 bytes, a value 1, a string's
        // text comes from the stream), so the vectors rarely move while they fill.
        const std::size_t n = std::min(bytes.size(), m_limits.maxStreamSize);
        // The estimate is capped by the size limit as well, since run() rejects longer streams
        // only after this constructor. A stream of 1,200,000 bytes reserves 100,016 objects.
        m_graph.objects.reserve(std::min<std::size_t>(n / 12 + 16, std::size_t{1} << 20));
        m_graph.values.reserve(std::min<std::size_t>(n / 4 + 16, std::size_t{1} << 22));
        m_graph.texts.reserve(std::min<std::size_t>(n, std::size_t{64} << 20));
    }

    Result<void> run() {
        if (m_in.size() > m_limits.maxStreamSize) {
            return Error{"stream of " + std::to_string(m_in.size()) + " bytes exceeds the limit of " +
                             std::to_string(m_limits.maxStreamSize),
                         0};
        }
        // The steps stop at the first failure. The error is dereferenced without a test, so no
        // step may return false without having set one.
        if (!header() || !body() || !finish()) return *m_in.error();
        return {};
    }

private:
    // The header takes 17 bytes: the code at offset 0, the root id at 1, the header id at 5, the
    // major version at 9 and the minor at 13. Errors elsewhere use these offsets. The header id is
    // read but not checked.
    bool header() {
        std::uint8_t code = 0;
        if (!m_in.u8(code)) return false;
        if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return m_in.fail("stream does not start with a serialization header", 0);
        }
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!m_in.i32(m_rootId) || !m_in.i32(headerId) || !m_in.i32(major) || !m_in.i32(minor)) return false;
        if (major != 1 || minor != 0) {
            return m_in.fail(
                "unsupported format version " + std::to_string(major) + "." + std::to_string(minor), 9);
        }
        return true;
    }

    bool body() {
        for (;;) {
            // Open objects go first: while a frame exists, the next bytes belong to its slots, and
            // only with an empty stack can a top-level record start.
            if (!m_stack.empty()) {
                if (m_stack.back().next == m_stack.back().count) {
                    m_stack.pop_back();
                    continue;
                }
                if (!slot()) return false;
                continue;
            }
            const std::size_t at = m_in.offset();
            std::uint8_t code = 0;
            if (!m_in.u8(code)) return false;
            const auto type = static_cast<RecordType>(code);
            // A top-level record fills no slot. Its object is reached later through its id, so the
            // index is dropped.
            ObjectIndex ignored = kNoObject;
            // The end record counts only here; inside an open object slot() refuses it, so a
            // stream cannot end with members unread.
            if (type == RecordType::MessageEnd) return true;
            if (type == RecordType::BinaryLibrary) {
                if (!library(at)) return false;
            } else if (isClassRecord(type)) {
                if (!classRecord(type, at, ignored)) return false;
            } else if (isArrayRecord(type)) {
                if (!arrayRecord(type, at, ignored)) return false;
            } else if (type == RecordType::BinaryObjectString) {
                if (!stringRecord(at, ignored)) return false;
            } else {
                // Nulls, references and loose primitives need a slot to go to, and a second header
                // has no place either.
                return m_in.fail(recordName(code) + " is not allowed at the top level", at);
            }
        }
    }

    bool finish() {
        if (m_in.remaining() != 0) {
            return m_in.fail(std::to_string(m_in.remaining()) + " bytes follow the end record",
                             m_in.offset());
        }
        // Forward references can be resolved only now, when all ids are known. Each one replaces
        // the empty reference that slot() left behind.
        for (const PendingReference& p : m_pending) {
            const ObjectIndex target = m_ids.find(p.id);
            if (target == kNoObject) {
                return m_in.fail(
                    "reference to object " + std::to_string(p.id) + " that the stream never defines",
                    p.offset);
            }
            m_graph.values[p.slot] = Value::reference(target);
        }
        // The header names the root before any object exists, so it is looked up last; it need not
        // be the first object in the stream.
        const ObjectIndex root = m_ids.find(m_rootId);
        if (root == kNoObject)
            return m_in.fail("root object " + std::to_string(m_rootId) + " is not defined", 1);
        m_graph.root = root;
        return true;
    }

    // One member value or array element of the innermost open object.
    bool slot() {
        Frame& f = m_stack.back();
        const std::uint32_t slotIndex = f.first + f.next;
        const TypeInfo& declared =
            f.isArray ? m_graph.elementTypes[f.type] : m_graph.layouts[f.type].memberTypes[f.next];
        // Copied out because `declared` points into vectors that grow while a nested record is
        // read.
        const BinaryType binary = declared.binary;
        const PrimitiveType declaredPrimitive = declared.primitive;
        // Primitive slots have no record code; reading one here would eat the first byte of the
        // value.
        if (binary == BinaryType::Primitive) {
            Value v;
            if (!primitive(declaredPrimitive, v)) return false;
            m_graph.values[slotIndex] = v;
            ++f.next;
            return true;
        }
        const std::size_t at = m_in.offset();
        std::uint8_t code = 0;
        if (!m_in.u8(code)) return false;
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryLibrary:
                return library(at);  // precedes the value; the slot stays open
            case RecordType::ObjectNull:
                // Nothing is stored: the slot keeps the value it was allocated with.
                ++f.next;
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!f.isArray) return m_in.fail("a run of nulls outside an array" + where(), at);
                std::uint32_t count = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    std::uint8_t c = 0;
                    if (!m_in.u8(c)) return false;
                    count = c;
                } else {
                    std::int32_t c = 0;
                    if (!m_in.i32(c)) return false;
                    // A negative count becomes 0, which the test below rejects together with a
                    // real 0.
                    count = c < 0 ? 0 : static_cast<std::uint32_t>(c);
                }
                // The subtraction cannot wrap, since body() calls slot() only while next is below
                // count. With 10 elements and next at 7, a run of 3 fits and a run of 4 fails.
                if (count == 0 || count > f.count - f.next) {
                    return m_in.fail("a run of " + std::to_string(count) +
                                         " nulls does not fit the array's " +
                                         std::to_string(f.count - f.next) + " open slots",
                                     at);
                }
                f.next += count;
                return true;
            }
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!m_in.i32(id)) return false;
                const ObjectIndex target = m_ids.find(id);
                if (target != kNoObject) {
                    m_graph.values[slotIndex] = Value::reference(target);
                } else {
                    // The slot holds an empty reference until finish() fills it in. Ids that are
                    // known already, such as that of an enclosing object, are resolved on the
                    // spot.
                    m_graph.values[slotIndex] = Value::reference(kNoObject);
                    m_pending.push_back({slotIndex, id, at});
                }
                ++f.next;
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                // A value that brings its own type fits only a slot declared as Object; a typed
                // primitive slot was handled above.
                if (binary != BinaryType::Object) return mismatch(code, binary, at);
                std::uint8_t p = 0;
                if (!m_in.u8(p)) return false;
                if (!detail::isValuePrimitive(p))
                    return m_in.fail("invalid primitive type " + std::to_string(p), at + 1);
                Value v;
                if (!primitive(static_cast<PrimitiveType>(p), v)) return false;
                m_graph.values[slotIndex] = v;
                ++f.next;
                return true;
            }
            case RecordType::BinaryObjectString: {
                if (binary != BinaryType::String && binary != BinaryType::Object)
                    return mismatch(code, binary, at);
                // The slot is counted as read before its record is parsed, as in the two cases
                // below.
                ++f.next;
                ObjectIndex o = kNoObject;
                if (!stringRecord(at, o)) return false;
                m_graph.values[slotIndex] = Value::reference(o);
                return true;
            }
            default:
                break;
        }
        if (isClassRecord(type)) {
            if (binary != BinaryType::Object && binary != BinaryType::SystemClass &&
                binary != BinaryType::Class) {
                return mismatch(code, binary, at);
            }
            // Advance first: classRecord() may push a frame and move m_stack, after which `f` is
            // no longer valid. It also makes the parent go on with the following slot once the
            // child's frame is popped.
            ++f.next;
            ObjectIndex o = kNoObject;
            if (!classRecord(type, at, o)) return false;
            // Stored by index, because the new object's own slots may have moved Graph::values.
            // The child's members are still unread at this point; body() reads them next.
            m_graph.values[slotIndex] = Value::reference(o);
            return true;
        }
        if (isArrayRecord(type)) {
            // String is the only declared type refused up front. The three array types are
            // compared with the real elements once the array's head has been read.
            if (binary == BinaryType::String) return mismatch(code, binary, at);
            // The text is made now: after the next line where() would name the following slot, and
            // after arrayRecord() perhaps a slot of the new array.
            std::string context = where();
            ++f.next;
            ObjectIndex o = kNoObject;
            if (!arrayRecord(type, at, o)) return false;
            const TypeInfo& element = m_graph.elementTypes[m_graph.objects[o].type];
            bool fits = true;
            if (binary == BinaryType::StringArray) fits = element.binary == BinaryType::String;
            if (binary == BinaryType::ObjectArray) fits = element.binary == BinaryType::Object;
            if (binary == BinaryType::PrimitiveArray) {
                // Both the kind and the exact primitive must agree, so an Int32 array does not fit
                // a member declared as an Int64 array.
                fits = element.binary == BinaryType::Primitive && element.primitive == declaredPrimitive;
            }
            if (!fits)
                return m_in.fail("array elements do not match the declared " +
                                     std::string(binaryTypeName(binary)) + context,
                                 at);
            m_graph.values[slotIndex] = Value::reference(o);
            return true;
        }
        // Reached by codes that make no value, such as a header or an end record, and by unknown
        // codes.
        return m_in.fail(recordName(code) + " cannot hold a value" + where(), at);
    }

    // Returns false, so callers can return its result directly. Call it before advancing next,
    // because where() names the slot that next points to.
    bool mismatch(std::uint8_t code, BinaryType declared, std::size_t at) {
        return m_in.fail(recordName(code) + " does not fit the declared type " +
                             std::string(binaryTypeName(declared)) + where(),
                         at);
    }

    // " (member 'X' of class 'Y')" or " (element N of an array)" for the innermost open slot.
    std::string where() const {
        // Needs next to be below count when a class is on top, since it indexes the member names
        // with it.
        if (m_stack.empty()) return {};
        const Frame& f = m_stack.back();
        if (f.isArray) return " (element " + std::to_string(f.next) + " of an array)";
        const ClassLayout& l = m_graph.layouts[f.type];
        return " (member '" + l.memberNames[f.next] + "' of class '" + l.name + "')";
    }

    // Reads the bare bytes of one primitive. Fixed-size types keep their raw bits in the value, a
    // Char its UTF-16 unit, and a Decimal an index into Graph::decimals.
    bool primitive(PrimitiveType type, Value& out) {
        const std::size_t at = m_in.offset();
        if (const std::size_t size = detail::primitiveSize(type); size != 0) {
            std::uint64_t bits = 0;
            if (!m_in.bits(size, bits)) return false;
            // A Boolean is one byte, but just two of its 256 values have a meaning; the others are
            // refused, not taken as true.
            if (type == PrimitiveType::Boolean && bits > 1)
                return m_in.fail("Boolean byte is neither 0 nor 1", at);
            out = Value::primitive(type, bits);
            return true;
        }
        if (type == PrimitiveType::Char) {
            std::uint16_t unit = 0;
            if (!m_in.utf8Char(unit)) return false;
            out = Value::primitive(type, unit);
            return true;
        }
        if (type == PrimitiveType::Decimal) {
            std::string text;
            if (!m_in.lengthPrefixed(text)) return false;
            if (!isDecimalText(text))
                return m_in.fail("Decimal text '" + text.substr(0, 40) + "' is not a number", at);
            m_graph.decimals.push_back(std::move(text));
            // The text was just appended, so its index is size - 1: the first Decimal of a stream
            // gets 0.
            out = Value::primitive(type, m_graph.decimals.size() - 1);
            return true;
        }
        return m_in.fail("invalid primitive type " + std::to_string(static_cast<int>(type)), at);
    }

    // Accepts an optional minus, digits and at most one point, so "-12.50", ".5" and "5." pass
    // while "-", "+1", "1e5" and "1.2.3" fail. The limit of 64 characters does not count the sign.
    static bool isDecimalText(std::string_view s) {
        if (!s.empty() && s.front() == '-') s.remove_prefix(1);
        if (s.empty() || s.size() > 64) return false;
        bool digits = false, point = false;
        for (char c : s) {
            if (c >= '0' && c <= '9')
                digits = true;
            else if (c == '.' && !point)
                point = true;
            else
                return false;
        }
        return digits;
    }

    bool library(std::size_t at) {
        std::int32_t id = 0;
        std::string name;
        if (!m_in.i32(id) || !m_in.lengthPrefixed(name)) return false;
        if (name.empty()) return m_in.fail("library without a name", at);
        // The size before the push is the index the name is about to get, so the map and the
        // vector must change together.
        if (!m_libraries.emplace(id, static_cast<std::int32_t>(m_graph.libraries.size())).second) {
            return m_in.fail("duplicate library id " + std::to_string(id), at);
        }
        m_graph.libraries.push_back(std::move(name));  // not merged: ids map one to one
        return true;
    }

    // Turns a library id of the stream into an index into Graph::libraries. The library record has
    // to come earlier in the stream; unlike object references, these are not resolved later.
    bool libraryIndex(std::int32_t id, std::int32_t& out, std::size_t at) {
        auto it = m_libraries.find(id);
        if (it == m_libraries.end())
            return m_in.fail("library " + std::to_string(id) + " is used before it is defined", at);
        out = it->second;
        return true;
    }

    // Binds a stream id to an object. Zero is refused, and so is an id that is already taken,
    // whatever kind of object holds it. It must run before open(), so that the object's own slots
    // can refer to it.
    bool defineId(std::int32_t id, ObjectIndex object, std::size_t at) {
        if (id == 0) return m_in.fail("object id 0 is not valid", at);
        if (!m_ids.insert(id, object)) return m_in.fail("duplicate object id " + std::to_string(id), at);
        Object& o = m_graph.objects[object];
        o.id = id;
        o.offset = at;
        return true;
    }

    // Makes an object the innermost open one, after which body() feeds it slots. An object without
    // slots needs no frame and does not count towards the depth. With a maxDepth of 64, the 65th
    // frame open at once fails. A push may move m_stack, so no Frame reference survives this call.
    bool open(ObjectIndex object, bool isArray, std::size_t at) {
        const Object& o = m_graph.objects[object];
        if (o.count == 0) return true;
        if (m_stack.size() >= m_limits.maxDepth) {
            return m_in.fail("records nested deeper than " + std::to_string(m_limits.maxDepth), at);
        }
        m_stack.push_back({object, o.first, 0, o.count, o.type, isArray});
        return true;
    }

    bool classRecord(RecordType type, std::size_t at, ObjectIndex& out) {
        std::int32_t id = 0;
        std::uint32_t layoutIndex = 0;
        if (type == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!m_in.i32(id) || !m_in.i32(metadataId)) return false;
            // The metadata id is the id of an earlier object whose record spelled the layout out;
            // this record reuses that layout.
            layoutIndex = m_metadata.find(metadataId);
            if (layoutIndex == kNoObject) {
                return m_in.fail(
                    "class metadata " + std::to_string(metadataId) + " is used before it is defined", at);
            }
            // Each member takes at least one byte, so a class with more members than bytes left
            // cannot be complete.
            if (m_graph.layouts[layoutIndex].memberNames.size() > m_in.remaining()) {
                return m_in.fail("class members exceed the bytes left", at);
            }
        } else {
            ClassLayout layout;
            if (!classInfo(layout, id, at)) return false;
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
            if (typed && !memberTypes(layout, at)) return false;
            if (!typed)
                layout.memberTypes.assign(layout.memberNames.size(), TypeInfo{});  // every value is a record
            // The library id follows the member types in the stream, so it can be read only now.
            // System classes have none.
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                std::int32_t libraryId = 0;
                if (!m_in.i32(libraryId) || !libraryIndex(libraryId, layout.library, at)) return false;
            }
            if (layout.memberNames.size() > m_in.remaining())
                return m_in.fail("class members exceed the bytes left", at);
            layoutIndex = m_graph.addLayout(std::move(layout));
            // Registered under the object's id, so that later ClassWithId records can find the
            // layout.
            if (!m_metadata.insert(id, layoutIndex))
                return m_in.fail("duplicate object id " + std::to_string(id), at);
        }
        // Members are allocated before their bytes are read: charge them like array slots, or
        // nested records of a wide class would claim far more memory than the stream backs.
        const std::size_t members = m_graph.layouts[layoutIndex].memberNames.size();
        // A ClassWithId record has nine bytes, yet can claim a slot for each member of a wide
        // class. The byte check above cannot stop nested records from counting the same remaining
        // bytes again, but this shared budget goes down with each one.
        if (members > m_slotBudget)
            return m_in.fail("class members exceed what a stream of this size may hold", at);
        m_slotBudget -= members;
        // A negative id is how the stream marks a value type.
        out = m_graph.addClass(layoutIndex, id < 0);
        return defineId(id, out, at) && open(out, false, at);
    }

    bool classInfo(ClassLayout& layout, std::int32_t& id, std::size_t at) {
        std::int32_t count = 0;
        if (!m_in.i32(id) || !m_in.lengthPrefixed(layout.name) || !m_in.i32(count)) return false;
        if (layout.name.empty()) return m_in.fail("class record without a class name", at);
        // Tested before the resize below, so a false count cannot allocate. The bound holds
        // because even an empty name takes a byte for its length.
        if (count < 0 || static_cast<std::size_t>(count) > m_in.remaining()) {
            return m_in.fail("member count " + std::to_string(count) + " exceeds the bytes left", at);
        }
        layout.memberNames.resize(static_cast<std::size_t>(count));
        for (std::string& name : layout.memberNames) {
            if (!m_in.lengthPrefixed(name)) return false;
        }
        // The set holds views into the names, which is valid because the vector no longer changes.
        // Duplicates are refused since members are told apart by name.
        std::unordered_set<std::string_view> seen;
        for (const std::string& name : layout.memberNames) {
            if (!seen.insert(name).second)
                return m_in.fail("class '" + layout.name + "' names member '" + name + "' twice", at);
        }
        return true;
    }

    bool memberTypes(ClassLayout& layout, std::size_t at) {
        const std::size_t n = layout.memberNames.size();
        layout.memberTypes.resize(n);
        // First pass: one code for each member. The details follow in a block of their own, so
        // they can be read only when all codes are known.
        for (TypeInfo& t : layout.memberTypes) {
            std::uint8_t b = 0;
            if (!m_in.u8(b)) return false;
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                // The cursor is already past the bad byte, so one is taken off to point at it.
                return m_in.fail("invalid member type " + std::to_string(b), m_in.offset() - 1);
            }
            t.binary = static_cast<BinaryType>(b);
        }
        for (TypeInfo& t : layout.memberTypes) {
            if (!typeDetail(t, at)) return false;
        }
        return true;
    }

    // The additional information that follows a binary type code.
    bool typeDetail(TypeInfo& t, std::size_t at) {
        switch (t.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::uint8_t p = 0;
                if (!m_in.u8(p)) return false;
                if (!detail::isValuePrimitive(p))
                    return m_in.fail("invalid primitive type " + std::to_string(p), m_in.offset() - 1);
                t.primitive = static_cast<PrimitiveType>(p);
                return true;
            }
            case BinaryType::SystemClass:
                if (!m_in.lengthPrefixed(t.className)) return false;
                return !t.className.empty() || m_in.fail("member type without a class name", at);
            case BinaryType::Class: {
                std::int32_t libraryId = 0;
                if (!m_in.lengthPrefixed(t.className) || !m_in.i32(libraryId)) return false;
                if (t.className.empty()) return m_in.fail("member type without a class name", at);
                return libraryIndex(libraryId, t.library, at);
            }
            // Strings, objects and arrays of them are fully described by their code, so no bytes
            // follow.
            default:
                return true;
        }
    }

    // Gives equal element types one shared index. The vector's size is offered as the new index
    // and used only if the type was not there, so both grow in step: the first type gets 0 and its
    // repeats get 0 again.
    std::uint32_t elementTypeIndex(const TypeInfo& element) {
        auto [it, added] =
            m_elementTypes.try_emplace(element, static_cast<std::uint32_t>(m_graph.elementTypes.size()));
        if (added) m_graph.elementTypes.push_back(element);
        return it->second;
    }

    bool stringRecord(std::size_t at, ObjectIndex& out) {
        std::int32_t id = 0;
        std::string_view text;
        if (!m_in.i32(id) || !m_in.lengthPrefixed(text)) return false;
        out = m_graph.addString(text);
        return defineId(id, out, at);
    }

    // Reads an array's head and charges its length. Primitive elements are read right here; for
    // others a frame is opened and slot() reads them one by one. A BinaryArray gives shape, rank,
    // length, an optional lower bound and the element type, in that order.
    bool arrayRecord(RecordType type, std::size_t at, ObjectIndex& out) {
        std::int32_t id = 0, length = 0;
        TypeInfo element;
        if (!m_in.i32(id)) return false;
        if (type == RecordType::BinaryArray) {
            std::uint8_t shape = 0;
            std::int32_t rank = 0;
            if (!m_in.u8(shape) || !m_in.i32(rank)) return false;
            if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                return m_in.fail("invalid array shape " + std::to_string(shape), at);
            }
            const auto arrayType = static_cast<BinaryArrayType>(shape);
            if (rank != 1 || arrayType == BinaryArrayType::Rectangular ||
                arrayType == BinaryArrayType::RectangularOffset) {
                return m_in.fail(
                    "only single-dimension arrays are supported (rank " + std::to_string(rank) + ")", at);
            }
            if (!m_in.i32(length)) return false;
            // Only the offset shapes carry a lower bound. It must be read even though just 0 is
            // accepted, or the element type would be read from the wrong place.
            if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset) {
                std::int32_t lowerBound = 0;
                if (!m_in.i32(lowerBound)) return false;
                if (lowerBound != 0)
                    return m_in.fail("arrays with a lower bound other than 0 are not supported", at);
            }
            std::uint8_t b = 0;
            if (!m_in.u8(b)) return false;
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                return m_in.fail("invalid element type " + std::to_string(b), at);
            element.binary = static_cast<BinaryType>(b);
            if (!typeDetail(element, at)) return false;
        } else {
            if (!m_in.i32(length)) return false;
            if (type == RecordType::ArraySinglePrimitive) {
                std::uint8_t p = 0;
                if (!m_in.u8(p)) return false;
                if (!detail::isValuePrimitive(p))
                    return m_in.fail("invalid primitive type " + std::to_string(p), at);
                element.binary = BinaryType::Primitive;
                element.primitive = static_cast<PrimitiveType>(p);
            } else {
                element.binary =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        // Has to come before the cast, which would turn -1 into an enormous size.
        if (length < 0) return m_in.fail("negative array length " + std::to_string(length), at);
        const auto n = static_cast<std::size_t>(length);
        if (element.binary == BinaryType::Primitive) {
            const std::size_t size = detail::primitiveSize(element.primitive);
            // Dividing the bytes left avoids a product that could overflow: with 100 bytes left,
            // 12 elements of 8 bytes fit and 13 do not. Char and Decimal have no fixed size, so
            // they count as one byte, their minimum.
            if (n > m_in.remaining() / (size == 0 ? 1 : size)) {
                return m_in.fail("array of " + std::to_string(n) + " " +
                                     std::string(primitiveName(element.primitive)) +
                                     " exceeds the bytes left",
                                 at);
            }
        }
        // Other elements cannot be bounded by the bytes left, because a five-byte run of nulls may
        // stand for a very long stretch of them. The budget limits them instead, and it is charged
        // for primitive arrays too.
        if (n > m_slotBudget) {
            return m_in.fail(
                "array length " + std::to_string(n) + " exceeds what a stream of this size may hold", at);
        }
        m_slotBudget -= n;
        out = m_graph.addArray(elementTypeIndex(element), static_cast<std::uint32_t>(n));
        if (!defineId(id, out, at)) return false;
        if (element.binary != BinaryType::Primitive) return open(out, true, at);
        const std::uint32_t first = m_graph.objects[out].first;
        // Booleans take the slower loop below although their size is fixed, because each byte must
        // be checked for 0 or 1.
        if (const std::size_t size = detail::primitiveSize(element.primitive);
            size != 0 && element.primitive != PrimitiveType::Boolean) {
            // Fixed-size elements: the length was checked against the bytes left above.
            for (std::uint32_t i = 0; i < n; ++i) {
                std::uint64_t bits = 0;
                // The result can be ignored only because n elements of this size are known to fit;
                // keep the check above if this loop changes.
                m_in.bits(size, bits);
                m_graph.values[first + i] = Value::primitive(element.primitive, bits);
            }
            return true;
        }
        // Boolean, Char and Decimal elements can each fail on their own, so each is read with its
        // checks.
        for (std::uint32_t i = 0; i < n; ++i) {
            Value v;
            if (!primitive(element.primitive, v)) return false;
            m_graph.values[first + i] = v;
        }
        return true;
    }

    ByteCursor m_in;
    const ReadLimits& m_limits;
    // The slots that may still be claimed; it only goes down, and is tested before each
    // subtraction so that it cannot wrap.
    std::size_t m_slotBudget;
    // Covers objects of all kinds, so a string and a class cannot share an id.
    detail::IdTable m_ids;
    detail::IdTable m_metadata;  // object id of a full class record -> its layout
    Graph& m_graph;
    std::int32_t m_rootId = 0;
    std::vector<Frame> m_stack;
    // From a library's id in the stream to its index in Graph::libraries.
    std::unordered_map<std::int32_t, std::int32_t> m_libraries;
    std::vector<PendingReference> m_pending;
    std::unordered_map<TypeInfo, std::uint32_t, ElementTypeHash> m_elementTypes;
};

}  // namespace

// Replaces the graph's content. After an error the graph may hold part of the stream, with forward
// references still empty, so use it only on success.
Result<void> parseInto(Graph& graph, std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits, graph).run();
}

// Parses into a graph of its own, so a failed parse hands out the error and no partial graph.
Result<Graph> parse(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    Graph graph;
    Result<void> r = parseInto(graph, bytes, limits);
    if (!r) return r.error();
    return graph;
}

}  // namespace engine::nrbf
