// The writer. It lays a graph out the way the .NET runtime's own writer does, so that a peer
// reading our files sees what it would see in its own: the root first, then every referenced
// object in the order it was first referenced; strings and value types inline where first met;
// ids from one counter (value types negative), libraries just before their first use.

#include "engine/nrbf/Writer.h"
#include "engine/nrbf/detail/ByteSink.h"
#include "engine/nrbf/detail/Records.h"

namespace engine::nrbf {
namespace {

using detail::BinaryArrayType;
using detail::RecordType;

// Holds the state of one write. m_queue lists the objects that get a top-level record, and m_stack
// holds the objects whose slots are still being written into the current one. An id in m_ids is
// set before the object's bytes go out, so a cycle ends in a reference instead of a loop. The
// graph is held by reference and must outlive the emitter.
class Emitter {
public:
    explicit Emitter(const Graph& graph)
        : m_graph(graph),
          m_ids(graph.objects.size(), 0),
          m_libraryIds(graph.libraries.size(), 0),
          m_layoutIds(graph.layouts.size(), 0) {}

    // Call once per Emitter: ids, counter and queue are not reset. The root must be a real object
    // index, because it indexes m_ids unchecked.
    std::vector<std::uint8_t> run() {
        m_out.reserve(64 + m_graph.values.size() * 5 + m_graph.objects.size() * 8 + m_graph.texts.size());
        const ObjectIndex root = m_graph.root;
        // The root takes id 1 before the header goes out, since the header names it, and any link
        // back to the root then becomes a plain reference.
        m_ids[root] = ++m_counter;
        record(RecordType::SerializedStreamHeader);
        m_out.i32(m_ids[root]);
        // Header id -1, then format version 1.0; Parser::header() refuses any other version.
        m_out.i32(-1);
        m_out.i32(1);
        m_out.i32(0);
        m_queue.push_back(root);
        // Walk by index, not iterator: emitObject() appends newly met objects to m_queue, which
        // may move its storage.
        for (std::size_t head = 0; head < m_queue.size(); ++head) emitObject(m_queue[head]);
        record(RecordType::MessageEnd);
        return m_out.take();
    }

private:
    // An object with slots left to write; next counts from 0 within the object, not within
    // Graph::values.
    struct Frame {
        ObjectIndex object;
        std::uint32_t next;
    };

    void record(RecordType type) { m_out.u8(static_cast<std::uint8_t>(type)); }

    // Writes the object's record and, without recursion, everything written inline in it.
    void emitObject(ObjectIndex object) {
        begin(object);
        // begin() pushes nothing for strings, primitive arrays and empty objects, so the loop may
        // not run at all. When an inline object opens a frame, its slots are written in full
        // before the outer object continues.
        while (!m_stack.empty()) {
            Frame& f = m_stack.back();
            const Object& o = m_graph.objects[f.object];
            if (f.next == o.count) {
                m_stack.pop_back();
                continue;
            }
            const bool isArray = o.kind == Object::Kind::Array;
            // All elements of an array share one type, while each class member has its own.
            const TypeInfo& declared =
                isArray ? m_graph.elementTypes[o.type] : m_graph.layouts[o.type].memberTypes[f.next];
            const Value v = m_graph.values[o.first + f.next];
            // A slot declared primitive holds bare bytes with no record code, because the reader
            // knows the type from the declaration.
            if (declared.binary == BinaryType::Primitive) {
                primitive(declared.primitive, v);
                ++f.next;
                continue;
            }
            // Only arrays may fold nulls into a run; the parser rejects a run in a class member,
            // so a null member goes through value() as a single record. For the elements null,
            // null, null, x, run reaches 3, next moves to 3 and x is written on the next pass.
            if (isArray && v.isNull()) {
                std::uint32_t run = 1;
                while (f.next + run < o.count && m_graph.values[o.first + f.next + run].isNull()) ++run;
                f.next += run;
                nulls(run);
                continue;
            }
            ++f.next;
            value(v, declared.binary);  // may push a frame: `f` is not used after this
        }
    }

    // Picks the shortest form: 1 null takes one byte, 2 to 255 take two, and 256 or more take
    // five. The limit is 256 because the middle form keeps its count in one byte. The run must be
    // at least 1.
    void nulls(std::uint32_t run) {
        if (run == 1) {
            record(RecordType::ObjectNull);
        } else if (run < 256) {
            record(RecordType::ObjectNullMultiple256);
            m_out.u8(static_cast<std::uint8_t>(run));
        } else {
            record(RecordType::ObjectNullMultiple);
            m_out.i32(static_cast<std::int32_t>(run));
        }
    }

