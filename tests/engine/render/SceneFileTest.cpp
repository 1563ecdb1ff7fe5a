// The renderer's components in scene files: fields read by name, and a bad sprite reference
// reported at its object and field while the rest of the scene loads.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Writes a small project into a temporary directory (a texture, a sprite sheet that cuts it and a
// scene that uses the sheet) and loads the scene by name. The resource root, component types,
// scene loader and sorting layers are all set up before the load, since the scene refers to them
// by name. One sprite reference is wrong on purpose: the load must return an error and log the
// place, yet still create the objects. The rest reads the fields back from the live components.
TEST(SceneFile, ReadsCamerasSpritesAndCollidersAndReportsABadSpriteAtItsField) {
    testing::HeadlessHost host;
    testing::TempDir dir;
    RegisterRenderTypes();
    assets::Resources::SetRoot(dir.path());
    assets::InstallSceneFiles();
    // The scene names the layer "Pieces", which has to be in the table by the time the renderer's
    // field is read.
    ASSERT_TRUE(SortingLayer::SetLayerNames({"Default", "Pieces"}));
    // Eight pixels a side leave room for the 4 x 4 rectangle that the sheet cuts out.
    auto png = EncodePng(Image::Filled(8, 8, {255, 255, 255, 255}));
    ASSERT_TRUE(png);
    // The string is built from a range of bytes, so the zero bytes inside the PNG are kept.
    ASSERT_TRUE(files::WriteFileAtomic(dir.path() / "Textures/White.png", std::string(png->begin(), png->end())));
    // References are written without an extension: "Textures/White" stands for the .png above and
    // "Sprites/Ui" for this .json.
    ASSERT_TRUE(files::WriteFileAtomic(dir.path() / "Sprites/Ui.json",
                                       R"({"type": "SpriteSheet", "texture": "Textures/White",
                                           "sprites": [{"name": "Dot", "rect": [0, 0, 4, 4]}]})"));
    // The values differ from one another so that a mixed-up field would show. The culling mask 512
    // is bit 9, the layer given to Token, and only the sprite name "Nope" is invalid.
    ASSERT_TRUE(files::WriteFileAtomic(dir.path() / "Board.scene.json", R"({
      "objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [
          {"type": "Camera", "orthographicSize": 2, "rect": [0, 0, 0.5, 1], "depth": 3, "cullingMask": 512,
           "clearFlags": "Depth", "backgroundColor": "#FF0000"}]},
        {"name": "Token", "layer": 9, "components": [
          {"type": "SpriteRenderer", "sprite": {"sheet": "Sprites/Ui", "name": "Dot"}, "sortingLayer": "Pieces",
           "sortingOrder": 4, "color": [1, 1, 1, 0.5], "flipX": true, "drawMode": "Sliced", "size": [2, 3]},
          {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 0]},
          {"type": "CircleCollider", "enabled": false, "radius": 0.25}]},
        {"name": "Broken", "components": [
          {"type": "SpriteRenderer", "sprite": {"sheet": "Sprites/Ui", "name": "Nope"}}]}
      ]})"));

    auto scene = SceneManager::LoadScene("Board");
    // A failed result does not mean an empty scene: the objects are looked up below all the same.
    EXPECT_FALSE(scene) << "the load reports its error";
    EXPECT_TRUE(host.log().Contains("sprite sheet 'Sprites/Ui' has no sprite 'Nope'"));
    EXPECT_TRUE(host.log().Contains("Broken"));

    // Found through the "MainCamera" tag given in the file.
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->orthographicSize(), 2);
    EXPECT_EQ(cam->rect(), (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(cam->depth(), 3);
    EXPECT_EQ(cam->cullingMask(), 512u);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    // A colour with six hex digits has no alpha part, so alpha must come out as 1.
    EXPECT_EQ(cam->backgroundColor(), Color(1, 0, 0, 1));

    GameObject* token = GameObject::Find("Token");
    ASSERT_TRUE(token);
    auto* sprite = token->GetComponent<SpriteRenderer>();
    // Tests the component first and its sprite second, because the next line goes through both
    // pointers.
    ASSERT_TRUE(sprite && sprite->sprite());
    EXPECT_EQ(sprite->sprite()->name(), "Dot");
    EXPECT_EQ(sprite->sortingLayerName(), "Pieces");
    EXPECT_EQ(sprite->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(sprite->size(), glm::vec2(2, 3));
    EXPECT_EQ(token->GetComponent<BoxCollider>()->size(), glm::vec3(2, 2, 0));
    // "enabled" is read on the component itself, while the object and its other components stay
    // active.
    EXPECT_FALSE(token->GetComponent<CircleCollider>()->enabled());
    EXPECT_TRUE(GameObject::Find("Broken")->GetComponent<SpriteRenderer>()) << "the component stays, without the field";
}

}  // namespace
}  // namespace engine
