#pragma once
// TypeBuilder<T>: how a type describes its fields and bindable methods, once:
//
//   class Door : public engine::Behaviour {
//   public:
//       static void Describe(engine::assets::TypeBuilder<Door>& t) {
//           t.Field("speed", &Door::speed_)
//               .Field("hinge", &Door::hinge_)            // engine::Ref<Transform>: a path in the file
//               .Field("parts", &Door::parts_)            // std::vector<Part>, Part has its own Describe
//               .Property("open", &Door::isOpen, &Door::SetOpen)
//               .Method("Open", &Door::Open);             // bindable from files
//       }
//   };
//
// A base class meant to be derived from can write Describe as a template over the builder's type
// (`template <class D> static void Describe(TypeBuilder<D>& t)`) so derived types that do not
// declare their own get its fields; a derived type with its own Describe calls `t.Base<Base>()`.

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/assets/ValueTraits.h"

namespace engine::assets {

template <class T>
class TypeBuilder;

/// T describes itself with `static void Describe(TypeBuilder<T>&)` (possibly inherited as a template).
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) { T::Describe(b); };

namespace detail {

template <class T>
struct RootOfImpl {
    using type = T;
};
template <class T>
    requires std::is_base_of_v<Component, T>
struct RootOfImpl<T> {
    using type = Component;
};
template <class T>
    requires(!std::is_base_of_v<Component, T> && requires { typename T::DescribedRoot; })
struct RootOfImpl<T> {
    using type = typename T::DescribedRoot;
};
/// The base that objects of T are made and held as (see TypeInfo::root).
template <class T>
using RootOf = typename RootOfImpl<T>::type;

template <class T>
void FillTypeInfo(TypeInfo& info);

/// The description of T, made on first use (T::Describe runs then). Never freed.
template <class T>
TypeInfo& InfoSlot() {
    static TypeInfo* const info = [] {
        auto* i = new TypeInfo(typeid(T), typeid(RootOf<T>));
        FillTypeInfo<T>(*i);
        return i;
    }();
    return *info;
}

std::string DemangledTypeName(const std::type_info& type);
TypeCategory CategoryOf(bool component, bool dataAsset, bool ownRoot);

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field stored in a member (of T or of a base of T), read from the file member `name`.
    template <class M, class C>
        requires(std::is_base_of_v<C, T> && !std::is_function_v<M>)
    TypeBuilder& Field(std::string name, M C::* member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = ValueTraits<M>::Name();
        f.read = [member](ReadContext& ctx, const Json& value, void* self) {
            ValueTraits<M>::Read(ctx, value, static_cast<C&>(*static_cast<T*>(self)).*member);
        };
        if constexpr (HasRemap<M>) {
            f.remap = [member](void* self, const CloneMap& map) {
                ValueTraits<M>::Remap(static_cast<C&>(*static_cast<T*>(self)).*member, map);
            };
        }
        info_.AddField(std::move(f));
        return *this;
    }

    /// A value read through accessors: `getter(const T&)` gives the current value (the default),
    /// `setter(T&, value)` takes the value read. Member function pointers work for both. Values
    /// holding object references cannot be properties (they are resolved after the whole file).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = ValueTraits<V>::Name();
        f.read = [getter, setter](ReadContext& ctx, const Json& value, void* self) {
            T& obj = *static_cast<T*>(self);
            V v = std::invoke(getter, static_cast<const T&>(obj));
            const std::size_t before = ctx.errors().size();
            {
                ReadContext::ReferenceBlock block(ctx);
                ValueTraits<V>::Read(ctx, value, v);
            }
            if (ctx.errors().size() == before) std::invoke(setter, obj, std::move(v));
        };
        info_.AddField(std::move(f));
        return *this;
    }

    /// A method that event bindings in files may call. Its parameters are taken by value or const
    /// reference; what it returns is ignored.
    template <class R, class C, class... P>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, R (C::*method)(P...)) {
        return AddMethod<C, P...>(std::move(name), [method](C& self, const std::decay_t<P>&... args) {
            (self.*method)(args...);
        });
    }
    template <class R, class C, class... P>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, R (C::*method)(P...) const) {
        return AddMethod<C, P...>(std::move(name), [method](C& self, const std::decay_t<P>&... args) {
            (self.*method)(args...);
        });
    }

    /// Takes over the fields and methods of the described base B.
    template <class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    TypeBuilder& Base() {
        const TypeInfo& base = detail::InfoSlot<B>();
        auto up = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        for (const FieldInfo& bf : base.fields()) {
            FieldInfo f;
            f.name = bf.name;
            f.typeName = bf.typeName;
            f.read = [read = bf.read, up](ReadContext& ctx, const Json& value, void* self) { read(ctx, value, up(self)); };
            if (bf.remap) f.remap = [remap = bf.remap, up](void* self, const CloneMap& map) { remap(up(self), map); };
            info_.AddField(std::move(f));
        }
        for (const MethodInfo& bm : base.methods()) {
            MethodInfo m = bm;
            m.call = [call = bm.call, up](void* self, const void* const* args) { call(up(self), args); };
            info_.AddMethod(std::move(m));
        }
        return *this;
    }

