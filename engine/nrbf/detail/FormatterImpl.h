/*
 * Registers C++ types by running their describe() functions, then uses the resulting descriptors
 * to turn objects into a Graph and back. Each member becomes a name, a codec for its type and a
 * function that finds the field in an object, so the contexts can work on untyped pointers.
 * Writing goes from object to graph to bytes and reading goes the other way, while deepCopy()
 * stops at the graph. A type must be added before it serves as a root. Failures come back as a
 * Result.
 */
#pragma once
// Template bodies of Formatter, ClassDef and the codecs that need a complete Formatter.

#include "engine/nrbf/Formatter.h"

namespace engine::nrbf {

namespace detail {

// Puts the static functions of Codec<M> behind virtual calls, so members of different types fit
// one list. The untyped field pointer must point to an M exactly, as nothing checks the cast.
template <class M>
class CodecFor final : public TypeCodec {
public:
    TypeInfo typeInfo(WriteContext& ctx) const override { return Codec<M>::typeInfo(ctx); }
    Value write(const void* field, WriteContext& ctx) const override {
        return Codec<M>::write(*static_cast<const M*>(field), ctx);
    }
    bool read(void* field, const Value& value, ReadContext& ctx) const override {
        return Codec<M>::read(*static_cast<M*>(field), value, ctx);
    }
    void reset(void* field) const override { *static_cast<M*>(field) = M{}; }
};

// One stateless codec per type, shared by every member of that type. It has static storage, so
// descriptors may keep the pointer and must not delete it.
template <class M>
const TypeCodec* codecFor() {
    static const CodecFor<M> codec;
    return &codec;
}

}  // namespace detail

template <class T>
template <class B>
ClassDef<T>& ClassDef<T>::base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>(): B must be a base class of T");
    // B has to be added before the lookup below can find it; if it is known already, add() returns
    // at once.
    m_formatter.add<B>();
    const detail::ClassDesc* b = m_formatter.classFor<B>();
    // There is one base per class: a second base<>() call replaces the first.
    m_desc.base = b;
    // The cast goes through T because a void pointer carries no type. With multiple inheritance B
    // may start at an offset inside T, and only the cast from T* to B* applies that offset.
    m_desc.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
}

template <class T>
template <class M>
ClassDef<T>& ClassDef<T>::member(std::string memberName, M T::*field) {
    addMember(std::move(memberName), field, true);
    return *this;
}

// The field is still described, with codec and locator; only its flag differs from that of
// member().
template <class T>
template <class M>
ClassDef<T>& ClassDef<T>::notSerialized(std::string memberName, M T::*field) {
    addMember(std::move(memberName), field, false);
    return *this;
}

template <class T>
template <class M>
void ClassDef<T>::addMember(std::string memberName, M T::*field, bool serialized) {
    detail::Codec<M>::require(m_formatter);
    detail::MemberDesc m;
    m.name = std::move(memberName);
    m.codec = detail::codecFor<M>();
    m.serialized = serialized;
    // The pointer to member is captured by value, so one function serves every T. It must be given
    // the address of a T; for a base's member, toBase has to convert the address first.
    m.locate = [field](void* object) -> void* { return &(static_cast<T*>(object)->*field); };
    m_desc.own.push_back(std::move(m));
}

// Adding a type again is harmless: a known type returns before describe() runs, so nothing is
// listed twice.
template <class T>
Formatter& Formatter::add() {
    const std::size_t key = detail::typeKey<T>();
    if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>,
                      "add<E>(): declare describe(engine::nrbf::EnumDef<E>&) beside the enum");
        if (enumFor<T>()) return *this;
        auto d = std::make_unique<detail::EnumDesc>();
        d->type = typeid(T);
        d->underlying = detail::primitiveOf<std::underlying_type_t<T>>();
        // Enum values travel as 64-bit integers whatever the underlying type; box and unbox
        // convert between that integer and an E held behind an untyped pointer.
        d->box = [](std::int64_t v) -> std::shared_ptr<void> {
            return std::make_shared<T>(static_cast<T>(v));
        };
        d->unbox = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
        EnumDef<T> def(*d);
        describe(def);
        insertEnum(key, std::move(d));
    } else {
        static_assert(DescribedRecord<T>,
                      "add<T>(): declare describe(engine::nrbf::ClassDef<T>&) beside the struct");
        if (classFor<T>()) return *this;
        auto d = std::make_unique<detail::ClassDesc>();
        d->type = typeid(T);
        // An abstract class can serve as a base but cannot be created, so its make stays unset.
        if constexpr (!std::is_abstract_v<T>) {
            d->make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        detail::ClassDesc& desc =
            insertClass(key, std::move(d));  // visible before describe: records may nest
        ClassDef<T> def(*this, desc);
        describe(def);
        // Runs after describe(), when the class's own members and its base are recorded.
        completeClass(desc);
    }
    return *this;
}

