/*
 * Tracks the place being read in a content file and turns failures into errors that name it.
 * Scopes push segments onto a shared stack, which is joined into text only when an error or a
 * deferred reference needs it. ReadFields looks up each JSON member in the type and hands its
 * value to that field's reader. References wait in a queue until ResolveReferences, which must run
 * once the objects they name exist.
 */
#include "engine/assets/ReadContext.h"

#include <algorithm>

#include "engine/assets/TypeInfo.h"
#include "engine/assets/ValueTraits.h"
#include "engine/core/GameObject.h"

namespace engine::assets {

ReadContext::ReadContext(std::string file, bool allowReferences)
    : file_(std::move(file)), allowReferences_(allowReferences) {}

ReadContext::FieldScope::FieldScope(ReadContext& ctx, std::string_view name) : ctx_(ctx) {
    ctx_.segments_.push_back({name, 0, false});
}
ReadContext::FieldScope::FieldScope(ReadContext& ctx, std::size_t index) : ctx_(ctx) {
    ctx_.segments_.push_back({{}, index, true});
}
ReadContext::FieldScope::~FieldScope() { ctx_.segments_.pop_back(); }

std::string ReadContext::fieldPath() const {
    std::string out;
    for (const Segment& s : segments_) {
        if (s.isIndex) {
            out += "[" + std::to_string(s.index) + "]";
        } else {
            // The dot goes only between a name and what precedes it, so the segments parts, 1,
            // weight give parts[1].weight.
            if (!out.empty()) out += '.';
            out += s.name;
        }
    }
    return out;
}

std::string ReadContext::PathOf(const GameObject* object, const GameObject* top) {
    std::string path = object->name();
    // Prepends one parent at a time and stops before top; with a null top it climbs to the root.
    for (const GameObject* p = object->parentObject(); p && p != top; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}

void ReadContext::Error(std::string message) {
    errors_.push_back({file_, objectPath(), fieldPath(), std::move(message)});
}

void ReadContext::WrongType(std::string_view expected, const Json& got) {
    Error("expected " + std::string(expected) + ", got " + detail::JsonTypeName(got));
}

void ReadContext::ReadFields(const TypeInfo& type, void* self, const Json& object,
                             std::initializer_list<std::string_view> reserved) {
    if (!object.is_object()) return WrongType(type.name(), object);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        // Opened before the lookup, so an unknown member is reported under its own key.
        FieldScope at(*this, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            Error("unknown field");
            continue;
        }
        field->read(*this, it.value(), self);
    }
}

void ReadContext::ResolveLater(std::string path, std::function<std::string(GameObject&)> assign) {
    if (!CanReference()) {
        Error(allowReferences_ ? "an object reference cannot be set through a property"
                               : "object references are not allowed here (there is no object tree)");
        return;
    }
    // The field path is stored as text now, because the scopes that make it up are gone by the
    // time the reference is resolved.
    deferred_.push_back({std::move(path), std::move(assign), object_, top_, object_ ? std::string() : objectPath_,
                         fieldPath()});
}

void ReadContext::ResolveReferences(const std::function<GameObject*(std::string_view)>& find) {
    // The queue is moved out first: an assign that defers another reference then adds to the
    // emptied member, not to the vector being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (Deferred& d : pending) {
        GameObject* go = find(d.path);
        std::string why;
        if (!go) {
            why = "unresolved reference '" + d.path + "'";
        } else if (std::string misfit = d.assign(*go); !misfit.empty()) {
            why = "unresolved reference '" + d.path + "': " + misfit;
        }
        if (!why.empty())
            errors_.push_back({file_, d.object ? PathOf(d.object, d.top) : d.objectPath, d.field, std::move(why)});
    }
}

}  // namespace engine::assets
