/*
 * Maps each supported C++ member type to stream values and back through a Codec specialization
 * chosen at compile time, with container codecs built on those of their elements. The require step
 * has to run first, since later steps look up the descriptions it registers. Writing adds objects
 * to the context's graph and returns a Value that holds or refers to the result; reading goes the
 * other way and leaves its error in the context. Records held by value may be filled after read
 * returns, so containers must not move their elements once reading has begun.
 */
#pragma once
// Included by Formatter.h after the Formatter class, which the codecs use.
// Codec<M>: how each C++ member type maps to stream values. Every codec gives
//   require(Formatter&)          describes the records and enumerations M uses
//   name(const Formatter&)       the .NET type name (for generic arguments and array names)
//   typeInfo(WriteContext&)      the member type info a class record declares
//   write(const M&, WriteContext&) -> Value
//   read(M&, const Value&, ReadContext&) -> bool (false: error in the context)

#include <bit>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/nrbf/Containers.h"
#include "engine/nrbf/detail/DotNetNames.h"
#include "engine/nrbf/detail/ReadContext.h"
#include "engine/nrbf/detail/WriteContext.h"

namespace engine::nrbf::detail {

/// A member type without a codec fails to compile here: see Formatter.h for the types.
template <class M>
struct Codec;

// Leaves out the arithmetic types that primitiveOf would otherwise sort by size alone, such as
// char, which would pass as a number. Signed and unsigned char stay in as SByte and Byte, and
// char16_t as Char.
template <class M>
concept PrimitiveMember =
    std::is_arithmetic_v<M> && !std::is_same_v<M, char> && !std::is_same_v<M, wchar_t> &&
    !std::is_same_v<M, char8_t> && !std::is_same_v<M, char32_t> && !std::is_same_v<M, long double>;

// The types named first must be tested before the sizes, because bool, char16_t and float are as
// wide as some integers. The rest go by width and sign, so long becomes Int32 or Int64 depending
// on the platform.
template <class M>
constexpr PrimitiveType primitiveOf() {
    if constexpr (std::is_same_v<M, bool>)
        return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<M, char16_t>)
        return PrimitiveType::Char;
    else if constexpr (std::is_same_v<M, float>)
        return PrimitiveType::Single;
    else if constexpr (std::is_same_v<M, double>)
        return PrimitiveType::Double;
    else if constexpr (sizeof(M) == 1)
        return std::is_signed_v<M> ? PrimitiveType::SByte : PrimitiveType::Byte;
    else if constexpr (sizeof(M) == 2)
        return std::is_signed_v<M> ? PrimitiveType::Int16 : PrimitiveType::UInt16;
    else if constexpr (sizeof(M) == 4)
        return std::is_signed_v<M> ? PrimitiveType::Int32 : PrimitiveType::UInt32;
    else
        return std::is_signed_v<M> ? PrimitiveType::Int64 : PrimitiveType::UInt64;
}

/// The stream type name of a type of the runtime's own library.
inline TypeName systemName(std::string_view name) {
    return {"System." + std::string(name), {}};
}

/// A per-type address, to key what a stream makes once per type.
template <class T>
const void* tagOf() {
    static const char tag = 0;
    return &tag;
}

template <PrimitiveMember M>
struct Codec<M> {
    static constexpr PrimitiveType kType = primitiveOf<M>();
    static void require(Formatter&) {}
    static TypeName name(const Formatter&) { return systemName(primitiveName(kType)); }
    static TypeInfo typeInfo(WriteContext&) { return {BinaryType::Primitive, kType, {}, kSystemLibrary}; }
    // Integers pass through their own unsigned type before widening, so the upper bits stay zero:
    // an int8_t of -1 is stored as 0xFF and not as 64 one bits. The cast in read turns 0xFF back
    // into -1.
    static Value write(const M& v, WriteContext&) {
        if constexpr (std::is_same_v<M, float>)
            return Value::single(v);
        else if constexpr (std::is_same_v<M, double>)
            return Value::real(v);
        else if constexpr (std::is_same_v<M, bool>)
            return Value::boolean(v);
        else
            return Value::primitive(kType,
                                    static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<M>>(v)));
    }
    static bool read(M& out, const Value& v, ReadContext& ctx) {
        // The stream type must match exactly; nothing is widened or narrowed, so an Int16 value
        // does not read into an int32_t member.
        if (!v.isPrimitive() || v.type() != kType) return ctx.mismatch(primitiveName(kType), v);
        if constexpr (std::is_same_v<M, float>)
            out = v.asSingle();
        else if constexpr (std::is_same_v<M, double>)
            out = v.asDouble();
        else if constexpr (std::is_same_v<M, bool>)
            out = v.asBool();
        else
            out = static_cast<M>(v.bits());
        return true;
    }
};

