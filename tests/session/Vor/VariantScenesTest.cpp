// A scenario variant's scenes: its own and its dotted companions, never a longer variant's.

#include <gtest/gtest.h>

#include "session/Vor/VariantScenes.h"

namespace {

// Runs a table of paths and variant names through IsVariantScene. In the expected answers a folder
// in front is ignored, a dot must follow the variant's name, letter case counts, and an empty
// variant owns nothing.
TEST(VariantScenes, AVariantTakesItsOwnSceneAndItsDottedCompanionsOnly) {
    const struct {
        const char* path;
        const char* variant;
        bool belongs;
    } cases[] = {
        {"Greyhallow_v1.scene.json", "Greyhallow_v1", true},
        {"Scenes/Greyhallow_v1.scene.json", "Greyhallow_v1", true},
        {"Greyhallow_v1.Cellar.scene.json", "Greyhallow_v1", true},
        {"Greyhallow_v10.scene.json", "Greyhallow_v1", false},
        {"Greyhallow_v1_Extra.scene.json", "Greyhallow_v1", false},
        {"Old_Greyhallow_v1.scene.json", "Greyhallow_v1", false},
        {"greyhallow_v1.scene.json", "Greyhallow_v1", false},
        {"Greyhallow.scene.json", "Greyhallow_v1", false},
        {"Greyhallow_v1.scene.json", "", false},
    };
    // EXPECT lets later rows run after a mismatch, so the message names the pair.
    for (const auto& c : cases) EXPECT_EQ(IsVariantScene(c.path, c.variant), c.belongs) << c.path << " / " << c.variant;
}

}  // namespace
