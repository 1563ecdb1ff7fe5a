// Materials and textured quads: one material shared by its users and copied apart, the layers
// each draw mode draws, scrolled textures cut at their repeats, render queues ordering drawing,
// and lights added as a glow.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/MaterialDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Checks how a material becomes draw calls, at two levels. Whole-frame tests place quads before a
// camera, step a headless host and read from the renderer's counters which textures were drawn and
// in what order. The others call MaterialLayers and ForEachRepeat directly and inspect the layers
// or pieces they produce. Solid textures serve as identities: they are compared by pointer, so
// each expected list names exactly which texture was used.
TexturePtr Tex(Color c) { return Texture::Solid(c); }

// Creates an active object whose renderer refers to the given material without copying it, so
// quads given the same reference change together. A null material is accepted too, and the default
// uv shows the texture once.
MeshRenderer* AddQuad(const MaterialRef& material, glm::vec3 at, Rect uv = {0, 0, 1, 1}) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->setPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(material);
    r->setUvRect(uv);
    return r;
}

// At z = -10 the camera faces the quads around z = 0. Size 5 is half the view height, so on the
// square 100 x 100 display it sees x and y from -5 to 5. Without a camera nothing would be drawn.
void AddCamera() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->setOrthographicSize(5);
}

TEST(Material, AChangeReachesEveryUserAndACopyKeepsApart) {
    testing::HeadlessHost host({.display = {.size = {100, 100}}});
    AddCamera();
    MaterialRef shared = Material::Create();
    const TexturePtr red = Tex(Color(1, 0, 0)), blue = Tex(Color(0, 0, 1)), green = Tex(Color(0, 1, 0));
    shared->setMainTexture(red);
    MeshRenderer* a = AddQuad(shared, {-2, 0, 0});
    MeshRenderer* b = AddQuad(shared, {2, 0, 0});
    // Fixes the order as a before b, so the texture list expected further down has only one valid
    // sequence.
    b->setSortingOrder(1);
    host.Step();
    // Held by reference and read again after each Step. The lists expected below hold one frame's
    // draws only, so counts do not add up from frame to frame.
    const auto& counters = host.renderer().counters();
    EXPECT_EQ(counters.textures, (std::vector<const Texture*>{red.get()})) << "one call for both quads";

    shared->setMainTexture(blue);
    host.Step();
    EXPECT_EQ(counters.textures, (std::vector<const Texture*>{blue.get()}));

    // b's own copy takes the next change alone; the shared one is untouched by it.
    b->material()->setMainTexture(green);
    host.Step();
    // Two materials can no longer share a call, so there are two entries, with a at order 0 before
    // b at order 1.
    EXPECT_EQ(counters.textures, (std::vector<const Texture*>{blue.get(), green.get()}));
    EXPECT_EQ(a->sharedMaterial().get(), shared.get());
    // Calling material() gave b its own copy and made b refer to it, so even sharedMaterial() now
    // returns the copy.
    EXPECT_NE(b->sharedMaterial().get(), shared.get());
    EXPECT_EQ(shared->mainTexture(), blue);

    // A copied asset is independent too.
    RegisterRenderTypes();
    MaterialRef copy = assets::CopyAsset(*shared);
    copy->SetFloat("_Fade", 0.5f);
    // The float set on the copy must not appear in the original, which shows that the property
    // tables are separate.
    EXPECT_FALSE(shared->HasFloat("_Fade"));
}

