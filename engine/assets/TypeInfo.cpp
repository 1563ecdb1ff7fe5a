/*
 * Keeps and searches the field and method lists of a type description. Adding an entry whose name
 * is already there replaces the old one. The lookups return pointers into the vectors, so a later
 * addition can leave them dangling. Remapping hands the object to just those fields that carry a
 * remap function.
 */
#include "engine/assets/TypeInfo.h"

#include "engine/assets/TypeBuilder.h"

namespace engine::assets {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // Types have a handful of fields: a scan beats hashing here.
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    // A derived type may describe a field of its base again; the later description wins.
    for (FieldInfo& f : fields_)
        if (f.name == field.name) {
            // Overwriting in place keeps the field's position in fields(), while its read and
            // remap functions change together.
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) {
    for (MethodInfo& m : methods_)
        if (m.name == method.name) {
            m = std::move(method);
            return;
        }
    methods_.push_back(std::move(method));
}

void TypeInfo::RemapReferences(void* self, const CloneMap& map) const {
    for (const FieldInfo& f : fields_)
        if (f.remap) f.remap(self, map);
}

bool TypeInfo::HasReferences() const {
    for (const FieldInfo& f : fields_)
        if (f.remap) return true;
    return false;
}

namespace detail {

std::string DemangledTypeName(const std::type_info& type) { return engine::detail::DemangledName(type.name()); }

// The order decides: ownRoot counts only when the first two are false, so (false, false, true)
// gives Struct and (false, false, false) gives Object.
TypeCategory CategoryOf(bool component, bool dataAsset, bool ownRoot) {
    if (component) return TypeCategory::Component;
    if (dataAsset) return TypeCategory::DataAsset;
    return ownRoot ? TypeCategory::Struct : TypeCategory::Object;
}

}  // namespace detail
}  // namespace engine::assets
