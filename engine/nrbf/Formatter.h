#pragma once
// Described record classes <-> MS-NRBF streams: the object-graph serializer of the save files.
//
// Describe each record class once, next to its struct, with a free function found by
// argument-dependent lookup (declare it in the header, so every user sees it):
//
//     struct SavedVariable { virtual ~SavedVariable() = default; std::optional<std::string> Name; };
//     struct SavedFsmBool : SavedVariable { bool Value = false; };
//     void describe(engine::nrbf::ClassDef<SavedVariable>& c) {
//         c.name("Qor.Common.SavedVariable").member("Name", &SavedVariable::Name);
//     }
//     void describe(engine::nrbf::ClassDef<SavedFsmBool>& c) {
//         c.name("Qor.Common.SavedFsmBool").base<SavedVariable>().member("Value", &SavedFsmBool::Value);
//     }
//     enum class Phase { Investigator, Mythos };
//     void describe(engine::nrbf::EnumDef<Phase>& e) { e.name("Qor.Vor.Phase"); }
//
//     engine::nrbf::Formatter formatter;          // one for the program, set up at start
//     formatter.add<SavedFsmBool>();              // subclasses reached only through a base pointer
//     auto bytes = formatter.write(record);       // Result<std::vector<std::uint8_t>>
//     auto back = formatter.read<SavedFsmBool>(*bytes);
//
// Member types: bool, the integer types, float, double, char16_t (Char), std::string (null
// reads as ""), std::optional<std::string> (null kept), described enumerations (written as the
// runtime writes an enum member: a boxed value__ record), described records by value or as
// std::shared_ptr<T> (null kept, identity kept, subclasses written as their own class),
// std::vector<T> (an array), List<T>, Dictionary<K, V>, and Any (a member declared as object).

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Containers.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/Writer.h"
#include "engine/nrbf/detail/Describe.h"
#include "engine/nrbf/detail/Scratch.h"

namespace engine::nrbf {

template <class T>
class ClassDef;
template <class E>
class EnumDef;

/// A class with a `describe(ClassDef<T>&)` function visible by argument-dependent lookup.
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(ClassDef<T>& c) {
    describe(c);
};
/// An enumeration with a `describe(EnumDef<E>&)` function visible by argument-dependent lookup.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumDef<E>& e) {
    describe(e);
};

/// The serializer. Set it up once (add), then read and write from any number of threads: the
/// const operations share nothing mutable. read and write keep the calling thread's working
/// graph for its next call (up to 16 MiB), so repeated saves reuse their memory.
/// Mistakes in a description (no name, a name used twice, two members of one name) throw
/// std::logic_error from add(); everything about a stream is a Result.
class Formatter {
public:
    static constexpr std::string_view kDefaultLibrary =
        "VorGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// `library`: the library name written with every described class (unless a description
    /// names its own).
    explicit Formatter(std::string library = std::string(kDefaultLibrary));
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    /// Describes T (a DescribedRecord or DescribedEnum) and the types its members use. Only
    /// needed for classes that the members' declared types do not reach, such as subclasses held
    /// through a base pointer or records held in an Any. Adding a type twice is harmless.
    template <class T>
    Formatter& add();

