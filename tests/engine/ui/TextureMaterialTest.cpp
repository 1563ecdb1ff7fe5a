// A texture widget drawing a material: it draws the material's layers and follows changes to the
// shared material in the next frame.

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/render/Material.h"
#include "engine/ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

TEST(TextureMaterial, TheWidgetDrawsTheSharedMaterialAndFollowsItsChanges) {
    UiWorld w;
    MaterialRef m = Material::Create(MaterialMode::Layered);
    const TexturePtr art = Texture::Solid(Color(1, 0, 0)), frame = Texture::Solid(Color(0, 1, 0));
    m->setUnderTexture("_BGArt");
    m->SetTexture("_BGArt", art);
    m->setMainTexture(frame);
    UITexture* a = w.Child("a", {100, 100})->AddComponent<UITexture>();
    UITexture* b = w.Child("b", {100, 100})->AddComponent<UITexture>();
    a->setMaterial(m);
    b->setMaterial(m);
    w.Step();
    ASSERT_EQ(a->geometry().quads().size(), 2u);
    EXPECT_EQ(a->geometry().quads()[0].texture, art.get()) << "the art beneath the frame";
    EXPECT_EQ(a->geometry().quads()[1].texture, frame.get());

    const TexturePtr other = Texture::Solid(Color(0, 0, 1));
    m->SetTexture("_BGArt", other);
    w.Step();
    for (UITexture* t : {a, b}) EXPECT_EQ(t->geometry().quads()[0].texture, other.get());

    m->SetTextureOffset("_BGArt", {0.5f, 0.0f});  // scrolled: cut where the texture repeats
    w.Step();
    EXPECT_EQ(b->geometry().quads().size(), 3u);
}
