#pragma once
// The type-erased form of record and enumeration descriptions, built by ClassDef and EnumDef.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf::detail {

class WriteContext;
class ReadContext;

/// How one C++ member type is written and read. One static instance per type.
class TypeCodec {
public:
    virtual ~TypeCodec() = default;
    /// The member type info a class record declares for a member of this type.
    virtual TypeInfo typeInfo(WriteContext& ctx) const = 0;
    virtual Value write(const void* field, WriteContext& ctx) const = 0;
    /// False when the value does not fit; the error is in `ctx`.
    virtual bool read(void* field, const Value& value, ReadContext& ctx) const = 0;
    /// Sets the field to its type's default (0, false, empty, null).
    virtual void reset(void* field) const = 0;
};

struct MemberDesc {
    std::string name;
    const TypeCodec* codec = nullptr;
    bool serialized = true;
    /// The field inside an object of the described class.
    std::function<void*(void*)> locate;
};

struct ClassDesc {
    std::string name;
    std::string library;  ///< empty: the Formatter's library
    std::type_index type = typeid(void);
    const ClassDesc* base = nullptr;
    void* (*toBase)(void*) = nullptr;  ///< pointer to this class -> pointer to its base part
    std::shared_ptr<void> (*make)() = nullptr;
    std::vector<MemberDesc> own;      ///< as described, before the base's members are added
    std::vector<MemberDesc> members;  ///< in stream order: own members, then the base's
    std::size_t serializedCount = 0;
    bool complete = false;
};

struct EnumDesc {
    std::string name;
    std::string library;
    std::type_index type = typeid(void);
    PrimitiveType underlying = PrimitiveType::Int32;
    std::shared_ptr<void> (*box)(std::int64_t) = nullptr;
    std::int64_t (*unbox)(const void*) = nullptr;
};

/// A small process-wide number for each C++ type, so descriptions are found by index.
std::size_t nextTypeKey();
template <class T>
std::size_t typeKey() {
    static const std::size_t key = nextTypeKey();
    return key;
}

/// Whether `from` is `to` or derives from it through described bases.
bool derivesFrom(const ClassDesc* from, const ClassDesc* to);
/// Converts a pointer to a `from` object into a pointer to its `to` part (derivesFrom holds).
void* upcast(void* object, const ClassDesc* from, const ClassDesc* to);

}  // namespace engine::nrbf::detail
