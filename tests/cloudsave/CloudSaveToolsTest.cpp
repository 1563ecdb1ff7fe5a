// The helpers the sync decisions rest on: the order-blind comparison of checksum lists, the
// binary-file test that gates uploads, and the slot records the listing builds.

#include <gtest/gtest.h>

#include <fstream>

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "engine/testing/HeadlessWorld.h"

namespace cloudsave_test {
namespace {

using Qor::Core::CloudSave::CloudSaveTools;
using Qor::Core::CloudSave::CloudSlotList;
using List = std::optional<std::vector<std::string>>;

// The first case has equal lengths and the same distinct values, but "a" occurs twice on one side
// and once on the other, so neither a size check nor a set comparison would pass. An empty list
// differs from an absent one, while two absent lists are equal.
TEST(CloudSaveToolsTest, ChecksumListsCompareAsMultisets) {
    struct Case {
        List a, b;
        bool equal;
    };
    const Case cases[] = {
        {List{{"a", "a", "b"}}, List{{"a", "b", "b"}}, false},
        {List{{"x", "y"}}, List{{"y", "x"}}, true},
        {List{{"x"}}, List{{"x", "x"}}, false},
        {List{std::vector<std::string>{}}, std::nullopt, false},
        {std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudSaveTools::EqualsIgnoringOrder(c.a, c.b), c.equal);
}

TEST(CloudSaveToolsTest, AFileIsBinaryOnlyForANulInItsFirst5000Characters) {
    engine::testing::TempDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        bool binary;
    };
    // The limit counts characters, not bytes: after 4999 two-byte UTF-8 characters the NUL sits at
    // byte offset 9998, yet it is the 5000th character and still counts. The explicit length 5
    // keeps the NUL inside "ab\0cd"; without it the string would end at "ab".
    const Case cases[] = {
        {"text", "[1|0|KEY|0]\n", false},
        {"a NUL", std::string("ab\0cd", 5), true},
        {"a NUL as the 5001st character", std::string(5000, 'x') + std::string(1, '\0'), false},
        {"a NUL after 4999 two-byte characters", [] {
             std::string s;
             for (int i = 0; i < 4999; ++i) s += "\xC3\xA9";
             return s + std::string(1, '\0');
         }(), true},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "f";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the check reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(CloudSaveTools::IsFileBinary(file.string(), 1), c.binary) << c.what;
    }
}

TEST(CloudSaveToolsTest, RecordsOfOneGuidGatherInOneSlot) {
    CloudSlotList slots;
    // Passing -2 leaves the slot's local index alone, so "h" stays at -1, while the later 0 for
    // "g" is taken over.
    CloudSaveTools::AddCloudSlotData(slots, "g", "Log", "1", -2);
    CloudSaveTools::AddCloudSlotData(slots, "g", "Log", "2", 0);
    CloudSaveTools::AddCloudSlotData(slots, "h", "Log", "3", -2);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->GetChecksums(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(slots[0]->LocalSlotIndex, 0);
    EXPECT_EQ(slots[1]->LocalSlotIndex, -1) << "the listing leaves a new slot without a local one";
    EXPECT_FALSE(slots[0]->IsSynced);
}

}  // namespace
}  // namespace cloudsave_test
