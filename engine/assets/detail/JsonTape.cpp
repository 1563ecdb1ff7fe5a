/*
 * Records JSON text as a flat list of tokens, with all keys and strings joined in one pool, and
 * turns parts of it back into Json values on demand. Parse drives TapeWriter, which appends a
 * token for each parser event and completes a container's opening token as its contents arrive.
 * The reading methods take the index of a token and use those completed links and counts to walk
 * the tape. For [1,[2,3]] the outer opening token 0 ends with a = 6, the index of its closing
 * token, and b = 2, its number of elements.
 */
#include "engine/assets/detail/JsonTape.h"

#include "engine/core/JsonError.h"


namespace engine::assets::detail {

/// Fills a tape from nlohmann's SAX events.
class TapeWriter final : public nlohmann::json_sax<Json> {
public:
    explicit TapeWriter(JsonTape& tape) : tape_(tape) {}

    bool null() override { return Push(JsonTape::Kind::Null); }
    bool boolean(bool value) override { return Push(JsonTape::Kind::Bool, value ? 1 : 0); }
    bool number_integer(number_integer_t value) override { return Push(JsonTape::Kind::Int, value); }
    // Push carries a signed 64-bit number, which cannot hold every unsigned value, so this token
    // is filled by hand. It must still be counted, as Push would do.
    bool number_unsigned(number_unsigned_t value) override {
        JsonTape::Token t;
        t.setKind(JsonTape::Kind::Uint);
        t.u = value;
        tape_.tokens_.push_back(t);
        CountMember();
        return true;
    }
    bool number_float(number_float_t value, const string_t&) override {
        JsonTape::Token t;
        t.setKind(JsonTape::Kind::Float);
        t.d = value;
        tape_.tokens_.push_back(t);
        CountMember();
        return true;
    }
    bool string(string_t& value) override { return PushText(JsonTape::Kind::String, value); }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool key(string_t& value) override { return PushText(JsonTape::Kind::Key, value); }
    bool start_object(std::size_t) override { return Open(JsonTape::Kind::BeginObject); }
    bool end_object() override { return Close(JsonTape::Kind::EndObject); }
    bool start_array(std::size_t) override { return Open(JsonTape::Kind::BeginArray); }
    bool end_array() override { return Close(JsonTape::Kind::EndArray); }
    // Returning false from an event stops the parser; the text is kept for Parse to report.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = JsonParseErrorText(e);
        return false;
    }

    const std::string& error() const { return error_; }

private:
    bool Push(JsonTape::Kind kind, std::int64_t value = 0) {
        JsonTape::Token t;
        t.setKind(kind);
        t.i = value;
        tape_.tokens_.push_back(t);
        CountMember();
        return true;
    }
    // For text tokens `a` is the offset in the pool and `b` the length, so the offset must be
    // taken before the text is appended. {"name":"Door"} leaves "nameDoor" in the pool, with the
    // key at 0 and the string at 4, both of length 4.
    bool PushText(JsonTape::Kind kind, const std::string& text) {
        JsonTape::Token t;
        t.setKind(kind);
        t.a = static_cast<std::uint32_t>(tape_.pool_.size()) & 0x0FFFFFFFu;
        t.b = static_cast<std::uint32_t>(text.size());
        tape_.pool_ += text;
        tape_.tokens_.push_back(t);
        if (kind == JsonTape::Kind::String) CountMember();
        return true;
    }
    bool Open(JsonTape::Kind kind) {
        // ToJson and Fill recurse once per level, so this limit also bounds their stack use. The
        // parser does not call parse_error when a handler stops it, so the message is set here.
        if (open_.size() >= JsonTape::kMaxDepth) {
            error_ = "nesting deeper than " + std::to_string(JsonTape::kMaxDepth) + " levels";
            return false;
        }
        // Counted before the container is put on the stack, so that it adds to its parent and not
        // to itself.
        CountMember();
        // The size is the index the opening token is about to get. An index stays valid when
        // tokens_ grows; a pointer would not.
        open_.push_back(tape_.tokens_.size());
        JsonTape::Token t;
        t.setKind(kind);
        tape_.tokens_.push_back(t);
        return true;
    }
    bool Close(JsonTape::Kind kind) {
        // Must run before the closing token is added: the size is then exactly that token's index.
        tape_.tokens_[open_.back()].a = static_cast<std::uint32_t>(tape_.tokens_.size()) & 0x0FFFFFFFu;
        open_.pop_back();
        JsonTape::Token t;
        t.setKind(kind);
        tape_.tokens_.push_back(t);
        return true;
    }
    // Values count towards the container they are in (keys do not: a member is its value).
    void CountMember() {
        // The top-level value has no container around it and is not counted.
        if (!open_.empty()) ++tape_.tokens_[open_.back()].b;
    }

