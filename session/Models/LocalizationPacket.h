#pragma once
// LocalizationPacket: a text key passed around instead of text; the text is looked up in the
// current language when it is shown. In files: the key ("SCENARIO_GREYHALLOW"), or null.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/assets/ReadContext.h"

class LocalizationPacket {
public:
    LocalizationPacket() = default;
    explicit LocalizationPacket(std::string key) : Key(std::move(key)) {}
    LocalizationPacket(const LocalizationPacket&) = default;
    LocalizationPacket& operator=(const LocalizationPacket&) = default;
    virtual ~LocalizationPacket() = default;

    /// The text key; empty (null) in a packet made with no key.
    std::optional<std::string> Key;

    /// A shared packet whose key is "TODO".
    static const LocalizationPacket& DefaultPacket();

    /// Same key, compared ordinally; two packets without a key are equal.
    virtual bool Equals(const LocalizationPacket* other) const { return other && other->Key == Key; }
    /// The key's hash; a packet without a key hashes by its identity.
    virtual std::size_t GetHashCode() const;
    /// "[LocalizationPacket]: Key: <key>".
    virtual std::string ToString() const;

    bool operator==(const LocalizationPacket& other) const { return Equals(&other); }

    /// The key, or "" without one.
    const std::string& KeyOrEmpty() const;
    /// The key's text in the current language ("" without a key).
    std::string LocalizedText() const;
};

template <>
struct engine::assets::ValueTraits<LocalizationPacket> {
    static std::string Name() { return "LocalizationPacket"; }
    static void Read(ReadContext& ctx, const Json& value, LocalizationPacket& out);
};
