// A golden picture of the sample prologue drawn offscreen by SDL's software renderer: the
// background, every line of the story and the prompt, after the first tap and the fade.

#include <filesystem>

#include "session/Models/Cutscene.h"
#include "tests/session/Vor/Cutscene/CutsceneWorld.h"
#include "tests/support/Golden.h"

namespace cutscene_test {
namespace {

class CutsceneGolden : public CutsceneWorld {};

TEST_F(CutsceneGolden, ThePrologueWithAllItsTextAndThePrompt) {
    vor_test::OffscreenRender offscreen(host.headless().world(), {960, 540});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    Vor_CutsceneController* c = LoadScene();
    ASSERT_NE(c, nullptr);
    Vor_CutsceneController::HalfTransitionAndPlay(Cutscene::GHO_Prologue, true);
    ASSERT_TRUE(StepUntil([&] { return c->PlacedTemplate() != nullptr; }));
    host.headless().StepSeconds(0.7);
    Tap();
    ASSERT_TRUE(c->ShowingSkip());
    host.headless().StepSeconds(1.2);  // the fade-in and the labels' 0.5 s reveal are over

    auto image = offscreen.render->Capture();
    ASSERT_TRUE(image) << image.error().message;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "cutscene_prologue.png");
}

}  // namespace
}  // namespace cutscene_test