    // A value in a slot that holds records. Strings and value types go inline where the slot's
    // declared type admits their record; elsewhere (a hand-built or hostile graph) they are
    // referenced and written at the top level, so that every graph we write reads back.
    void value(const Value& v, BinaryType slot) {
        if (v.isNull()) {
            record(RecordType::ObjectNull);
            return;
        }
        // The slot's declaration does not say which primitive this is, so its type code goes ahead
        // of the bytes.
        if (v.isPrimitive()) {
            record(RecordType::MemberPrimitiveTyped);
            m_out.u8(static_cast<std::uint8_t>(v.type()));
            primitive(v.type(), v);
            return;
        }
        const ObjectIndex x = v.object();
        // A nonzero id means the object is written, being written or queued. All three cases need
        // just the reference, which is what lets shared and cyclic links work.
        if (m_ids[x] != 0) {
            record(RecordType::MemberReference);
            m_out.i32(m_ids[x]);
            return;
        }
        const Object& o = m_graph.objects[x];
        const bool inlineString =
            o.kind == Object::Kind::String && (slot == BinaryType::String || slot == BinaryType::Object);
        const bool inlineValue =
            o.kind == Object::Kind::Class && o.valueType &&
            (slot == BinaryType::Object || slot == BinaryType::SystemClass || slot == BinaryType::Class);
        if (inlineString || inlineValue) {
            // The id must exist before begin(), which writes it. Value types share the counter but
            // take the negative: after id 5, a struct gets -6 and the next object 7, so no
            // magnitude is used twice.
            m_ids[x] = o.kind == Object::Kind::String ? ++m_counter : -(++m_counter);
            begin(x);
            return;
        }
        // The reference goes out now and the body later, when run() reaches the object in the
        // queue. A reader therefore meets ids that are not defined yet and has to resolve them at
        // the end.
        m_ids[x] = ++m_counter;
        m_queue.push_back(x);
        record(RecordType::MemberReference);
        m_out.i32(m_ids[x]);
    }

    // The record head of an object whose id is assigned; opens a frame for its slots.
    void begin(ObjectIndex x) {
        const Object& o = m_graph.objects[x];
        switch (o.kind) {
            case Object::Kind::String:
                record(RecordType::BinaryObjectString);
                m_out.i32(m_ids[x]);
                m_out.lengthPrefixed(m_graph.text(x));
                return;
            case Object::Kind::Class:
                classHead(x, o);
                break;
            case Object::Kind::Array:
                if (arrayHead(x, o)) return;
                break;
        }
        // An object without slots is complete after its head, so it gets no frame.
        if (o.count != 0) m_stack.push_back({x, 0});
    }

    // Writes a library at its first use; later calls do nothing. A negative index means the
    // runtime's own library, which has no record. It must run before the code of the record that
    // needs it, since a library record cannot sit inside another.
    void library(std::int32_t index) {
        if (index < 0 || m_libraryIds[static_cast<std::size_t>(index)] != 0) return;
        const std::int32_t id = ++m_counter;
        m_libraryIds[static_cast<std::size_t>(index)] = id;
        record(RecordType::BinaryLibrary);
        m_out.i32(id);
        m_out.lengthPrefixed(m_graph.libraries[static_cast<std::size_t>(index)]);
    }

    void classHead(ObjectIndex x, const Object& o) {
        const ClassLayout& layout = m_graph.layouts[o.type];
        std::int32_t& metadata = m_layoutIds[o.type];
        // The layout was written before, so this instance only names the object that carried it:
        // the record is nine bytes plus the member values.
        if (metadata != 0) {
            record(RecordType::ClassWithId);
            m_out.i32(m_ids[x]);
            m_out.i32(metadata);
            return;
        }
        // Later instances refer to the layout by the id of this first object, which is negative
        // for a value type; the test above is therefore for nonzero, not for positive.
        metadata = m_ids[x];
        library(layout.library);
        // Member types can come from other libraries than the class does, and typeDetail() below
        // writes their ids.
        for (const TypeInfo& t : layout.memberTypes) {
            if (t.binary == BinaryType::Class) library(t.library);
        }
        const bool system = layout.library < 0;
        record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        m_out.i32(m_ids[x]);
        m_out.lengthPrefixed(layout.name);
        m_out.i32(static_cast<std::int32_t>(layout.memberNames.size()));
        for (const std::string& name : layout.memberNames) m_out.lengthPrefixed(name);
        // All type codes come first and all details after them, not in pairs;
        // Parser::memberTypes() reads them in the same two passes.
        for (const TypeInfo& t : layout.memberTypes) m_out.u8(static_cast<std::uint8_t>(t.binary));
        for (const TypeInfo& t : layout.memberTypes) typeDetail(t);
        if (!system) m_out.i32(m_libraryIds[static_cast<std::size_t>(layout.library)]);
    }

