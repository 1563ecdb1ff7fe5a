// Materials, textured quads, animators, particles and lights in files: fields read by name, and
// bad values (an unknown draw mode, a track on a missing object, a negative lifetime) reported
// with their file, object and field while the rest loads.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Light2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// One scene mixes good and bad values on purpose. The first half checks that each bad value is
// named in the log, the second that the values beside it were still read.
TEST(VisualsFile, ReadsTheVisualComponentsAndReportsBadValuesAtTheirFields) {
    testing::HeadlessHost host;
    testing::TempDir dir;
    RegisterRenderTypes();
    assets::Resources::SetRoot(dir.path());
    // Scene loading from files has to be installed before LoadScene, which then finds
    // Visuals.scene.json under the root by the name Visuals.
    assets::InstallSceneFiles();
    auto png = EncodePng(Image::Filled(4, 4, {255, 255, 255, 255}));
    ASSERT_TRUE(png);
    // Takes a view but writes a string. A failed ASSERT in here ends only the lambda, not the
    // test.
    auto write = [&](const char* path, std::string_view text) {
        ASSERT_TRUE(files::WriteFileAtomic(dir.path() / path, std::string(text)));
    };
    // Built from iterators because PNG data contains zero bytes, at which a C string would end.
    write("Textures/Art.png", std::string(png->begin(), png->end()));
    // The good material: underTexture and overlayStrength refer by name to entries in the textures
    // and floats lists, and those entries are read back below.
    write("Materials/Mirror.json", R"({"type": "Material", "mode": "Layered", "renderQueue": 2500,
        "underTexture": "_BGArt", "overlayTexture": "_Crack", "overlayStrength": "_Fade",
        "textures": [{"name": "_BGArt", "texture": "Textures/Art", "offset": [0.5, 0]}],
        "floats": [{"name": "_Fade", "value": 0.25}], "colors": [{"name": "_Color", "value": "#FF000080"}]})");
    // Shiny is not a known mode. The render queue next to it is valid, and is there to show that
    // one bad field doesn't discard the others.
    write("Materials/Shiny.json", R"({"type": "Material", "mode": "Shiny", "renderQueue": 1000})");
    // Bad on purpose are the track aimed at Root/Gone, the track whose key value is the single
    // number 3, and the lifetime of -1. The startSpeed of [2, 1] is reversed but accepted.
    write("Visuals.scene.json", R"({
      "objects": [
        {"name": "Root", "children": [
          {"name": "Mirror", "components": [
            {"type": "MeshRenderer", "material": "Materials/Mirror", "size": [2, 3], "uvRect": [0, 0, 0.5, 0.5]}]},
          {"name": "Odd", "components": [{"type": "MeshRenderer", "material": "Materials/Shiny"}]},
          {"name": "Lamp", "components": [{"type": "Light2D", "color": "#FFC080", "intensity": 1.5, "range": 2}]},
          {"name": "Anim", "components": [
            {"type": "Animator", "clips": [{"name": "Idle", "loop": true, "tracks": [
              {"target": "Root/Lamp", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 2, 2]}]},
              {"target": "Root/Gone", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]},
              {"property": "localPosition", "keys": [{"time": 0, "value": 3}]}]}]}]},
          {"name": "Sparks", "components": [
            {"type": "ParticleSystem", "seed": 9, "lifetime": -1, "startSpeed": [2, 1], "bursts": [{"time": 0, "count": 3}]}]}
        ]}
      ]})");

    // A false result here means that errors were reported, not that nothing was loaded: the
    // objects exist and are looked up below.
    auto scene = SceneManager::LoadScene("Visuals");
    EXPECT_FALSE(scene) << "the load reports its errors";
    // All messages are joined into one string, so the checks depend neither on the order of the
    // reports nor on how they are split into entries. Each check prints the whole log when it
    // fails.
    const std::string log = [&] {
        std::string all;
        for (const auto& e : host.log().entries()) all += e.message + "\n";
        return all;
    }();
    // File and field are searched for separately, so the wording between them may change without
    // breaking the test.
    EXPECT_NE(log.find("Materials/Shiny"), std::string::npos) << log;
    EXPECT_NE(log.find("mode"), std::string::npos) << log;
    EXPECT_NE(log.find("Root/Gone"), std::string::npos) << log;
    // Comes from the third track, where a localPosition key holds 3 instead of three numbers.
    EXPECT_NE(log.find("must hold a list of 3 numbers"), std::string::npos) << log;
    EXPECT_NE(log.find("Sparks"), std::string::npos) << log;
    EXPECT_NE(log.find("lifetime"), std::string::npos) << log;
    EXPECT_NE(log.find("must not be negative"), std::string::npos) << log;

    // The rest loaded.
    auto* mirror = GameObject::Find("Root/Mirror")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mirror && mirror->sharedMaterial());
    const Material& m = *mirror->sharedMaterial();
    EXPECT_EQ(m.mode(), MaterialMode::Layered);
    EXPECT_EQ(m.renderQueue(), 2500);
    // The renderer sets no queue of its own in the file, so it reports the one from its material.
    EXPECT_EQ(mirror->renderQueue(), 2500);
    EXPECT_TRUE(m.GetTexture("_BGArt"));
    EXPECT_EQ(m.GetTextureOffset("_BGArt"), glm::vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_Fade"), 0.25f);
    // The colour is #FF000080, and its last pair is the alpha: hex 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(m.color().a, 128.0f / 255.0f);
    EXPECT_EQ(mirror->size(), glm::vec2(2, 3));
    EXPECT_EQ(mirror->uvRect(), (Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(GameObject::Find("Root/Odd")->GetComponent<MeshRenderer>()->sharedMaterial()->renderQueue(), 1000)
        << "the bad mode alone is left out";

    auto* lamp = GameObject::Find("Root/Lamp")->GetComponent<Light2D>();
    ASSERT_TRUE(lamp);
    EXPECT_FLOAT_EQ(lamp->intensity(), 1.5f);
    EXPECT_FLOAT_EQ(lamp->range(), 2.0f);

    auto* anim = GameObject::Find("Root/Anim")->GetComponent<Animator>();
    ASSERT_TRUE(anim && anim->clips().size() == 1u);
    // The two reported tracks still count here: a bad track stays in the clip's list and doesn't
    // shift the others.
    EXPECT_EQ(anim->clips()[0].tracks.size(), 3u);
    // One second is half way between the keys at 0 and 2, where the scale goes from 1 to 2. The
    // test asks only for more than 1, so it doesn't depend on the exact frame times. Nothing here
    // starts the clip by hand.
    host.headless().StepSeconds(1.0);
    EXPECT_GT(lamp->transform()->localScale().x, 1.0f) << "the good track plays";

    auto* sparks = GameObject::Find("Root/Sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->seed, 9u);
    // The negative lifetime is dropped rather than clamped to zero, so the component keeps the
    // value it was built with.
    EXPECT_FLOAT_EQ(sparks->lifetime.min, 1.0f) << "the default stays";
    EXPECT_FLOAT_EQ(sparks->startSpeed.min, 1.0f) << "ranges come in either order";
    EXPECT_FLOAT_EQ(sparks->startSpeed.max, 2.0f);
}

}  // namespace
}  // namespace engine
