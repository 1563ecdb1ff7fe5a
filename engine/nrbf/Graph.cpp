/*
 * Builds and queries the flat object graph. Members and elements of all objects sit in one values
 * vector, string text in one buffer, and each object records where its own run starts and how long
 * it is. The add functions append and return an index, so a layout has to exist before addClass
 * uses it. Primitives are kept as 64 raw bits plus a type, and the as... functions turn the bits
 * back into numbers.
 */
#include "engine/nrbf/Graph.h"

#include <bit>
#include <cstring>
#include <limits>

namespace engine::nrbf {

// The switch has no default, so a value outside the enumeration, such as 4, falls through to "?".
std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "?";
}

std::string_view binaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "?";
}

// The index serves memberNames, memberTypes and the instance's slots alike. With duplicate names
// the first wins.
int ClassLayout::findMember(std::string_view memberName) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
}

Value Value::single(float v) {
    // Keeps the bit pattern, not the number: 1.0f is stored as 0x3F800000 with the upper 32 bits
    // zero.
    return primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}
Value Value::real(double v) {
    return primitive(PrimitiveType::Double, std::bit_cast<std::uint64_t>(v));
}

// Boolean, Char, DateTime and TimeSpan are not integers here, although their bits are whole
// numbers.
bool Value::isInteger() const {
    if (m_kind != Kind::Primitive) return false;
    switch (m_type) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

// The stored bits are zero-extended, so the narrower signed types are cut to their width first to
// recover the sign: SByte -1 is held as 0xFF and comes back as -1, while Byte 0xFF stays 255. A
// UInt64 above the Int64 maximum comes out negative.
std::int64_t Value::asInt() const {
    switch (m_type) {
        case PrimitiveType::SByte:
            return static_cast<std::int8_t>(m_bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(m_bits);
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(m_bits);
        default:
            return static_cast<std::int64_t>(m_bits);
    }
}

float Value::asSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(m_bits));
}

double Value::asDouble() const {
    // A Single holds a 32-bit pattern, which read directly as a double would give an unrelated
    // number, so it is widened through float.
    if (m_type == PrimitiveType::Single) return asSingle();
    return std::bit_cast<double>(m_bits);
}

// The lists refer to each other by index, so they are emptied together; indices handed out earlier
// mean nothing afterwards.
void Graph::clear() {
    libraries.clear();
    layouts.clear();
    elementTypes.clear();
    objects.clear();
    values.clear();
    decimals.clear();
    texts.clear();
    root = kNoObject;
    streamSize = 0;
}

std::int32_t Graph::addLibrary(std::string_view name) {
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        if (libraries[i] == name) return static_cast<std::int32_t>(i);
    }
    libraries.emplace_back(name);
    return static_cast<std::int32_t>(libraries.size() - 1);
}

// Unlike libraries and element types, layouts are not compared: adding an equal one twice gives
// two indices.
std::uint32_t Graph::addLayout(ClassLayout layout) {
    layouts.push_back(std::move(layout));
    return static_cast<std::uint32_t>(layouts.size() - 1);
}

std::uint32_t Graph::addElementType(const TypeInfo& type) {
    // Equality covers all four fields, so the same class name in two libraries makes two entries.
    for (std::size_t i = 0; i < elementTypes.size(); ++i) {
        if (elementTypes[i] == type) return static_cast<std::uint32_t>(i);
    }
    elementTypes.push_back(type);
    return static_cast<std::uint32_t>(elementTypes.size() - 1);
}

ObjectIndex Graph::addClass(std::uint32_t layout, bool valueType) {
    Object o;
    o.kind = Object::Kind::Class;
    o.valueType = valueType;
    o.type = layout;
    // The start is taken before the resize. With 3 values present and a layout of 2 members, first
    // is 3, count is 2 and values grows to 5. Growth may move the storage, so spans from slots()
    // have to be fetched again.
    o.first = static_cast<std::uint32_t>(values.size());
    o.count = static_cast<std::uint32_t>(layouts[layout].memberNames.size());
    values.resize(values.size() + o.count);
    objects.push_back(std::move(o));
    return static_cast<ObjectIndex>(objects.size() - 1);
}

// Equal texts are not merged, because each string object has its own identity. Sizes are in bytes
// and there is no terminator: after "ab", adding "cde" gives offset 2 and size 3.
ObjectIndex Graph::addString(std::string_view text) {
    Object o;
    o.kind = Object::Kind::String;
    o.textOffset = static_cast<std::uint32_t>(texts.size());
    o.textSize = static_cast<std::uint32_t>(text.size());
    texts.append(text);
    objects.push_back(o);
    return static_cast<ObjectIndex>(objects.size() - 1);
}

ObjectIndex Graph::addArray(std::uint32_t elementType, std::uint32_t length) {
    Object o;
    o.kind = Object::Kind::Array;
    o.type = elementType;
    // A zero-length array still gets a start, and its slots() span is empty.
    o.first = static_cast<std::uint32_t>(values.size());
    o.count = length;
    values.resize(values.size() + length);
    objects.push_back(std::move(o));
    return static_cast<ObjectIndex>(objects.size() - 1);
}

const Value* Graph::member(ObjectIndex object, std::string_view name) const {
    const Object& o = objects[object];
    // The type field indexes layouts only for class objects, so strings and arrays have to leave
    // here. A member that exists but is null still yields a pointer, to a null Value.
    if (o.kind != Object::Kind::Class) return nullptr;
    int i = layouts[o.type].findMember(name);
    return i < 0 ? nullptr : &values[o.first + static_cast<std::uint32_t>(i)];
}

std::string_view Graph::libraryName(std::int32_t library) const {
    // Any index outside the list is answered like kSystemLibrary.
    if (library < 0 || static_cast<std::size_t>(library) >= libraries.size()) return "mscorlib";
    return libraries[static_cast<std::size_t>(library)];
}

}  // namespace engine::nrbf
