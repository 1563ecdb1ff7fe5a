// The named tables: object layers and masks, sorting layers by name and id.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Exercises the static name tables that renderers and masks look things up in. HeadlessHost is
// created first in each test, and the tables are then filled and queried by name, number and
// position. Unknown names and numbers give a neutral answer, while a bad table or an out-of-range
// layer is refused and leaves the current state in place. The last test follows the same rule
// through SpriteRenderer, which keeps its old layer when given an unknown one.
TEST(LayerMask, NamesAndMasks) {
    testing::HeadlessHost host;
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nodes"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Nodes"));
    // A mask has one bit per layer, so layer 9 gives 1 << 9 = 512.
    EXPECT_EQ(LayerMask::GetMask({"Nodes"}), 512u);
    // Default is bit 0 and UI is bit 5. The unknown name adds no bit and does not spoil the rest.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Unknown"}), 1u | 32u);
    EXPECT_EQ(LayerMask::LayerToName(9), "Nodes");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layers run from 0 to 31, one for each bit of a 32-bit mask, so 32 is the first number
    // refused.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Out"));
}

TEST(SortingLayer, TableByNameAndId) {
    testing::HeadlessHost host;
    ASSERT_TRUE(SortingLayer::SetLayers({{"Back", 7}, {"Default", 0}, {"Top", 3}}));
    EXPECT_EQ(SortingLayer::NameToID("Top"), 3);
    EXPECT_EQ(SortingLayer::IDToName(7), "Back");
    // The layer value is the position in the table, not the id: Back has id 7 but stands first, so
    // its value is 0, and Top with id 3 has value 2.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Back"), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(3), 2);
    // An unknown name yields 0, which is also the id of Default, so the result alone cannot tell
    // the two apart.
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);

    ASSERT_TRUE(SortingLayer::SetLayerNames({"Board", "Pieces"}));
    EXPECT_EQ(SortingLayer::layers().front().name, "Default") << "Default is added first when missing";
    EXPECT_EQ(SortingLayer::layers().size(), 3u);

    struct Bad {
        std::vector<SortingLayerInfo> table;
        const char* why;
    };
    // Each table breaks one rule: unique names, unique ids, id 0 for Default, id 0 for no other
    // layer, and no empty name.
    const Bad bad[] = {{{{"A", 1}, {"A", 2}}, "listed twice"},
                       {{{"A", 1}, {"B", 1}}, "used twice"},
                       {{{"Default", 4}}, "must have id 0"},
                       {{{"A", 0}}, "belongs to"},
                       {{{"", 5}}, "no name"}};
    for (const Bad& b : bad) {
        auto r = SortingLayer::SetLayers(b.table);
        ASSERT_FALSE(r) << b.why;
        EXPECT_NE(r.error().message.find(b.why), std::string::npos) << r.error().message;
    }
    EXPECT_EQ(SortingLayer::layers().size(), 3u) << "a refused table leaves the old one";
}

TEST(SortingLayer, RenderersTakeLayersByNameOrIdAndRefuseUnknownOnes) {
    testing::HeadlessHost host;
    ASSERT_TRUE(SortingLayer::SetLayers({{"Default", 0}, {"Board", 11}}));
    auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    r->setSortingLayerName("Board");
    EXPECT_EQ(r->sortingLayerID(), 11);
    r->setSortingLayerName("Ceiling");
    // The refused name leaves the earlier layer set. The unknown id 99 below is handled the same
    // way and leaves id 0.
    EXPECT_EQ(r->sortingLayerName(), "Board");
    EXPECT_TRUE(host.log().Contains("no sorting layer is named \"Ceiling\""));
    r->setSortingLayerID(0);
    EXPECT_EQ(r->sortingLayerName(), "Default");
    r->setSortingLayerID(99);
    EXPECT_EQ(r->sortingLayerID(), 0);
}

}  // namespace
}  // namespace engine