    JsonTape& tape_;
    // Indexes of the opening tokens of containers not yet closed, innermost last.
    std::vector<std::size_t> open_;
    // Stays empty when a handler returns false without giving a reason; Parse then uses a general
    // message.
    std::string error_;
};

Result<JsonTape> JsonTape::Parse(std::string_view text, const std::string& file) {
    // Every token takes at least one byte of text, so offsets and indexes fit once the text does.
    if (text.size() > kMaxText) return MakeError(file + ": the file is too large");
    JsonTape tape;
    // Both reserves are guesses from the text length; the buffers still grow when a file needs
    // more.
    tape.tokens_.reserve(text.size() / 4);
    tape.pool_.reserve(text.size() / 3);
    TapeWriter writer(tape);
    // Strict makes anything but white space and comments after the top-level value an error.
    const bool ok = Json::sax_parse(text, &writer, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    if (!ok) return MakeError(file + ": " + (writer.error().empty() ? "cannot be parsed" : writer.error()));
    // Templates stay cached: give back a large unused reserve, but skip the copy for a small one.
    if (tape.tokens_.capacity() > tape.tokens_.size() * 3 / 2) tape.tokens_.shrink_to_fit();
    if (tape.pool_.capacity() > tape.pool_.size() * 3 / 2) tape.pool_.shrink_to_fit();
    return tape;
}

// Gives the same value as ToJson but reuses the memory `out` already has, which helps when one
// Json is filled again and again. Strings and arrays are reused if `out` holds the same kind;
// otherwise, and for objects and numbers, the value is built anew, so no old members remain.
void JsonTape::Fill(std::size_t index, Json& out) const {
    const Token& t = tokens_[index];
    switch (t.kind()) {
        case Kind::String:
        case Kind::Key:
            if (out.is_string()) {
                out.get_ref<std::string&>().assign(Text(index));
                return;
            }
            break;
        case Kind::BeginArray:
            if (out.is_array()) {
                auto& array = out.get_ref<Json::array_t&>();
                // b equals the number of elements the loop visits, so each slot left after the
                // resize is overwritten. Slots that are added start as null and are replaced in
                // the nested call.
                array.resize(t.b);  // keeps the elements' storage for the next value
                ForEachElement(index, [&](std::size_t i, std::size_t value) { Fill(value, array[i]); });
                return;
            }
            break;
        default:
            break;
    }
    out = ToJson(index);
}

Json JsonTape::ToJson(std::size_t index) const {
    const Token& t = tokens_[index];
    switch (t.kind()) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return t.i != 0;
        case Kind::Int: return t.i;
        case Kind::Uint: return t.u;
        case Kind::Float: return t.d;
        case Kind::String:
        case Kind::Key: return std::string(Text(index));
        case Kind::BeginArray: {
            // Made as an array explicitly, so that an empty one does not come out as null.
            Json out = Json::array();
            out.get_ref<Json::array_t&>().reserve(t.b);
            ForEachElement(index, [&](std::size_t, std::size_t value) { out.push_back(ToJson(value)); });
            return out;
        }
        case Kind::BeginObject: {
            Json out = Json::object();
            // When a key is repeated, the last value replaces the earlier ones.
            ForEachMember(index, [&](std::string_view key, std::size_t value) { out[std::string(key)] = ToJson(value); });
            return out;
        }
        case Kind::EndObject:
        case Kind::EndArray: break;
    }
    // A closing token is not a value and gives null.
    return nullptr;
}

// Uses the same words as JsonTypeName, so messages read alike for a tape and for a Json value.
std::string JsonTape::TypeName(std::size_t index) const {
    switch (kind(index)) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int:
        case Kind::Uint:
        case Kind::Float: return "number";
        case Kind::String:
        case Kind::Key: return "string";
        case Kind::BeginArray: return "array";
        default: return "object";
    }
}

// `index` must be the opening token of an object. Returns the index of the value, or 0 for none,
// which cannot be mistaken for a member since a value comes after both the opening token and its
// key. In {"name":"Door","open":true} the keys are at 1 and 3, so "open" gives 4. The first
// matching key ends the search.
std::size_t JsonTape::FindMember(std::size_t index, std::string_view key) const {
    std::size_t found = 0;
    const std::size_t end = tokens_[index].a;
    for (std::size_t i = index + 1; i < end && !found;) {
        if (Text(i) == key) found = i + 1;
        // i is at a key and its value follows, so the step starts from the value to reach the next
        // key.
        i = Next(i + 1);
    }
    return found;
}

}  // namespace engine::assets::detail