template <>
struct Codec<std::string> {
    static void require(Formatter&) {}
    static TypeName name(const Formatter&) { return systemName("String"); }
    static TypeInfo typeInfo(WriteContext&) {
        return {BinaryType::String, PrimitiveType::Null, {}, kSystemLibrary};
    }
    static Value write(const std::string& v, WriteContext& ctx) {
        return Value::reference(ctx.graph.addString(v));
    }
    /// Null reads as "".
    static bool read(std::string& out, const Value& v, ReadContext& ctx) {
        ObjectIndex o = kNoObject;
        if (!ctx.refers(v, Object::Kind::String, "String", o)) return false;
        if (o == kNoObject) {
            out.clear();
            return true;
        }
        const std::string_view text = ctx.graph.text(o);
        // Charged before the copy, because several values may refer to one string object and each
        // of them gets a copy of its own.
        if (!ctx.charge(text.size())) return false;
        out = text;
        return true;
    }
};

// Keeps null apart from the empty string, which Codec<std::string> cannot do on reading: no value
// is written as null, and "" as a string object.
template <>
struct Codec<std::optional<std::string>> {
    static void require(Formatter&) {}
    static TypeName name(const Formatter& f) { return Codec<std::string>::name(f); }
    static TypeInfo typeInfo(WriteContext& ctx) { return Codec<std::string>::typeInfo(ctx); }
    static Value write(const std::optional<std::string>& v, WriteContext& ctx) {
        return v ? Codec<std::string>::write(*v, ctx) : Value{};
    }
    static bool read(std::optional<std::string>& out, const Value& v, ReadContext& ctx) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        std::string s;
        if (!Codec<std::string>::read(s, v, ctx)) return false;
        out = std::move(s);
        return true;
    }
};

template <DescribedEnum E>
struct Codec<E> {
    static void require(Formatter& f) { f.add<E>(); }
    // Dereferenced without a check, so require must have added E to this Formatter before a name,
    // a write or a read needs it.
    static const EnumDesc& desc(const Formatter& f) { return *f.enumFor<E>(); }
    static TypeName name(const Formatter& f) {
        const EnumDesc& d = desc(f);
        // An enumeration described without a library belongs to the Formatter's own.
        return {d.name, d.library.empty() ? f.library() : d.library};
    }
    static TypeInfo typeInfo(WriteContext& ctx) { return ctx.classType(name(ctx.formatter)); }
    static Value write(const E& v, WriteContext& ctx) {
        return ctx.enumBox(desc(ctx.formatter), static_cast<std::int64_t>(v), true);
    }
    static bool read(E& out, const Value& v, ReadContext& ctx) {
        std::int64_t value = 0;
        if (!ctx.enumValue(v, desc(ctx.formatter), value)) return false;
        out = static_cast<E>(value);
        return true;
    }
};

template <DescribedRecord T>
struct Codec<T> {
    static void require(Formatter& f) { f.add<T>(); }
    static TypeName name(const Formatter& f) {
        const ClassDesc* d = f.classFor<T>();
        // A class that is not described yields an empty name here, as there is no context to hold
        // an error; write and read do report it.
        if (!d) return {};
        return {d->name, d->library.empty() ? f.library() : d->library};
    }
    static TypeInfo typeInfo(WriteContext& ctx) { return ctx.classType(name(ctx.formatter)); }
    static Value write(const T& v, WriteContext& ctx) {
        const ClassDesc* d = ctx.formatter.classFor<T>();
        // The comma expression records the error and then returns a null value, so the caller gets
        // a usable Value and must look in the context for the failure.
        return d ? ctx.record(&v, *d, false) : (ctx.fail("record class is not described"), Value{});
    }
    /// Null reads as a default T.
    static bool read(T& out, const Value& v, ReadContext& ctx) {
        const ClassDesc* d = ctx.formatter.classFor<T>();
        if (!d) return ctx.fail("record class is not described");
        if (v.isNull()) {
            out = T{};
            return true;
        }
        // Passes on the address of out, which may be filled only after this call returns. The
        // caller has to keep the object in place until the whole read is done.
        return ctx.readValue(v, *d, &out);
    }
};