    /// The stream of a record graph rooted at `root` (its dynamic class when polymorphic).
    template <class T>
    Result<std::vector<std::uint8_t>> write(const T& root) const;
    template <class T>
    Result<std::vector<std::uint8_t>> write(const std::shared_ptr<T>& root) const;
    /// Reads a stream whose root is exactly T's class; any other root is an error. The root
    /// comes back by value: when records in the stream refer back to the root, use readShared.
    template <class T>
    Result<T> read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {}) const;
    /// Reads a stream whose root is T's class or a described subclass of it.
    template <class T>
    Result<std::shared_ptr<T>> readShared(std::span<const std::uint8_t> bytes,
                                          const ReadLimits& limits = {}) const;
    /// A deep copy made by a round trip through an in-memory graph (shared references inside
    /// the copy stay shared; members not serialized come back as defaults).
    template <class T>
    Result<T> deepCopy(const T& value) const;

    /// The in-memory halves of write and read.
    template <class T>
    Result<Graph> toGraph(const T& root) const;
    template <class T>
    Result<T> fromGraph(const Graph& graph, const ReadLimits& limits = {}) const;
    template <class T>
    Result<std::shared_ptr<T>> sharedFromGraph(const Graph& graph, const ReadLimits& limits = {}) const;

    const std::string& library() const { return m_library; }

    // Lookups for the codecs.
    template <class T>
    const detail::ClassDesc* classFor() const {
        const std::size_t key = detail::typeKey<T>();
        return key < m_classByKey.size() ? m_classByKey[key] : nullptr;
    }
    template <class E>
    const detail::EnumDesc* enumFor() const {
        const std::size_t key = detail::typeKey<E>();
        return key < m_enumByKey.size() ? m_enumByKey[key] : nullptr;
    }
    const detail::ClassDesc* classNamed(const std::string& name) const;
    const detail::ClassDesc* classOfType(std::type_index type) const;
    const detail::EnumDesc* enumNamed(const std::string& name) const;
    const detail::EnumDesc* enumOfType(std::type_index type) const;

private:
    template <class T>
    friend class ClassDef;

    template <class T>
    Result<void> build(const T& root, Graph& graph) const;
    detail::ClassDesc& insertClass(std::size_t key, std::unique_ptr<detail::ClassDesc> desc);
    void completeClass(detail::ClassDesc& desc);
    void insertEnum(std::size_t key, std::unique_ptr<detail::EnumDesc> desc);

    std::string m_library;
    std::vector<std::unique_ptr<detail::ClassDesc>> m_classes;
    std::vector<std::unique_ptr<detail::EnumDesc>> m_enums;
    std::vector<const detail::ClassDesc*> m_classByKey;
    std::vector<const detail::EnumDesc*> m_enumByKey;
    std::unordered_map<std::string, const detail::ClassDesc*> m_classByName;
    std::unordered_map<std::type_index, const detail::ClassDesc*> m_classByType;
    std::unordered_map<std::string, const detail::EnumDesc*> m_enumByName;
    std::unordered_map<std::type_index, const detail::EnumDesc*> m_enumByType;
};

/// The description of record class T, filled by its describe function.
template <class T>
class ClassDef {
public:
    /// Full class name with namespace; a nested class as "Outer+Inner". Required.
    ClassDef& name(std::string fullName) {
        m_desc.name = std::move(fullName);
        return *this;
    }
    /// A library other than the Formatter's, for this class only.
    ClassDef& library(std::string libraryName) {
        m_desc.library = std::move(libraryName);
        return *this;
    }
    /// T's described base class; its members follow T's own in the stream. Keep B polymorphic
    /// (a virtual destructor) when records are held through B pointers.
    template <class B>
    ClassDef& base();
    /// A serialized member, in declaration order.
    template <class M>
    ClassDef& member(std::string memberName, M T::*field);
    /// A member kept out of the stream; it reads back as its type's default.
    template <class M>
    ClassDef& notSerialized(std::string memberName, M T::*field);

private:
    friend class Formatter;
    ClassDef(Formatter& formatter, detail::ClassDesc& desc) : m_formatter(formatter), m_desc(desc) {}
    template <class M>
    void addMember(std::string memberName, M T::*field, bool serialized);

    Formatter& m_formatter;
    detail::ClassDesc& m_desc;
};

/// The description of enumeration E, filled by its describe function. Use an enum class (or a
/// fixed underlying type): a stream may hold any value of the underlying type.
template <class E>
class EnumDef {
public:
    /// Full type name with namespace, as for classes. Required.
    EnumDef& name(std::string fullName) {
        m_desc.name = std::move(fullName);
        return *this;
    }
    EnumDef& library(std::string libraryName) {
        m_desc.library = std::move(libraryName);
        return *this;
    }

private:
    friend class Formatter;
    explicit EnumDef(detail::EnumDesc& desc) : m_desc(desc) {}
    detail::EnumDesc& m_desc;
};

}  // namespace engine::nrbf

#include "engine/nrbf/detail/Codec.h"
#include "engine/nrbf/detail/FormatterImpl.h"
