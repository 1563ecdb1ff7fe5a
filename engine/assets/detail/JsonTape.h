#pragma once
// A parsed JSON document as one flat list of tokens (nlohmann's SAX parser fills it). Scene and
// template files are kept in this form: it is several times cheaper to make, keep and free than a
// tree of JSON values, and building walks it front to back. Field values are handed to their
// readers as small JSON values made from it on the way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/core/Result.h"

namespace engine::assets::detail {

class JsonTape {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String, Key, BeginObject, EndObject, BeginArray, EndArray };

    /// 16 bytes: a 1.5 MB scene file makes about 290,000 of them.
    struct Token {
        std::uint32_t kindBits : 4;
        std::uint32_t a : 28;  ///< String/Key: offset in the text pool; Begin*: index of the matching End
        std::uint32_t b = 0;   ///< String/Key: length; Begin*: number of members or elements
        union {
            std::int64_t i;
            std::uint64_t u;
            double d;
        };
        Token() : kindBits(0), a(0), i(0) {}
        Kind kind() const { return static_cast<Kind>(kindBits); }
        void setKind(Kind k) { kindBits = static_cast<std::uint32_t>(k); }
    };
    /// Files past this size are refused: token indexes and text offsets have 28 bits.
    static constexpr std::size_t kMaxText = (std::size_t{1} << 28) - 1;
    /// Deeper nesting is refused: walking the tape recurses on it, and files come from downloads too.
    /// (An object hierarchy 200 levels deep nests about 400 levels of JSON.)
    static constexpr std::size_t kMaxDepth = 512;

    /// Parses text with comments; the error names `file` and where the text is broken.
    static Result<JsonTape> Parse(std::string_view text, const std::string& file);

    std::size_t size() const { return tokens_.size(); }
    const Token& operator[](std::size_t index) const { return tokens_[index]; }
    Kind kind(std::size_t index) const { return tokens_[index].kind(); }
    bool IsObject(std::size_t index) const { return kind(index) == Kind::BeginObject; }
    bool IsArray(std::size_t index) const { return kind(index) == Kind::BeginArray; }
    /// The text of a String or Key token.
    std::string_view Text(std::size_t index) const { return {pool_.data() + tokens_[index].a, tokens_[index].b}; }
    /// The index just past the value that starts at `index`.
    std::size_t Next(std::size_t index) const {
        const Token& t = tokens_[index];
        return t.kind() == Kind::BeginObject || t.kind() == Kind::BeginArray ? t.a + 1 : index + 1;
    }
    /// The value at `index` as a JSON value (for the value readers).
    Json ToJson(std::size_t index) const;
    /// The same into `out`, reusing the storage `out` already has (builds read thousands of small
    /// values; most need no allocation this way).
    void Fill(std::size_t index, Json& out) const;
    /// The JSON type name of the value at `index`, as messages show it ("string", "array", ...).
    std::string TypeName(std::size_t index) const;

    /// Calls fn(key, valueIndex) for every member of the object at `index`, in file order.
    template <class F>
    void ForEachMember(std::size_t index, F&& fn) const {
        const std::size_t end = tokens_[index].a;
        for (std::size_t i = index + 1; i < end;) {
            const std::size_t value = i + 1;
            fn(Text(i), value);
            i = Next(value);
        }
    }
    /// Calls fn(position, valueIndex) for every element of the array at `index`.
    template <class F>
    void ForEachElement(std::size_t index, F&& fn) const {
        const std::size_t end = tokens_[index].a;
        std::size_t n = 0;
        for (std::size_t i = index + 1; i < end; i = Next(i)) fn(n++, i);
    }
    /// The value index of member `key` of the object at `index`; 0 when there is none.
    std::size_t FindMember(std::size_t index, std::string_view key) const;

private:
    friend class TapeWriter;
    std::vector<Token> tokens_;
    std::string pool_;
};

}  // namespace engine::assets::detail
