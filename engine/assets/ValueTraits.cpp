/*
 * Turns parsed JSON values into engine values and reports what does not fit through the
 * ReadContext. The helpers in detail check kind, count and range, and the ValueTraits readers
 * convert their results to the engine's types. A target is written only after the whole value has
 * been accepted, so a failed read leaves the old value in place. The compound readers load the
 * current components first, which lets the object form change some of them and keep the others.
 */
#include "engine/assets/ValueTraits.h"

#include <cmath>
#include <cstdlib>

namespace engine::assets {
namespace detail {

// The library calls this kind "boolean"; the messages use the same word as
// ValueTraits<bool>::Name().
std::string JsonTypeName(const Json& value) {
    if (value.is_boolean()) return "bool";
    return value.type_name();
}

// Fills both outputs on success, and the caller takes the one that matches the signedness of its
// type. The bounds are those of that type: for an 8-bit signed integer min is -128 and max is 127.
bool ReadInteger(ReadContext& ctx, const Json& value, std::int64_t min, std::uint64_t max, std::string_view typeName,
                 std::int64_t& signedOut, std::uint64_t& unsignedOut) {
    auto outOfRange = [&](const std::string& shown) {
        ctx.Error("value " + shown + " is out of range for " + std::string(typeName));
        return false;
    };
    // This test must come first, because is_number_integer() is true for unsigned values too, and
    // those above 2^63 - 1 would not survive being read as int64.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > max) return outOfRange(std::to_string(u));
        unsignedOut = u;
        signedOut = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto s = value.get<std::int64_t>();
        // Only a positive s may be compared as unsigned: -1 converted to uint64 would be 2^64 - 1
        // and exceed a max of 127. Negative values are held by min alone, which is 0 for unsigned
        // types.
        if (s < min || (s > 0 && static_cast<std::uint64_t>(s) > max)) return outOfRange(std::to_string(s));
        signedOut = s;
        unsignedOut = static_cast<std::uint64_t>(s);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 is a whole number written as a float; 3.5 is not an integer.
        if (!std::isfinite(d) || d != std::floor(d)) {
            ctx.WrongType(typeName, value);
            return false;
        }
        // `max + 1` is a power of two, exact as a double where `max` itself may round up to it
        // (2^63 - 1 becomes 2^63, which no int64 holds).
        if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0) return outOfRange(value.dump());
        signedOut = static_cast<std::int64_t>(d);
        // Converting a negative double to an unsigned type is undefined, hence the 0. A negative d
        // gets this far only when min is negative, and then the caller reads signedOut.
        unsignedOut = d < 0 ? 0 : static_cast<std::uint64_t>(d);
        return true;
    }
    ctx.WrongType(typeName, value);
    return false;
}

namespace {
// With `integers`, a float passes when it has no fraction: 2.0 is accepted, 2.5 is not. `out` is
// left alone on failure.
bool ReadOneNumber(ReadContext& ctx, const Json& v, bool integers, double& out) {
    if (!v.is_number() || (integers && v.is_number_float() && v.get<double>() != std::floor(v.get<double>()))) {
        ctx.WrongType(integers ? "an integer" : "a number", v);
        return false;
    }
    out = v.get<double>();
    return true;
}
}  // namespace

// `names` runs parallel to `out`: names[i] labels out[i], so it must not be the longer of the two.
// `minCount` limits the array form only; an object may give any subset, even none, and the
// components it leaves out keep their values.
bool ReadNumbers(ReadContext& ctx, const Json& value, std::span<double> out, std::span<const std::string_view> names,
                 std::size_t minCount, std::string_view typeName, bool integers) {
    // Works on a copy, so that an error in a late element cannot leave `out` half changed.
    std::vector<double> read(out.begin(), out.end());
    bool ok = true;
    if (value.is_array()) {
        if (value.size() < minCount || value.size() > out.size()) {
            std::string count = std::to_string(minCount);
            // Gives "3 to 4" for a Color, where the last number may be missing, and plain "4" for
            // a Rect.
            if (minCount != out.size()) count += " to " + std::to_string(out.size());
            ctx.Error("expected " + std::string(typeName) + " as " + count + " numbers, got " +
                      std::to_string(value.size()));
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::FieldScope at(ctx, i);
            // The call stands before `&& ok` so that it still runs after a failure, and one pass
            // reports each bad element.
            ok = ReadOneNumber(ctx, value[i], integers, read[i]) && ok;
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            ReadContext::FieldScope at(ctx, it.key());
            std::size_t i = 0;
            while (i < names.size() && names[i] != it.key()) ++i;
            if (i == names.size()) {
                ctx.Error("unknown field");
                ok = false;
                // Skips the read, since i is past the end here, but goes on to check the remaining
                // members.
                continue;
            }
            ok = ReadOneNumber(ctx, it.value(), integers, read[i]) && ok;
        }
    } else {
        ctx.WrongType(typeName, value);
        return false;
    }
    if (!ok) return false;
    std::copy(read.begin(), read.end(), out.begin());
    return true;
}