    // The information that follows a type code; codes in the default branch have none. For a Class
    // type, library() must have run already, or the id written here would still be 0.
    void typeDetail(const TypeInfo& t) {
        switch (t.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                m_out.u8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                m_out.lengthPrefixed(t.className);
                break;
            case BinaryType::Class:
                m_out.lengthPrefixed(t.className);
                m_out.i32(m_libraryIds[static_cast<std::size_t>(t.library)]);
                break;
            default:
                break;
        }
    }

    // Returns true when the array is complete (primitive elements are written with the head).
    bool arrayHead(ObjectIndex x, const Object& o) {
        const TypeInfo& element = m_graph.elementTypes[o.type];
        const auto length = static_cast<std::int32_t>(o.count);
        switch (element.binary) {
            case BinaryType::Primitive: {
                record(RecordType::ArraySinglePrimitive);
                m_out.i32(m_ids[x]);
                m_out.i32(length);
                m_out.u8(static_cast<std::uint8_t>(element.primitive));
                for (std::uint32_t i = 0; i < o.count; ++i)
                    primitive(element.primitive, m_graph.values[o.first + i]);
                return true;
            }
            // String and object arrays have short records that imply the element type, so neither
            // a shape nor a type code is written.
            case BinaryType::String:
            case BinaryType::Object:
                record(element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                            : RecordType::ArraySingleObject);
                m_out.i32(m_ids[x]);
                m_out.i32(length);
                return false;
            default:
                break;
        }
        if (element.binary == BinaryType::Class) library(element.library);
        // An array is jagged when its elements are arrays themselves. Arrays of classes show this
        // just by their name, such as "Foo[]".
        const bool jagged = element.binary == BinaryType::ObjectArray ||
                            element.binary == BinaryType::StringArray ||
                            element.binary == BinaryType::PrimitiveArray || element.className.ends_with("[]");
        record(RecordType::BinaryArray);
        m_out.i32(m_ids[x]);
        m_out.u8(static_cast<std::uint8_t>(jagged ? BinaryArrayType::Jagged : BinaryArrayType::Single));
        // The rank is 1, so one length follows. Neither of the two shapes used here carries a
        // lower bound.
        m_out.i32(1);
        m_out.i32(length);
        m_out.u8(static_cast<std::uint8_t>(element.binary));
        typeDetail(element);
        return false;
    }

    // A primitive's bytes; a slot that holds no value of that type is written as zero.
    void primitive(PrimitiveType type, const Value& v) {
        const std::uint64_t bits = v.isPrimitive() && v.type() == type ? v.bits() : 0;
        if (const std::size_t size = detail::primitiveSize(type); size != 0) {
            m_out.bits(bits, size);
        } else if (type == PrimitiveType::Char) {
            m_out.utf8Char(static_cast<std::uint16_t>(bits));
        } else if (type == PrimitiveType::Decimal) {
            // The type is tested again because bits is 0 on a mismatch, and 0 is also a valid
            // index: without the test, a value of another type would print the first decimal of
            // the graph.
            const bool known = v.isPrimitive() && v.type() == type && bits < m_graph.decimals.size();
            m_out.lengthPrefixed(known ? std::string_view(m_graph.decimals[bits]) : std::string_view("0"));
        }
    }

    const Graph& m_graph;
    detail::ByteSink m_out;
    // The last id given out. Counting starts at 1, which leaves 0 to mean "no id yet" in the three
    // tables below.
    std::int32_t m_counter = 0;
    std::vector<std::int32_t> m_ids;
    std::vector<std::int32_t> m_libraryIds;
    // For each layout, the id of the object that was written with the full description.
    std::vector<std::int32_t> m_layoutIds;
    // Entries stay after they are written; run() only moves its index forward.
    std::vector<ObjectIndex> m_queue;
    std::vector<Frame> m_stack;
};

}  // namespace

std::vector<std::uint8_t> serialize(const Graph& graph) {
    return Emitter(graph).run();
}

}  // namespace engine::nrbf
