#pragma once
// Records owned by the database (and variants by their scenario) are held by unique_ptr so they
// never move: in files, an object (the record) or null (a null entry).

#include <memory>

#include "engine/assets/TypeBuilder.h"

template <class T>
    requires engine::assets::HasDescribe<T>
struct engine::assets::ValueTraits<std::unique_ptr<T>> {
    static std::string Name() { return ValueTraits<T>::Name(); }
    static void Read(ReadContext& ctx, const Json& value, std::unique_ptr<T>& out) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_object()) return ctx.WrongType("a record", value);
        out = std::make_unique<T>();
        ctx.ReadFields(detail::InfoSlot<T>(), out.get(), value);
    }
};