TEST(Material, EachModeDrawsTheLayersItNamesAndIgnoresTheRest) {
    const TexturePtr art = Tex(Color(1, 0, 0)), frame = Tex(Color(0, 1, 0)), crack = Tex(Color(0, 0, 1));
    // One row of the table: the material to build and, for each layer in drawing order, its
    // expected texture, alpha and blend. The three vectors have equal length and are read with the
    // same index.
    struct Case {
        const char* what;
        MaterialMode mode;
        bool withArt, withCrack;
        float brightness;  // 0: not named
        std::vector<const Texture*> textures;
        std::vector<float> alphas;
        std::vector<BlendMode> blends;
    };
    // In the last row a brightness of 1.5 is split in two: a normal pass at full strength, then an
    // additive pass of the same texture carrying the remaining 0.5. In the plain rows the art and
    // crack textures are set but must be ignored.
    const std::vector<Case> cases = {
        {"plain: the main texture alone", MaterialMode::Plain, true, true, 0, {frame.get()}, {1}, {BlendMode::Alpha}},
        {"layered: art beneath, crack over at its strength", MaterialMode::Layered, true, true, 0,
         {art.get(), frame.get(), crack.get()}, {1, 1, 0.25f}, {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Alpha}},
        {"layered with no art: nothing beneath, no crash", MaterialMode::Layered, false, true, 0,
         {frame.get(), crack.get()}, {1, 0.25f}, {BlendMode::Alpha, BlendMode::Alpha}},
        {"brightness above 1 adds the main texture again", MaterialMode::Plain, false, false, 1.5f,
         {frame.get(), frame.get()}, {1, 0.5f}, {BlendMode::Alpha, BlendMode::Additive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialRef m = Material::Create(c.mode);
        m->setMainTexture(frame);
        // These three calls store only property names. The textures and the strength behind those
        // names are set separately below, and a name without a texture gives no layer.
        m->setUnderTexture("_BG");
        m->setOverlayTexture("_Crack");
        m->setOverlayStrength("_Strength");
        if (c.withArt) m->SetTexture("_BG", art);
        if (c.withCrack) m->SetTexture("_Crack", crack);
        m->SetFloat("_Strength", 0.25f);
        // No slot refers to this name, so the value must have no effect on any layer.
        m->SetFloat("_Unread", 9.0f);
        if (c.brightness > 0) {
            // Brightness takes part only once a property is named for it, so the rows with 0 leave
            // it unnamed and run without it.
            m->setBrightness("_Intensity");
            m->SetFloat("_Intensity", c.brightness);
        }
        MaterialLayer layers[kMaxMaterialLayers];
        const std::size_t n = MaterialLayers(*m, nullptr, Color::white(), layers);
        // A fatal check, because n is used below to index the expected vectors.
        ASSERT_EQ(n, c.textures.size());
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(layers[i].texture, c.textures[i]) << i;
            EXPECT_FLOAT_EQ(layers[i].color.a, c.alphas[i]) << i;
            EXPECT_EQ(layers[i].blend, c.blends[i]) << i;
        }
    }
}

TEST(Material, APropertyBlockOverridesForOneRendererOnly) {
    MaterialRef m = Material::Create();
    m->setMainTexture(Tex(Color::white()));
    m->setBrightness("_Intensity");
    m->SetFloat("_Intensity", 1.0f);
    MaterialPropertyBlock block;
    // A brightness below 1 needs no second pass; it darkens the one layer, so white comes out as
    // 0.5.
    block.SetFloat("_Intensity", 0.5f);
    MaterialLayer layers[kMaxMaterialLayers];
    ASSERT_EQ(MaterialLayers(*m, &block, Color::white(), layers), 1u);
    EXPECT_FLOAT_EQ(layers[0].color.r, 0.5f);
    // The same material without the block gives 1.0 again, so the block was consulted during the
    // call and not written into the material.
    ASSERT_EQ(MaterialLayers(*m, nullptr, Color::white(), layers), 1u);
    EXPECT_FLOAT_EQ(layers[0].color.r, 1.0f);
}

TEST(Material, AScrolledAreaIsCutWhereTheTextureRepeats) {
    struct Piece {
        glm::vec2 lo, hi, uvLo, uvHi;
    };
    std::vector<Piece> pieces;
    auto collect = [&](glm::vec2 lo, glm::vec2 hi, glm::vec2 a, glm::vec2 b) { pieces.push_back({lo, hi, a, b}); };

    // The area is 4 wide and u runs from 0.5 to 1.5. The repeat at u = 1 lies halfway, so the cut
    // falls at x = 2; the second piece starts over at u = 0 and ends at 0.5.
    ForEachRepeat({0, 0}, {4, 2}, {0.5f, 0}, {1.5f, 1}, collect);  // offset half a texture on x
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].lo, glm::vec2(0, 0));
    EXPECT_EQ(pieces[0].hi, glm::vec2(2, 2));
    EXPECT_EQ(pieces[0].uvLo, glm::vec2(0.5f, 0));
    EXPECT_EQ(pieces[0].uvHi, glm::vec2(1, 1));
    EXPECT_EQ(pieces[1].lo, glm::vec2(2, 0));
    EXPECT_EQ(pieces[1].uvLo, glm::vec2(0, 0));
    EXPECT_EQ(pieces[1].uvHi, glm::vec2(0.5f, 1));

    pieces.clear();
    // u from -0.25 to 0.75 crosses 0 and v from 1.1 to 2.1 crosses 2, one cut on each axis, which
    // gives 2 x 2 = 4 pieces.
    ForEachRepeat({0, 0}, {1, 1}, {-0.25f, 1.1f}, {0.75f, 2.1f}, collect);  // negative and past 1 on both axes
    ASSERT_EQ(pieces.size(), 4u);
    for (const Piece& p : pieces) {
        // Taking min and max makes the bounds hold whichever corner has the larger coordinate.
        EXPECT_GE(std::min(p.uvLo.x, p.uvHi.x), 0.0f);
        EXPECT_LE(std::max(p.uvLo.y, p.uvHi.y), 1.0f);
    }
}

TEST(Material, TheRenderQueueOrdersDrawingBeforeSortingOrder) {
    testing::HeadlessHost host({.display = {.size = {100, 100}}});
    AddCamera();
    MaterialRef late = Material::Create(), early = Material::Create();
    late->setMainTexture(Tex(Color(1, 0, 0)));
    early->setMainTexture(Tex(Color(0, 0, 1)));
    // The other material keeps its default queue, which must be above 2000 for early to come
    // first.
    early->setRenderQueue(2000);
    // The sorting orders argue for the opposite sequence, -5 before 5, so only the queue can
    // explain the result.
    AddQuad(late, {0, 0, 0})->setSortingOrder(-5);
    AddQuad(early, {1, 0, 0})->setSortingOrder(5);
    host.Step();
    const auto& t = host.renderer().counters().textures;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], early->mainTexture().get());
    // Lowering the queue on the live material must reorder the next frame. The reference t then
    // shows that new frame.
    late->setRenderQueue(1000);
    host.Step();
    EXPECT_EQ(t[0], late->mainTexture().get());
}

TEST(Material, AMissingMaterialOrTextureDrawsNothing) {
    testing::HeadlessHost host({.display = {.size = {100, 100}}});
    AddCamera();
    AddQuad(MaterialRef(), {0, 0, 0});
    // A layered material with no textures at all has no layer to draw, so its quad is left out
    // just like the one with a null material.
    AddQuad(Material::Create(MaterialMode::Layered), {1, 0, 0});
    host.Step();
    EXPECT_EQ(host.renderer().counters().quads, 0u);
}

}  // namespace
}  // namespace engine