// `names` and `values` are parallel, and the first entry with a matching name wins. `out` changes
// only on success.
bool ReadEnum(ReadContext& ctx, const Json& value, std::string_view typeName, bool flags,
              std::span<const std::string_view> names, std::span<const std::int64_t> values, std::int64_t& out) {
    auto byName = [&](const std::string& name, std::int64_t& v) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                v = values[i];
                return true;
            }
        ctx.Error("unknown name '" + name + "' for " + std::string(typeName));
        return false;
    };
    if (value.is_string()) return byName(value.get<std::string>(), out);
    // A number is taken without a look in the table, which lets flags be given as a combined value
    // such as 5 for 1 and 4. A float such as 2.0 does not count as a number here and ends in the
    // error below.
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    // Names are joined by OR: entries of value 1 and 4 give 5, and repeating a name changes
    // nothing. An empty list gives 0. A bad element does not stop the loop, so the others are
    // checked as well.
    if (flags && value.is_array()) {
        std::int64_t bits = 0;
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::FieldScope at(ctx, i);
            std::int64_t v = 0;
            if (!value[i].is_string()) {
                ctx.WrongType("a name of " + std::string(typeName), value[i]);
                ok = false;
            } else if (byName(value[i].get<std::string>(), v)) {
                bits |= v;
            } else {
                ok = false;
            }
        }
        if (ok) out = bits;
        return ok;
    }
    ctx.WrongType(std::string(typeName) + (flags ? " (a name, a number or a list of names)" : " (a name or a number)"),
                  value);
    return false;
}

// The result keeps "no reference" apart from "not a path": null succeeds with an empty path, on
// which the Ref reader clears its target, while false makes it leave the target as it was.
bool ReadReferencePath(ReadContext& ctx, const Json& value, std::string& path) {
    if (value.is_null()) {
        path.clear();
        return true;
    }
    if (!value.is_string()) {
        ctx.WrongType("an object path", value);
        return false;
    }
    path = value.get<std::string>();
    return true;
}

}  // namespace detail

void ValueTraits<bool>::Read(ReadContext& ctx, const Json& value, bool& out) {
    if (!value.is_boolean()) return ctx.WrongType("bool", value);
    out = value.get<bool>();
}

void ValueTraits<std::string>::Read(ReadContext& ctx, const Json& value, std::string& out) {
    if (!value.is_string()) return ctx.WrongType("string", value);
    out = value.get<std::string>();
}

void ValueTraits<glm::quat>::Read(ReadContext& ctx, const Json& value, glm::quat& out) {
    static constexpr std::string_view kNames[4] = {"x", "y", "z", "w"};
    double d[4] = {out.x, out.y, out.z, out.w};
    if (!detail::ReadNumbers(ctx, value, d, kNames, 4, "Quaternion")) return;
    // The constructor takes w first, but the file and kNames put it last, so d[3] leads.
    const glm::quat q(static_cast<float>(d[3]), static_cast<float>(d[0]), static_cast<float>(d[1]),
                      static_cast<float>(d[2]));
    // A zero quaternion is no rotation at all; normalizing it would give NaNs.
    if (glm::length(q) < 1e-6f) return ctx.Error("a Quaternion must not be all zeros");
    out = q;
}

namespace {
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so without an alpha pair channels[3]
    // stays 255. "#FF8000" becomes 255, 128, 0, 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const unsigned long v = std::strtoul(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) return false;
        channels[i] = static_cast<unsigned>(v);
    }
    out = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}
}  // namespace

void ValueTraits<Color>::Read(ReadContext& ctx, const Json& value, Color& out) {
    if (value.is_string()) {
        Color c;
        if (!ParseHexColor(value.get<std::string>(), c))
            return ctx.Error("expected Color as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + value.get<std::string>() + "\"");
        out = c;
        return;
    }
    static constexpr std::string_view kNames[4] = {"r", "g", "b", "a"};
    double d[4] = {out.r, out.g, out.b, out.a};
    // ReadNumbers keeps components that an array does not give, so without this line a
    // three-number color would inherit the old alpha. An object without "a" does keep it.
    if (value.is_array() && value.size() == 3) d[3] = 1.0;  // [r, g, b] is opaque
    if (!detail::ReadNumbers(ctx, value, d, kNames, 3, "Color")) return;
    out = Color(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]), static_cast<float>(d[3]));
}

void ValueTraits<Rect>::Read(ReadContext& ctx, const Json& value, Rect& out) {
    static constexpr std::string_view kNames[4] = {"x", "y", "width", "height"};
    // Starting from the current rectangle lets {"width": 10} change the width alone; the array
    // form needs all four numbers.
    double d[4] = {out.x, out.y, out.width, out.height};
    if (!detail::ReadNumbers(ctx, value, d, kNames, 4, "Rect")) return;
    out = Rect(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]), static_cast<float>(d[3]));
}

}  // namespace engine::assets
