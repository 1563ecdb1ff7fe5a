#pragma once
// SerializerRegistry<S>: the serializers of one kind by scene object, one per object, in the
// order they registered. Holds handles, so a destroyed serializer reads as null.

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/nrbf/Containers.h"

namespace Qor::Common {

template <class S>
class SerializerRegistry {
public:
    explicit SerializerRegistry(std::size_t capacity) { entries_.reserve(capacity); }

    bool Contains(const engine::GameObject* object) const { return object && entries_.contains(object->GetInstanceID()); }
    /// Adds the object's serializer; false (nothing changes) when the object has one already.
    bool Add(const engine::GameObject* object, S* serializer) {
        return object && entries_.insert(object->GetInstanceID(), engine::Ref<S>(serializer));
    }
    /// Points the object's registration at `serializer` (added when missing).
    void Set(const engine::GameObject* object, S* serializer) {
        if (object) entries_[object->GetInstanceID()] = engine::Ref<S>(serializer);
    }
    /// The object's serializer; null when it has none or it was destroyed.
    S* Find(const engine::GameObject* object) const {
        const engine::Ref<S>* ref = object ? entries_.find(object->GetInstanceID()) : nullptr;
        return ref ? ref->get() : nullptr;
    }
    void Remove(const engine::GameObject* object) {
        if (object) entries_.erase(object->GetInstanceID());
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    /// The live serializers in registration order: a copy, so the registry may change meanwhile.
    /// Do not keep the pointers past the current call.
    std::vector<S*> Live() const {
        std::vector<S*> out;
        out.reserve(entries_.size());
        for (const auto& entry : entries_)
            if (S* s = entry.second.get()) out.push_back(s);
        return out;
    }

private:
    engine::nrbf::Dictionary<engine::InstanceId, engine::Ref<S>> entries_;
};

}  // namespace Qor::Common
