// Golden pictures of the title scene drawn offscreen by SDL's software renderer on the fixed
// clock: the main menu, the options menu with the language list open, the loading screen and the
// loading error. VOR_UPDATE_GOLDEN=1 writes them again after a change meant to alter them.

#include <filesystem>

#include "engine/core/Random.h"
#include "tests/frontend/TitleScreen/TitleWorld.h"
#include "tests/support/Golden.h"

namespace title_test {
namespace {

class TitleGolden : public TitleWorld {
protected:
    void SetUp() override {
        ServeSampleBundles();
        engine::Random::InitState(29);
    }
    void TearDown() override { offscreen.reset(); }
    /// Draws the next frame offscreen (the renderer joins only then: drawing every frame of the
    /// intro in software would only cost time) and compares it with the golden picture.
    void Expect(const char* name) {
        offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{1280, 720});
        ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
        host.Step(1);
        auto image = offscreen->render->Capture();
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_SOURCE_DIR) / "tests/frontend/golden" / name);
    }
    std::unique_ptr<vor_test::OffscreenRender> offscreen;
};

TEST_F(TitleGolden, TheMainMenu) {
    ReachMainMenu();
    Expect("title_main_menu.png");
}

TEST_F(TitleGolden, TheOptionsWithTheLanguageListOpen) {
    ReachMainMenu();
    menu->ShowOptions();
    options->PopupLanguage->Show();
    Run(0.5);
    Expect("title_options_languages.png");
}

TEST_F(TitleGolden, TheLoadingScreen) {
    SeenEveryPanel();
    ASSERT_NE(LoadTitle(), nullptr);
    ChooseNewGame();
    transitions->TransitionToLoadingScreen();
    ASSERT_TRUE(StepUntil([this] { return transitions->loadingCompleted(); }));
    Run(1.0);
    Expect("title_loading.png");
}

TEST_F(TitleGolden, TheLoadingError) {
    SeenEveryPanel();
    ASSERT_NE(LoadTitle(), nullptr);
    ChooseNewGame();
    ShowLoadingErrorOfAMissingBundle();
    Run(2.0);
    Expect("title_loading_error.png");
}

}  // namespace
}  // namespace title_test
