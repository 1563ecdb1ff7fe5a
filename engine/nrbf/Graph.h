#pragma once
// The generic in-memory form of an MS-NRBF stream: libraries, class layouts, objects and
// values, as the reader found them or as the writer will emit them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

/// Primitive type codes of the format.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// Member type kinds of a class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// "Int32", "Boolean", ...; "?" for a code outside the format.
std::string_view primitiveName(PrimitiveType type);
/// "Primitive", "SystemClass", ...
std::string_view binaryTypeName(BinaryType type);

using ObjectIndex = std::uint32_t;
inline constexpr ObjectIndex kNoObject = UINT32_MAX;
/// Library index of classes that live in the runtime's own library ("mscorlib").
inline constexpr std::int32_t kSystemLibrary = -1;

/// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  ///< for Primitive and PrimitiveArray
    std::string className;                          ///< for SystemClass and Class
    std::int32_t library = kSystemLibrary;          ///< for Class: index into Graph::libraries

    bool operator==(const TypeInfo&) const = default;
};

/// A class record's metadata: full class name, library, members in stream order.
struct ClassLayout {
    std::string name;
    std::int32_t library = kSystemLibrary;  ///< index into Graph::libraries, or kSystemLibrary
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;  ///< same length as memberNames

    /// Index of the member with that name, or -1.
    int findMember(std::string_view memberName) const;
};

/// One member value or array element: null, a primitive, or a reference to an object
/// (strings are objects too, so they keep their identity).
class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Value() = default;
    static Value reference(ObjectIndex object) { return Value(Kind::Reference, PrimitiveType::Null, object); }
    /// `bits` holds the value's little-endian bytes zero-extended (IEEE bits for floats, the
    /// UTF-16 code unit for Char, the raw 64-bit field for DateTime and TimeSpan, an index into
    /// Graph::decimals for Decimal).
    static Value primitive(PrimitiveType type, std::uint64_t bits) {
        return Value(Kind::Primitive, type, bits);
    }
    static Value boolean(bool v) { return primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value int32(std::int32_t v) {
        return primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
    }
    static Value int64(std::int64_t v) {
        return primitive(PrimitiveType::Int64, static_cast<std::uint64_t>(v));
    }
    static Value single(float v);
    static Value real(double v);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isPrimitive() const { return m_kind == Kind::Primitive; }
    bool isReference() const { return m_kind == Kind::Reference; }
    PrimitiveType type() const { return m_type; }
    ObjectIndex object() const { return static_cast<ObjectIndex>(m_bits); }
    std::uint64_t bits() const { return m_bits; }

    /// True for the eight integer types.
    bool isInteger() const;
    /// Integer types, sign-extended where signed. Only meaningful when isInteger().
    std::int64_t asInt() const;
    bool asBool() const { return m_bits != 0; }
    float asSingle() const;
    double asDouble() const;  ///< Single or Double

    bool operator==(const Value&) const = default;

private:
    Value(Kind kind, PrimitiveType type, std::uint64_t bits) : m_bits(bits), m_kind(kind), m_type(type) {}

    std::uint64_t m_bits = 0;
    Kind m_kind = Kind::Null;
    PrimitiveType m_type = PrimitiveType::Null;
};

/// A class instance, a string or a single-dimension array.
struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    /// Written inline where it is referenced, with a negative id, the way the runtime writes
    /// value types (boxed enumerations in typed members, key-value pairs).
    bool valueType = false;
    std::int32_t id = 0;           ///< id in the stream it was read from; 0 when built in memory
    std::size_t offset = 0;        ///< byte offset of its record in the stream it was read from
    std::uint32_t type = 0;        ///< Class: index into Graph::layouts; Array: into Graph::elementTypes
    std::uint32_t first = 0;       ///< first member or element in Graph::values
    std::uint32_t count = 0;       ///< number of members or elements
    std::uint32_t textOffset = 0;  ///< String: its UTF-8 text in Graph::texts
    std::uint32_t textSize = 0;
};

/// A whole stream. Indices, never pointers, tie the parts together, so the vectors may grow.
class Graph {
public:
    std::vector<std::string> libraries;
    std::vector<ClassLayout> layouts;
    std::vector<TypeInfo> elementTypes;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::string> decimals;
    std::string texts;  ///< the text of every string object, end to end
    ObjectIndex root = kNoObject;
    std::size_t streamSize = 0;  ///< size of the stream it was read from; 0 when built in memory

    /// Empties the graph but keeps its memory, for reuse.
    void clear();
    /// Index of the library with that name, added when new.
    std::int32_t addLibrary(std::string_view name);
    std::uint32_t addLayout(ClassLayout layout);
    /// Index of an equal element type, added when new.
    std::uint32_t addElementType(const TypeInfo& type);
    /// A class instance whose members all start null.
    ObjectIndex addClass(std::uint32_t layout, bool valueType = false);
    ObjectIndex addString(std::string_view text);
    /// An array whose elements all start null.
    ObjectIndex addArray(std::uint32_t elementType, std::uint32_t length);

    std::span<Value> slots(ObjectIndex object) {
        const Object& o = objects[object];
        return {values.data() + o.first, o.count};
    }
    std::span<const Value> slots(ObjectIndex object) const {
        const Object& o = objects[object];
        return {values.data() + o.first, o.count};
    }
    /// A string object's text; valid until the next addString.
    std::string_view text(ObjectIndex object) const {
        const Object& o = objects[object];
        return {texts.data() + o.textOffset, o.textSize};
    }
    const ClassLayout& layoutOf(ObjectIndex object) const { return layouts[objects[object].type]; }
    const TypeInfo& elementTypeOf(ObjectIndex object) const { return elementTypes[objects[object].type]; }
    /// The named member of a class instance, or nullptr when the class has no such member.
    const Value* member(ObjectIndex object, std::string_view name) const;
    /// The library's name, or "mscorlib" for kSystemLibrary.
    std::string_view libraryName(std::int32_t library) const;
};

}  // namespace engine::nrbf
