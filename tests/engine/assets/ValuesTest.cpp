// The value kinds a described field can hold, read from JSON: accepted forms and exact errors.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "TestTypes.h"

namespace assets_test {
namespace {

using engine::assets::Json;
using engine::assets::ReadContext;

// Holds one member for each kind of value under test. The defaults matter: a case that sets part
// of a value, or fails, is judged by what the other parts still hold.
struct Values {
    static void Describe(TypeBuilder<Values>& t) {
        t.Field("flag", &Values::flag)
            .Field("small", &Values::small)
            .Field("big", &Values::big)
            .Field("d", &Values::d)
            .Field("s", &Values::s)
            .Field("mode", &Values::mode)
            .Field("traits", &Values::traits)
            .Field("v2", &Values::v2)
            .Field("iv", &Values::iv)
            .Field("v4", &Values::v4)
            .Field("q", &Values::q)
            .Field("c", &Values::c)
            .Field("r", &Values::r)
            .Field("triple", &Values::triple)
            .Field("grid", &Values::grid)
            .Field("bits", &Values::bits)
            .Property("ref", &Values::GetRef, &Values::SetRef);
    }
    // Exposes ref as a property rather than a field, which is what lets the tests show that null
    // is accepted there and an object path is refused.
    engine::Ref<engine::GameObject> GetRef() const { return ref; }
    void SetRef(engine::Ref<engine::GameObject> r) { ref = r; }