template <DescribedRecord T>
struct Codec<std::shared_ptr<T>> {
    static void require(Formatter& f) { Codec<T>::require(f); }
    static TypeName name(const Formatter& f) { return Codec<T>::name(f); }
    static TypeInfo typeInfo(WriteContext& ctx) { return Codec<T>::typeInfo(ctx); }
    static Value write(const std::shared_ptr<T>& p, WriteContext& ctx) {
        if (!p) return Value{};
        if constexpr (std::is_polymorphic_v<T>) {
            // The cast to const void* gives the start of the complete object, and typeid its
            // dynamic type. A derived object is thus written by its own class, and one object
            // reached through pointers to different bases still has one address.
            return ctx.polymorphic(dynamic_cast<const void*>(p.get()), typeid(*p), true);
        } else {
            return ctx.record(p.get(), *ctx.formatter.classFor<T>(), true);
        }
    }
    static bool read(std::shared_ptr<T>& out, const Value& v, ReadContext& ctx) {
        const ClassDesc* d = ctx.formatter.classFor<T>();
        if (!d) return ctx.fail("record class is not described");
        std::shared_ptr<void> p;
        if (!ctx.readShared(v, *d, p)) return false;
        // A cast from void does not adjust the address, so p must already point to the T part of
        // the object, even when the object is of a derived class. A null p gives a null out.
        out = std::static_pointer_cast<T>(p);
        return true;
    }
};

template <>
struct Codec<Any> {
    static void require(Formatter&) {}
    static TypeName name(const Formatter&) { return systemName("Object"); }
    static TypeInfo typeInfo(WriteContext&) {
        return {BinaryType::Object, PrimitiveType::Null, {}, kSystemLibrary};
    }
    static Value write(const Any& v, WriteContext& ctx) { return ctx.any(v); }
    static bool read(Any& out, const Value& v, ReadContext& ctx) { return ctx.any(v, out); }
};

template <class E>
struct Codec<std::vector<E>> {
    static void require(Formatter& f) { Codec<E>::require(f); }
    static TypeName name(const Formatter& f) {
        TypeName n = Codec<E>::name(f);
        n.full += "[]";
        return n;
    }
    static TypeInfo typeInfo(WriteContext& ctx) {
        const TypeInfo element = Codec<E>::typeInfo(ctx);
        // Only arrays of primitives, strings and plain objects have a binary type of their own;
        // other arrays are declared by name. A vector of int32_t becomes PrimitiveArray with
        // Int32, while a vector of those vectors has PrimitiveArray elements, reaches the default
        // case and gets a name ending in "[][]".
        switch (element.binary) {
            case BinaryType::Primitive:
                return {BinaryType::PrimitiveArray, element.primitive, {}, kSystemLibrary};
            case BinaryType::String:
                return {BinaryType::StringArray, PrimitiveType::Null, {}, kSystemLibrary};
            case BinaryType::Object:
                return {BinaryType::ObjectArray, PrimitiveType::Null, {}, kSystemLibrary};
            default:
                return ctx.classType(name(ctx.formatter));
        }
    }
    static Value write(const std::vector<E>& v, WriteContext& ctx) {
        // The element type is worked out once per stream for each vector type and then found again
        // by its tag.
        const std::uint32_t type =
            ctx.elementType(tagOf<std::vector<E>>(), [&] { return Codec<E>::typeInfo(ctx); });
        const ObjectIndex array = ctx.graph.addArray(type, static_cast<std::uint32_t>(v.size()));
        // Kept as an index because writing elements can add more values to the graph; a pointer or
        // reference to the slot could dangle by the time the element is stored.
        const std::uint32_t first = ctx.graph.objects[array].first;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Value element = Codec<E>::write(v[i], ctx);  // may grow the graph: assign after
            ctx.graph.values[first + i] = element;
        }
        return Value::reference(array);
    }
    /// Null reads as empty.
    static bool read(std::vector<E>& out, const Value& v, ReadContext& ctx) {
        ObjectIndex array = kNoObject;
        if (!ctx.refers(v, Object::Kind::Array, "an array", array)) return false;
        out.clear();
        if (array == kNoObject) return true;
        return readElements(out, array, ctx.graph.objects[array].count, ctx);
    }
    /// The first `count` elements of an array. Elements are filled in place (records by value
    /// are filled later through their address), so `out` must not grow afterwards.
    static bool readElements(std::vector<E>& out, ObjectIndex array, std::uint32_t count, ReadContext& ctx) {
        // Charged before the resize, so that a refused count allocates nothing.
        if (!ctx.charge(count)) return false;
        out.resize(count);
        const std::uint32_t first = ctx.graph.objects[array].first;
        for (std::uint32_t i = 0; i < count; ++i) {
            // std::vector<bool> packs its elements into bits and has no bool& to give out, so each
            // one is read into a local first.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                if (!Codec<bool>::read(b, ctx.graph.values[first + i], ctx)) return false;
                out[i] = b;
            } else {
                if (!Codec<E>::read(out[i], ctx.graph.values[first + i], ctx)) return false;
            }
        }
        return true;
    }
};

