/*
 * Builds a graph of class records from described C++ objects. Asking for a record adds its graph
 * object at once, returns a reference to it and queues the C++ object; finish then works through
 * the queue and fills the value slots through the member codecs, which may queue further records.
 * Queued addresses are read only in finish, so the C++ objects must stay alive and in place until
 * it returns. The first error is kept and comes out of finish.
 */
#include "engine/nrbf/detail/WriteContext.h"

#include "engine/nrbf/Formatter.h"
#include "engine/nrbf/detail/Records.h"

namespace engine::nrbf::detail {

std::int32_t WriteContext::library(const std::string& name) {
    return name.empty() ? kSystemLibrary : graph.addLibrary(name);
}

const std::string& WriteContext::libraryOf(const std::string& described) const {
    return described.empty() ? formatter.library() : described;
}

TypeInfo WriteContext::classType(const TypeName& name) {
    if (name.library.empty())
        return {BinaryType::SystemClass, PrimitiveType::Null, name.full, kSystemLibrary};
    return {BinaryType::Class, PrimitiveType::Null, name.full, library(name.library)};
}

std::uint32_t WriteContext::layoutOf(const ClassDesc& desc) {
    // Members are listed in declaration order without the unserialized ones. finish numbers its
    // slots by the same walk, so the two loops must skip the same members.
    return layout(&desc, [&] {
        ClassLayout l;
        l.name = desc.name;
        l.library = library(libraryOf(desc.library));
        for (const MemberDesc& m : desc.members) {
            if (!m.serialized) continue;
            l.memberNames.push_back(m.name);
            l.memberTypes.push_back(m.codec->typeInfo(*this));
        }
        return l;
    });
}

ObjectIndex WriteContext::comparer(const std::string& className) {
    auto it = m_comparers.find(className);
    if (it != m_comparers.end()) return it->second;
    // The comparer has no members, so it needs no task in the queue.
    const std::uint32_t l = graph.addLayout(ClassLayout{className, kSystemLibrary, {}, {}});
    const ObjectIndex o = graph.addClass(l);
    m_comparers.emplace(className, o);
    return o;
}

Value WriteContext::record(const void* object, const ClassDesc& desc, bool shared) {
    if (shared) {
        // The entry for this address and class exists before any member is written, which ends
        // cycles: if A holds B and B holds A, writing B's member finds A here and returns its
        // index without queueing A again.
        auto [it, added] = m_shared.try_emplace(SharedKey{object, &desc}, kNoObject);
        if (!added) return Value::reference(it->second);
        const ObjectIndex o = graph.addClass(layoutOf(desc));
        it->second = o;
        m_tasks.push_back({object, &desc, o});
        return Value::reference(o);
    }
    // Unshared records get a new object on each call, even for the same address.
    const ObjectIndex o = graph.addClass(layoutOf(desc));
    m_tasks.push_back({object, &desc, o});
    return Value::reference(o);
}

Value WriteContext::polymorphic(const void* mostDerived, std::type_index dynamicType, bool shared) {
    const ClassDesc* desc = formatter.classOfType(dynamicType);
    if (!desc) {
        fail(std::string("a record of C++ type ") + dynamicType.name() +
             " is not described (add it to the Formatter)");
        return {};
    }
    return record(mostDerived, *desc, shared);
}

Value WriteContext::enumBox(const EnumDesc& desc, std::int64_t value, bool valueType) {
    const std::uint32_t l = layout(&desc, [&] {
        return ClassLayout{desc.name,
                           library(libraryOf(desc.library)),
                           {"value__"},
                           {{BinaryType::Primitive, desc.underlying, {}, kSystemLibrary}}};
    });
    const ObjectIndex o = graph.addClass(l, valueType);
    const std::size_t size = primitiveSize(desc.underlying);
    // Keeps only the bits of the underlying type, so -1 in a 4-byte enumeration becomes
    // 0xFFFFFFFF. Eight bytes are handled apart because shifting a 64-bit value by 64 is
    // undefined.
    const std::uint64_t mask = size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
    graph.values[graph.objects[o].first] =
        Value::primitive(desc.underlying, static_cast<std::uint64_t>(value) & mask);
    return Value::reference(o);
}

namespace {

template <class T, class... Rest>
bool boxPrimitive(const Any& a, WriteContext& ctx, Value& out) {
    if (const T* v = a.get<T>()) {
        out = Codec<T>::write(*v, ctx);
        return true;
    }
    // Tries the next type in the list; `out` stays untouched until one matches.
    if constexpr (sizeof...(Rest) > 0) return boxPrimitive<Rest...>(a, ctx, out);
    return false;
}

}  // namespace

Value WriteContext::any(const Any& value) {
    if (value.empty()) return {};
    Value out;
    if (boxPrimitive<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                     std::uint32_t, std::int64_t, std::uint64_t, float, double, char16_t, std::string>(
            value, *this, out)) {
        return out;
    }
    if (const EnumDesc* e = formatter.enumOfType(value.type()))
        return enumBox(*e, e->unbox(value.erased().get()), false);
    if (const ClassDesc* c = formatter.classOfType(value.type()))
        return record(value.erased().get(), *c, true);
    fail(std::string("an object member holds C++ type ") + value.type().name() + ", which is not described");
    return {};
}

bool WriteContext::fail(std::string message) {
    if (!m_error) m_error = Error{std::move(message), 0};
    return false;
}

Result<void> WriteContext::finish(const Value& root) {
    // Records queued while this runs are handled in the same loop: breadth first, no recursion.
    for (std::size_t i = 0; i < m_tasks.size() && !m_error; ++i) {
        // A copy, since the codecs below may push tasks and move the vector's storage.
        const Task task = m_tasks[i];
        std::uint32_t slot = 0;
        for (const MemberDesc& m : task.desc->members) {
            if (!m.serialized) continue;
            // The value is made before its slot is looked up, because writing it can add objects
            // and so reallocate graph.values.
            const Value v = m.codec->write(m.locate(const_cast<void*>(task.object)), *this);
            graph.values[graph.objects[task.target].first + slot++] = v;
        }
    }
    if (m_error) return *m_error;
    if (!root.isReference()) return Error{"the root is not a record", 0};
    graph.root = root.object();
    return {};
}

}  // namespace engine::nrbf::detail