    bool flag = false;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    double d = 0;
    std::string s;
    DoorMode mode = DoorMode::Closed;
    Trait traits = Trait::None;
    glm::vec2 v2{0.0f};
    glm::ivec2 iv{0};
    glm::vec4 v4{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    // Four different components, so a partial read shows which ones it left alone: {"r": 1} must
    // give 1, 0.2, 0.3, 0.4.
    engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
    engine::Rect r;
    std::array<int, 3> triple{};
    std::vector<std::vector<int>> grid;
    std::vector<bool> bits;
    engine::Ref<engine::GameObject> ref;
};

// Reads the JSON into v and returns the errors as text, empty on success. Errors are gathered in
// the context rather than ending the read at the call, so a caller can compare the full list and
// inspect v afterwards.
std::vector<std::string> ReadInto(Values& v, const char* json) {
    // References are allowed here so that the "ref" error case fails because of the property, not
    // because the context forbids references.
    ReadContext ctx("v.json", /*allowReferences=*/true);
    // Puts "Values" at the front of each field path, as in 'Values.small', and must stay alive
    // until ReadFields returns.
    ReadContext::FieldScope owner(ctx, "Values");
    ctx.ReadFields(engine::assets::Registry::Of<Values>(), &v, Json::parse(json));
    std::vector<std::string> out;
    for (const auto& e : ctx.errors()) out.push_back(e.ToString());
    return out;
}

TEST(FieldValues, AcceptedForms) {
    struct Case {
        const char* json;
        // A predicate instead of an expected value, since each case looks at a member of a
        // different type.
        std::function<bool(const Values&)> holds;
    };
    // Some forms depend on what is left out. A colour array of three numbers gets alpha 1, but a
    // colour object keeps the old value of each missing key. {"y": 3} likewise leaves x at 0. A
    // whole number written as 7.0 is accepted for an integer, and -9000000000 needs more than 32
    // bits. The quaternion keys are named in JSON, while glm::quat(0, 0, 1, 0) lists w, x, y, z,
    // so both mean y = 1.
    const Case cases[] = {
        {R"({"flag": true})", [](const Values& v) { return v.flag; }},
        {R"({"small": 255, "big": -9000000000})", [](const Values& v) { return v.small == 255 && v.big == -9000000000; }},
        {R"({"small": 7.0})", [](const Values& v) { return v.small == 7; }},
        {R"({"d": 2})", [](const Values& v) { return v.d == 2.0; }},
        {R"({"mode": "Locked"})", [](const Values& v) { return v.mode == DoorMode::Locked; }},
        {R"({"mode": 1})", [](const Values& v) { return v.mode == DoorMode::Open; }},
        {R"({"traits": ["Beast", "Undead"]})", [](const Values& v) { return static_cast<int>(v.traits) == 5; }},
        {R"({"traits": "Humanoid"})", [](const Values& v) { return v.traits == Trait::Humanoid; }},
        {R"({"v2": {"y": 3}})", [](const Values& v) { return v.v2 == glm::vec2(0, 3); }},
        {R"({"iv": [-1, 2]})", [](const Values& v) { return v.iv == glm::ivec2(-1, 2); }},
        {R"({"v4": [1, 2, 3, 4]})", [](const Values& v) { return v.v4 == glm::vec4(1, 2, 3, 4); }},
        {R"({"q": {"x": 0, "y": 1, "z": 0, "w": 0}})", [](const Values& v) { return v.q == glm::quat(0, 0, 1, 0); }},
        {R"({"c": [0.5, 0.5, 0.5]})", [](const Values& v) { return v.c == engine::Color(0.5f, 0.5f, 0.5f, 1.0f); }},
        {R"({"c": {"r": 1}})", [](const Values& v) { return v.c == engine::Color(1.0f, 0.2f, 0.3f, 0.4f); }},
        {R"({"c": "#00FF00"})", [](const Values& v) { return v.c == engine::Color(0, 1, 0, 1); }},
        {R"({"r": {"x": 1, "y": 2, "width": 3, "height": 4}})", [](const Values& v) { return v.r == engine::Rect(1, 2, 3, 4); }},
        {R"({"triple": [1, 2, 3]})", [](const Values& v) { return v.triple == std::array<int, 3>{1, 2, 3}; }},
        {R"({"grid": [[1, 2], [], [3]]})",
         [](const Values& v) { return v.grid == std::vector<std::vector<int>>{{1, 2}, {}, {3}}; }},
        {R"({"bits": [true, false, true]})", [](const Values& v) { return v.bits == std::vector<bool>{true, false, true}; }},
        {R"({"ref": null})", [](const Values& v) { return !v.ref; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new object for each case, so a value read by one case cannot make the next one pass.
        Values v;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the errors.
        EXPECT_EQ(ReadInto(v, c.json), std::vector<std::string>{});
        EXPECT_TRUE(c.holds(v));
    }
}

// Checks the exact wording and path of each error, so a change to a message in the reader must be
// matched here.
TEST(FieldValues, Errors) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The limits are tested one step outside: 256 and -1 for uint8, and 2 to the power 63 for
    // int64, whose largest value is one less. Paths count elements from zero, so "Winged" is at
    // traits[1] and the "x" in the second row is at grid[1][0].
    const Case cases[] = {
        {R"({"small": 256})", "v.json (field 'Values.small'): value 256 is out of range for uint8"},
        {R"({"small": -1})", "v.json (field 'Values.small'): value -1 is out of range for uint8"},
        {R"({"big": 9223372036854775808.0})", "v.json (field 'Values.big'): value 9.223372036854776e+18 is out of range for int64"},
        {R"({"flag": 1})", "v.json (field 'Values.flag'): expected bool, got number"},
        {R"({"s": null})", "v.json (field 'Values.s'): expected string, got null"},
        {R"({"mode": ["Open"]})", "v.json (field 'Values.mode'): expected DoorMode (a name or a number), got array"},
        {R"({"traits": ["Beast", "Winged"]})", "v.json (field 'Values.traits[1]'): unknown name 'Winged' for Trait"},
        {R"({"iv": [1.5, 2]})", "v.json (field 'Values.iv[0]'): expected an integer, got number"},
        {R"({"v2": {"x": 1, "q": 2}})", "v.json (field 'Values.v2.q'): unknown field"},
        {R"({"v4": "up"})", "v.json (field 'Values.v4'): expected Vector4, got string"},
        {R"({"q": [0, 0, 0, 0]})", "v.json (field 'Values.q'): a Quaternion must not be all zeros"},
        {R"({"c": "#GG0000"})", R"(v.json (field 'Values.c'): expected Color as "#RRGGBB" or "#RRGGBBAA", got "#GG0000")"},
        {R"({"c": [1, 2]})", "v.json (field 'Values.c'): expected Color as 3 to 4 numbers, got 2"},
        {R"({"triple": [1, 2]})", "v.json (field 'Values.triple'): expected array of 3 int, got array"},
        {R"({"grid": [[1], ["x"]]})", "v.json (field 'Values.grid[1][0]'): expected int, got string"},
        {R"({"ref": "A"})", "v.json (field 'Values.ref'): an object reference cannot be set through a property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Values v;
        // Never read into, so it supplies the defaults to compare with.
        const Values untouched;
        // The whole list is compared, so a second error following from the first would fail the
        // case too.
        EXPECT_EQ(ReadInto(v, c.json), std::vector<std::string>{c.error});
        EXPECT_EQ(v.small, untouched.small);  // a faulty value leaves the field as it was
        EXPECT_EQ(v.c, untouched.c);
        // A list with one bad name is dropped as a whole: ["Beast", "Winged"] must leave None, not
        // the 1 that Beast alone would give.
        EXPECT_EQ(v.traits, untouched.traits);
    }
}

TEST(FieldValues, EnumNameTables) {
    EXPECT_EQ(engine::assets::EnumName(DoorMode::Locked), "Locked");
    // 9 matches no entry in the table, so the number itself is returned as text instead of an
    // empty name or a failure.
    EXPECT_EQ(engine::assets::EnumName(static_cast<DoorMode>(9)), "9");
    EXPECT_EQ(engine::assets::ParseEnum<DoorMode>("Open"), DoorMode::Open);
    // Names are case-sensitive, and an unknown one gives nullopt rather than a default mode.
    EXPECT_EQ(engine::assets::ParseEnum<DoorMode>("open"), std::nullopt);
}

}  // namespace
}  // namespace assets_test