template <class T>
Result<void> Formatter::build(const T& root, Graph& graph) const {
    static_assert(DescribedRecord<T>, "the root must be a described record");
    detail::WriteContext ctx(*this, graph);
    Value v;
    if constexpr (std::is_polymorphic_v<T>) {
        // For a polymorphic type, typeid gives the dynamic class and the cast to void gives the
        // start of the complete object. Both are needed: a Derived passed as Base& is written as a
        // Derived, from its own address.
        v = ctx.polymorphic(dynamic_cast<const void*>(&root), typeid(root), true);
    } else {
        const detail::ClassDesc* d = classFor<T>();
        if (!d) return Error{"root class is not described", 0};
        v = ctx.record(&root, *d, true);
    }
    return ctx.finish(v);
}

template <class T>
Result<Graph> Formatter::toGraph(const T& root) const {
    Graph graph;
    Result<void> built = build(root, graph);
    if (!built) return built.error();
    return graph;
}

template <class T>
Result<std::vector<std::uint8_t>> Formatter::write(const T& root) const {
    detail::ScratchGraph scratch(detail::ScratchUse::Write);
    Result<void> built = build(root, scratch.graph());
    if (!built) return built.error();
    return serialize(scratch.graph());
}

template <class T>
Result<std::vector<std::uint8_t>> Formatter::write(const std::shared_ptr<T>& root) const {
    // Checked before the dereference; the work is then that of the overload for references.
    if (!root) return Error{"cannot write a null root", 0};
    return write(*root);
}

template <class T>
Result<T> Formatter::fromGraph(const Graph& graph, const ReadLimits& limits) const {
    static_assert(DescribedRecord<T>, "the root must be a described record");
    const detail::ClassDesc* d = classFor<T>();
    if (!d) return Error{"root class is not described", 0};
    detail::ReadContext ctx(graph, *this, limits);
    T result{};
    // Order matters: readRoot() starts the root and drain() finishes the work left over, so the
    // result is complete only after both. If the first fails, the second is skipped.
    if (!ctx.readRoot(*d, &result) || !ctx.drain()) return ctx.error();
    return result;
}

template <class T>
Result<std::shared_ptr<T>> Formatter::sharedFromGraph(const Graph& graph, const ReadLimits& limits) const {
    static_assert(DescribedRecord<T>, "the root must be a described record");
    const detail::ClassDesc* d = classFor<T>();
    if (!d) return Error{"root class is not described", 0};
    detail::ReadContext ctx(graph, *this, limits);
    std::shared_ptr<void> p;
    if (!ctx.readShared(Value::reference(graph.root), *d, p) || !ctx.drain()) return ctx.error();
    // The void pointer must hold the address of a T, since this cast does not adjust it.
    return std::static_pointer_cast<T>(p);
}

template <class T>
Result<T> Formatter::read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) const {
    // The scratch graph has to live until fromGraph() returns, because the objects are built from
    // it.
    detail::ScratchGraph scratch(detail::ScratchUse::Read);
    Result<void> parsed = parseInto(scratch.graph(), bytes, limits);
    if (!parsed) return parsed.error();
    return fromGraph<T>(scratch.graph(), limits);
}

template <class T>
Result<std::shared_ptr<T>> Formatter::readShared(std::span<const std::uint8_t> bytes,
                                                 const ReadLimits& limits) const {
    detail::ScratchGraph scratch(detail::ScratchUse::Read);
    Result<void> parsed = parseInto(scratch.graph(), bytes, limits);
    if (!parsed) return parsed.error();
    return sharedFromGraph<T>(scratch.graph(), limits);
}

// Copies through a graph without making bytes, so parser and emitter play no part. What the
// descriptors leave out of the graph is not copied.
template <class T>
Result<T> Formatter::deepCopy(const T& value) const {
    detail::ScratchGraph scratch(detail::ScratchUse::Write);
    Result<void> built = build(value, scratch.graph());
    if (!built) return built.error();
    return fromGraph<T>(scratch.graph());
}

}  // namespace engine::nrbf