private:
    template <class C, class... P, class F>
    TypeBuilder& AddMethod(std::string name, F invoke) {
        static_assert(((!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>) && ...),
                      "bindable methods take their parameters by value or const reference");
        MethodInfo m;
        m.name = std::move(name);
        m.parameters = {std::type_index(typeid(std::decay_t<P>))...};
        m.signature = "(";
        bool first = true;
        ((m.signature += (first ? "" : ", ") + detail::DemangledTypeName(typeid(std::decay_t<P>)), first = false), ...);
        m.signature += ")";
        m.call = [invoke](void* self, const void* const* args) {
            Call<P...>(invoke, static_cast<C&>(*static_cast<T*>(self)), args, std::index_sequence_for<P...>{});
        };
        info_.AddMethod(std::move(m));
        return *this;
    }

    template <class... P, class F, class C, std::size_t... I>
    static void Call(const F& invoke, C& self, const void* const* args, std::index_sequence<I...>) {
        invoke(self, *static_cast<const std::decay_t<P>*>(args[I])...);
    }

    TypeInfo& info_;
};

class DataAsset;

namespace detail {

template <class T>
void RemapComponent(Component& c, const CloneMap& map) {
    InfoSlot<T>().RemapReferences(static_cast<T*>(&c), map);
}

template <class T>
void FillTypeInfo(TypeInfo& info) {
    using Root = RootOf<T>;
    constexpr bool isComponent = std::is_base_of_v<Component, T>;
    constexpr bool isDataAsset = std::is_same_v<Root, DataAsset>;
    info.name_ = DemangledTypeName(typeid(T));
    info.category_ = CategoryOf(isComponent, isDataAsset, std::is_same_v<Root, T>);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create_ = []() -> void* { return static_cast<Root*>(new T()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        info.copy_ = [](const void* root) -> void* {
            return static_cast<Root*>(new T(*static_cast<const T*>(static_cast<const Root*>(root))));
        };
    }
    info.fromRoot_ = [](void* root) -> void* { return static_cast<T*>(static_cast<Root*>(root)); };
    if constexpr (std::is_same_v<Root, T>) {
        info.isInstance_ = [](const void*) { return true; };
    } else {
        static_assert(std::is_polymorphic_v<Root>, "a described root type must be polymorphic");
        info.isInstance_ = [](const void* root) {
            return dynamic_cast<const T*>(static_cast<const Root*>(root)) != nullptr;
        };
    }
    if constexpr (HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    if constexpr (isComponent) {
        auto& core = engine::detail::TypeInfoOf<T>();
        info.componentInfo_ = &core;
        if (info.HasReferences()) core.remapReferences = &RemapComponent<T>;
    }
}

}  // namespace detail

/// Described structs are values inside fields: {"member": value, ...}.
template <class T>
    requires(HasDescribe<T> && std::is_class_v<T> && std::is_same_v<detail::RootOf<T>, T>)
struct ValueTraits<T> {
    static std::string Name() { return detail::DemangledTypeName(typeid(T)); }
    static void Read(ReadContext& ctx, const Json& value, T& out) {
        if (!value.is_object()) return ctx.WrongType(Name(), value);
        ctx.ReadFields(detail::InfoSlot<T>(), &out, value);
    }
    static void Remap(T& value, const CloneMap& map) { detail::InfoSlot<T>().RemapReferences(&value, map); }
};

}  // namespace engine::assets