template <class E>
struct Codec<List<E>> {
    using Items = std::vector<E>;
    static void require(Formatter& f) { Codec<E>::require(f); }
    static TypeName name(const Formatter& f) {
        return {generic("System.Collections.Generic.List`1", Codec<E>::name(f)), {}};
    }
    static TypeInfo typeInfo(WriteContext& ctx) { return ctx.classType(name(ctx.formatter)); }
    static Value write(const List<E>& v, WriteContext& ctx) {
        // Built once per stream; the member order here fixes which slot is which below, with
        // _items at first, _size at first + 1 and _version at first + 2.
        const std::uint32_t layout = ctx.layout(tagOf<List<E>>(), [&] {
            return ClassLayout{name(ctx.formatter).full,
                               kSystemLibrary,
                               {"_items", "_size", "_version"},
                               {Codec<Items>::typeInfo(ctx), Codec<std::int32_t>::typeInfo(ctx),
                                Codec<std::int32_t>::typeInfo(ctx)}};
        });
        const ObjectIndex list = ctx.graph.addClass(layout);
        const Value items = Codec<Items>::write(v, ctx);
        const std::uint32_t first = ctx.graph.objects[list].first;
        ctx.graph.values[first] = items;
        // The array is written with exactly v.size() slots, so _size equals its length. The
        // version takes the same number: a list of three items gets 3 and 3.
        ctx.graph.values[first + 1] = Value::int32(static_cast<std::int32_t>(v.size()));
        ctx.graph.values[first + 2] = Value::int32(static_cast<std::int32_t>(v.size()));
        return Value::reference(list);
    }
    /// Null reads as empty.
    static bool read(List<E>& out, const Value& v, ReadContext& ctx) {
        out.clear();
        ObjectIndex array = kNoObject;
        std::uint32_t size = 0;
        if (!ctx.listItems(v, array, size)) return false;
        if (array == kNoObject) return true;
        // Goes by the list's own size and not the array's length, because a .NET list usually
        // keeps spare slots at the end of its array. With eight slots and a size of 5, only the
        // first five are read.
        return Codec<Items>::readElements(out, array, size, ctx);
    }
};

template <class K, class V>
struct Codec<Dictionary<K, V>> {
    // A key is read into a local and then moved into the container. That works for these types
    // because they are complete when their read returns, whereas a record might still be waiting
    // to be filled at its old address.
    static_assert(std::is_integral_v<K> || std::is_enum_v<K> || std::is_same_v<K, std::string>,
                  "dictionary keys are integers, enumerations or std::string");
    // These two are never defined and serve only as arguments to tagOf, giving the empty layout
    // and the pair type keys apart from the dictionary's own.
    struct EmptyTag;
    struct PairTag;

    static void require(Formatter& f) {
        Codec<K>::require(f);
        Codec<V>::require(f);
    }
    static TypeName name(const Formatter& f) {
        return {generic("System.Collections.Generic.Dictionary`2", Codec<K>::name(f), Codec<V>::name(f)), {}};
    }
    static TypeInfo typeInfo(WriteContext& ctx) { return ctx.classType(name(ctx.formatter)); }

