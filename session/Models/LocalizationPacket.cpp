/*
 * Looks up, prints, hashes and reads a text key that may be absent; no key gives empty text
 * without a lookup.
 */
#include "session/Models/LocalizationPacket.h"

#include <functional>

#include "engine/ui/Localization.h"

const LocalizationPacket& LocalizationPacket::DefaultPacket() {
    static const LocalizationPacket packet("TODO");
    return packet;
}

std::size_t LocalizationPacket::GetHashCode() const {
    if (!Key) return std::hash<const void*>{}(this);
    return std::hash<std::string>{}(*Key);
}

std::string LocalizationPacket::ToString() const { return "[LocalizationPacket]: Key: " + KeyOrEmpty(); }

const std::string& LocalizationPacket::KeyOrEmpty() const {
    // Static because a reference to it is returned; a local string would be gone by then.
    static const std::string none;
    return Key ? *Key : none;
}

std::string LocalizationPacket::LocalizedText() const {
    return Key ? engine::ui::Localization::Get(*Key) : std::string();
}

void engine::assets::ValueTraits<LocalizationPacket>::Read(ReadContext& ctx, const Json& value,
                                                           LocalizationPacket& out) {
    if (value.is_null()) {
        out.Key.reset();
        return;
    }
    // Any other type is reported and leaves the old key in place; an empty string is stored as a
    // key and differs from null.
    if (!value.is_string()) return ctx.WrongType("a text key", value);
    out.Key = value.get<std::string>();
}
