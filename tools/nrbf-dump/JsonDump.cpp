/*
 * Turns a parsed object graph into one JSON document with a flat list of objects. toJson walks the
 * objects by index and hands each member or element to value(), which writes primitives in place
 * and other objects as references by id. As references are not followed, cycles and shared objects
 * need no special care. The ordered JSON type keeps members in the order they are added, so that
 * order shows in the output.
 */
#include "JsonDump.h"

#include <cmath>
#include <string>

namespace nrbf_dump {

using namespace engine::nrbf;
using Json = nlohmann::ordered_json;

namespace {

// The class name and library come from the stream, while primitive names come from primitiveName.
// A primitive array, for example, is the element's name followed by "[]".
std::string typeName(const Graph& g, const TypeInfo& t) {
    switch (t.binary) {
        case BinaryType::Primitive:
            return std::string(primitiveName(t.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass " + t.className;
        case BinaryType::Class:
            return "Class " + t.className + " (" + std::string(g.libraryName(t.library)) + ")";
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(primitiveName(t.primitive)) + "[]";
    }
    // Reached only when `binary` holds none of the listed values.
    return "?";
}

// Encodes one UTF-16 unit as UTF-8. A unit never exceeds 0xFFFF, so three bytes are enough. For
// 0xE9 the middle branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string utf8(std::uint16_t unit) {
    std::string s;
    // Half of a surrogate pair has no UTF-8 form of its own, so it becomes U+FFFD, written as EF
    // BF BD.
    const std::uint32_t cp = (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// JSON has no number for NaN or the infinities, and the library would write them all as null; as
// texts they stay distinct.
Json real(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

Json primitive(const Graph& g, const Value& v) {
    switch (v.type()) {
        case PrimitiveType::Boolean:
            return v.asBool();
        case PrimitiveType::Single:
        case PrimitiveType::Double:
            return real(v.asDouble());
        case PrimitiveType::Char:
            return utf8(static_cast<std::uint16_t>(v.bits()));
        case PrimitiveType::Decimal:
            // For a Decimal the bits are an index into the graph's table of decimals, not the
            // number itself. An index outside the table gives "?".
            return Json{{"Decimal", v.bits() < g.decimals.size() ? g.decimals[v.bits()] : "?"}};
        case PrimitiveType::DateTime:
            // The raw 64 bits are shown as a signed number under the type's name, without turning
            // them into a calendar date.
            return Json{{"DateTime", static_cast<std::int64_t>(v.bits())}};
        case PrimitiveType::TimeSpan:
            return Json{{"TimeSpan", static_cast<std::int64_t>(v.bits())}};
        case PrimitiveType::UInt64:
            // Values from 2^63 up do not fit a signed 64-bit integer, so they are taken from the
            // bits instead of through asInt().
            return v.bits();
        default:
            return v.asInt();
    }
}

Json value(const Graph& g, const Value& v, BinaryType declared) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Primitive:
            // `declared` decides the form: where the slot itself is of a primitive type the bare
            // value is enough, as the type is named beside it. In any other slot the value is
            // boxed, and its own type has to be written with it.
            if (declared == BinaryType::Primitive) return primitive(g, v);
            return Json{{"type", primitiveName(v.type())}, {"value", primitive(g, v)}};
        case Value::Kind::Reference:
            break;
    }
    // Only references get this far. The slot holds an index into `objects`, while "$ref" shows the
    // object's id from the stream, which is what a reader can look up in the list.
    const Object& o = g.objects[v.object()];
    Json ref{{"$ref", o.id}};
    if (o.kind == Object::Kind::String) ref["string"] = g.text(v.object());
    return ref;
}

}  // namespace

Json toJson(const Graph& g) {
    Json out;
    // `root` is an index too; one beyond the list gives null instead of an id.
    out["root"] = g.root < g.objects.size() ? Json(g.objects[g.root].id) : Json(nullptr);
    out["libraries"] = g.libraries;
    Json objects = Json::array();
    for (std::size_t i = 0; i < g.objects.size(); ++i) {
        const Object& o = g.objects[i];
        Json j{{"id", o.id}, {"offset", o.offset}};
        const std::span<const Value> slots = g.slots(static_cast<ObjectIndex>(i));
        switch (o.kind) {
            case Object::Kind::String:
                j["string"] = g.text(static_cast<ObjectIndex>(i));
                break;
            case Object::Kind::Class: {
                // `type` is an index whose table depends on the kind: `layouts` for a class,
                // `elementTypes` for an array.
                const ClassLayout& l = g.layouts[o.type];
                j["class"] = l.name;
                j["library"] = g.libraryName(l.library);
                if (o.valueType) j["valueType"] = true;
                Json members = Json::array();
                // Names, types and slots belong together by position, so an object of a class
                // needs at least as many slots as its layout has names.
                for (std::size_t m = 0; m < l.memberNames.size(); ++m) {
                    members.push_back({{"name", l.memberNames[m]},
                                       {"type", typeName(g, l.memberTypes[m])},
                                       {"value", value(g, slots[m], l.memberTypes[m].binary)}});
                }
                j["members"] = std::move(members);
                break;
            }
            case Object::Kind::Array: {
                const TypeInfo& t = g.elementTypes[o.type];
                j["array"] = typeName(g, t);
                j["length"] = o.count;
                Json elements = Json::array();
                for (const Value& v : slots) elements.push_back(value(g, v, t.binary));
                j["elements"] = std::move(elements);
                break;
            }
        }
        objects.push_back(std::move(j));
    }
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace nrbf_dump