    static Value write(const Dictionary<K, V>& v, WriteContext& ctx) {
        const Formatter& f = ctx.formatter;
        const std::string pairName =
            generic("System.Collections.Generic.KeyValuePair`2", Codec<K>::name(f), Codec<V>::name(f));
        // Enumeration keys name a different comparer class from integer and string keys, and the
        // key type is its generic argument.
        const std::string comparerName =
            generic(std::is_enum_v<K> ? "System.Collections.Generic.EnumEqualityComparer`1"
                                      : "System.Collections.Generic.GenericEqualityComparer`1",
                    Codec<K>::name(f));
        // The two cases need separate tags because a layout is made once per tag: with a shared
        // one, whichever dictionary came first would fix the member count for the other.
        const bool empty = v.empty();
        // The runtime leaves KeyValuePairs out of a dictionary that never had an entry.
        const std::uint32_t layout = ctx.layout(empty ? tagOf<EmptyTag>() : tagOf<Dictionary<K, V>>(), [&] {
            ClassLayout l{name(f).full,
                          kSystemLibrary,
                          {"Version", "Comparer", "HashSize"},
                          {Codec<std::int32_t>::typeInfo(ctx), ctx.classType({comparerName, {}}),
                           Codec<std::int32_t>::typeInfo(ctx)}};
            if (!empty) {
                l.memberNames.emplace_back("KeyValuePairs");
                l.memberTypes.push_back(ctx.classType({pairName + "[]", {}}));
            }
            return l;
        });
        const ObjectIndex dict = ctx.graph.addClass(layout);
        // The comparer is added before the pairs, and the dictionary's own slots are filled only
        // at the end, once nothing more will be added to the graph for it.
        const Value comparer = Value::reference(ctx.comparer(comparerName));
        const auto count = static_cast<std::uint32_t>(v.size());
        Value pairs;
        if (!empty) {
            const std::uint32_t pairLayout = ctx.layout(tagOf<PairTag>(), [&] {
                return ClassLayout{pairName,
                                   kSystemLibrary,
                                   {"key", "value"},
                                   {Codec<K>::typeInfo(ctx), Codec<V>::typeInfo(ctx)}};
            });
            const std::uint32_t element = ctx.elementType(tagOf<PairTag>(), [&] {
                return ctx.classType({pairName, {}});
            });
            const ObjectIndex array = ctx.graph.addArray(element, count);
            std::uint32_t i = 0;
            for (const auto& [key, value] : v) {
                const ObjectIndex pair = ctx.graph.addClass(pairLayout, true);
                const Value k = Codec<K>::write(key, ctx);
                const Value val = Codec<V>::write(value, ctx);
                // Looked up after key and value are written, since either may have added objects
                // of its own. Their Values are held in locals until then.
                const std::uint32_t first = ctx.graph.objects[pair].first;
                ctx.graph.values[first] = k;
                ctx.graph.values[first + 1] = val;
                // Entries keep the dictionary's iteration order: the pair for entry i lands in
                // slot i of the array.
                ctx.graph.values[ctx.graph.objects[array].first + i++] = Value::reference(pair);
            }
            pairs = Value::reference(array);
        }
        const std::uint32_t first = ctx.graph.objects[dict].first;
        // Version is set to the entry count, so a dictionary of three entries gets 3, and an empty
        // one 0.
        ctx.graph.values[first] = Value::int32(static_cast<std::int32_t>(count));
        ctx.graph.values[first + 1] = comparer;
        ctx.graph.values[first + 2] = Value::int32(dictionaryHashSize(count));
        // The fourth slot exists only in the layout of a non-empty dictionary; writing it for an
        // empty one would run into another object's values.
        if (!empty) ctx.graph.values[first + 3] = pairs;
        return Value::reference(dict);
    }

    /// Null reads as empty. A missing or null key, or a key given twice, is an error.
    static bool read(Dictionary<K, V>& out, const Value& v, ReadContext& ctx) {
        out.clear();
        ObjectIndex array = kNoObject;
        if (!ctx.dictionaryPairs(v, array)) return false;
        if (array == kNoObject) return true;
        const std::uint32_t count = ctx.graph.objects[array].count;
        if (!ctx.charge(count)) return false;
        out.reserve(count);  // values are filled in place: no reallocation after this
        for (std::uint32_t i = 0; i < count; ++i) {
            const Value* key = nullptr;
            const Value* value = nullptr;
            if (!ctx.pair(array, i, key, value)) return false;
            K k{};
            if (!Codec<K>::read(k, *key, ctx)) return false;
            // The key goes in with a default value first, so a duplicate is caught before its
            // value is read.
            if (!out.insert(std::move(k), V{})) return ctx.fail("dictionary holds a key twice");
            // Relies on insert placing a new entry last. The value is read straight into the
            // stored entry because a record may be filled later through that address; a temporary
            // would be gone by then.
            if (!Codec<V>::read((out.end() - 1)->second, *value, ctx)) return false;
        }
        return true;
    }
};

}  // namespace engine::nrbf::detail
