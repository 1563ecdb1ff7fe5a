// The writer lays streams out as the runtime does: runtime record shapes, metadata reuse,
// inline value types, folded null runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Helpers.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/nrbf/detail/DotNetNames.h"

namespace {

using namespace engine::nrbf;
using Game = Qor::Common::GameSerializer::SerializedGame;

// The assembly-qualified name of string, spliced into the generic type names below. Those names
// are compared as whole text, so every character counts.
constexpr std::string_view kString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Gives the first layout with this name, or null if there is none, so callers assert before they
// use it. The pointer leads into the graph's own list and is good only while that graph lives
// unchanged.
const ClassLayout* layoutNamed(const Graph& g, std::string_view name) {
    for (const ClassLayout& l : g.layouts) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

// Writes the sample, parses the bytes back and checks the parsed graph, so a failure names a class
// or member and not a byte offset.
TEST(NrbfWriter, UsesTheRuntimesRecordShapes) {
    Game sample = nrbf_test::makeSample();
    // Declared after the sample, so it is destroyed before it. Its destructor also runs when a
    // failed ASSERT leaves the test early.
    nrbf_test::Released freeSample{sample};
    auto bytes = nrbf_test::formatter().write(sample);
    ASSERT_TRUE(bytes.ok());
    auto parsed = parse(*bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error().describe();
    const Graph& g = *parsed;

    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(g.libraries.size(), 1u);  // one library a stream; runtime types need none
    EXPECT_EQ(g.libraries[0], Formatter::kDefaultLibrary);

    // Class metadata is written once a class and reused by id afterwards.
    std::map<std::string, int> fullRecords;
    // A class whose metadata was written in full twice would be counted 2 here. This also means
    // that layoutNamed's first match is the only one.
    for (const ClassLayout& l : g.layouts) ++fullRecords[l.name];
    for (const auto& [name, count] : fullRecords) EXPECT_EQ(count, 1) << name;

    // Each generic argument stands in its own brackets inside an outer pair, with its assembly
    // name included.
    const std::string list = "System.Collections.Generic.List`1[[" + std::string(kString) + "]]";
    const ClassLayout* l = layoutNamed(g, list);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->library, kSystemLibrary);
    // Comparing whole vectors fixes the order of the members as well as their names; the type
    // checks below index by that order.
    EXPECT_EQ(l->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(l->memberTypes[0].binary, BinaryType::StringArray);
    EXPECT_EQ(l->memberTypes[1].primitive, PrimitiveType::Int32);

    const std::string nodes = "System.Collections.Generic.Dictionary`2[[" + std::string(kString) +
                              "],[Qor.Common.SavedNode, " + std::string(Formatter::kDefaultLibrary) + "]]";
    const ClassLayout* d = layoutNamed(g, nodes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->memberNames, (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
    EXPECT_EQ(d->memberTypes[1].className,
              "System.Collections.Generic.GenericEqualityComparer`1[[" + std::string(kString) + "]]");
    // The trailing [] makes this an array type: the entries are stored as one array of pairs.
    EXPECT_EQ(d->memberTypes[3].className, "System.Collections.Generic.KeyValuePair`2[[" +
                                               std::string(kString) + "],[Qor.Common.SavedNode, " +
                                               std::string(Formatter::kDefaultLibrary) + "]][]");
    // A dictionary that never had an entry has no KeyValuePairs member.
    const ClassLayout* tiles =
        layoutNamed(g, "System.Collections.Generic.Dictionary`2[[" + std::string(kString) +
                           "],[Qor.Common.SavedTile, " + std::string(Formatter::kDefaultLibrary) + "]]");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->memberNames.size(), 3u);
    EXPECT_TRUE(layoutNamed(g, "System.Collections.Generic.EnumEqualityComparer`1[[Qor.Vor.Phase, " +
                                   std::string(Formatter::kDefaultLibrary) + "]]"));

    // One comparer object for all string-keyed dictionaries, as the runtime shares its default.
    std::vector<ObjectIndex> comparers;
    for (const char* member : {"FSMSaveData", "NodeSaveData", "TileSaveData"}) {
        const Value* dict = g.member(g.root, member);
        ASSERT_TRUE(dict && dict->isReference());
        const Value* c = g.member(dict->object(), "Comparer");
        ASSERT_TRUE(c && c->isReference());
        comparers.push_back(c->object());
    }
    // These are object indices, so equality means the very same object; three separate comparers
    // with equal content would fail.
    EXPECT_EQ(comparers[0], comparers[1]);
    EXPECT_EQ(comparers[1], comparers[2]);
    // Needs no null check, since the loop above has already asserted that NodeSaveData is a
    // reference.
    const ObjectIndex nodeData = g.member(g.root, "NodeSaveData")->object();
    EXPECT_EQ(g.member(nodeData, "Version")->asInt(), 3);  // three additions
    // Three entries fit the smallest non-empty table, which has 3 buckets; the growth test below
    // has the same pair.
    EXPECT_EQ(g.member(nodeData, "HashSize")->asInt(), 3);

    // An enum-typed member is a boxed value__ record written inline, with a negative id.
    const Value* game = g.member(g.root, "GameSpecificData");
    ASSERT_TRUE(game && game->isReference());
    const Value* phase = g.member(game->object(), "CurrentPhase");
    ASSERT_TRUE(phase && phase->isReference());
    const Object& box = g.objects[phase->object()];
    EXPECT_TRUE(box.valueType);
    EXPECT_LT(box.id, 0);
    EXPECT_EQ(g.layoutOf(phase->object()).name, "Qor.Vor.Phase");
    EXPECT_EQ(g.layoutOf(phase->object()).memberNames, std::vector<std::string>{"value__"});
    // The record's single slot holds the enum's number, here 5 for Phase::Mythos.
    EXPECT_EQ(g.slots(phase->object())[0], Value::int32(5));
}

// Builds the graph by hand so that the length of each null run is known. With values in slots 1, 4
// and 305 of 306, the runs are slot 0 (one null), slots 2 to 3 (two) and slots 5 to 304 (300).
TEST(NrbfWriter, FoldsNullRunsAsTheRuntimeDoes) {
    Graph g;
    const std::uint32_t objects = g.addElementType({BinaryType::Object});
    g.root = g.addArray(objects, 306);
    const ObjectIndex s = g.addString("x");
    // The same string goes into two slots. The first use writes it in full under id 2, as the
    // array has id 1; the second writes only a reference to 2.
    g.slots(g.root)[1] = Value::reference(s);
    g.slots(g.root)[4] = Value::reference(s);
    g.slots(g.root)[305] = Value::int32(7);
    const std::vector<std::uint8_t> bytes = serialize(g);
    // Each run length takes another record: a single null has its own, two nulls use the form with
    // a one-byte count, and 300 does not fit in a byte and so needs the form with an Int32 count.
    const std::vector<std::uint8_t> expected = nrbf_test::Bytes{}
                                                   .header(1)
                                                   .u8(16)
                                                   .i32(1)
                                                   .i32(306)  // ArraySingleObject
                                                   .null()    // one null
                                                   .string(2, "x")
                                                   .u8(13)
                                                   .u8(2)  // two nulls
                                                   .ref(2)
                                                   .u8(14)
                                                   .i32(300)  // 300 nulls
                                                   .u8(8)
                                                   .u8(8)
                                                   .i32(7)  // a boxed Int32
                                                   .end()
                                                   .b;
    EXPECT_EQ(bytes, expected);
    auto back = parse(bytes);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    // The last slot comes after all three runs, so a miscounted run would put the 7 elsewhere or
    // fail to parse.
    EXPECT_EQ(back->slots(back->root)[305], Value::int32(7));
    EXPECT_TRUE(back->slots(back->root)[304].isNull());
}

// The size is the one reached by adding entries one by one, where a full table grows to a prime at
// least twice as large. Three entries still fit in 3 and the fourth forces 7. Forty give 89,
// because 37 is too small and the next step more than doubles it, though smaller primes would hold
// them.
TEST(NrbfWriter, DictionaryHashSizeFollowsTheRuntimesGrowth) {
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0},   {1, 3},   {3, 3},     {4, 7},
                                                          {10, 17}, {40, 89}, {100, 197}, {8000, 8419}};
    for (auto [count, size] : cases) EXPECT_EQ(detail::dictionaryHashSize(count), size) << count;
}

}  // namespace
