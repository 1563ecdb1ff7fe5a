// Golden images of the kit drawn offscreen by SDL's software renderer: an alert (a responsive
// pop-up) with a default and a destructive button and two stacked toasts, in Small and in Big.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "services/interface/UserInterface/Alerts/AlertController.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"
#include "tests/services/interface/KitWorld.h"
#include "tests/support/Golden.h"

using namespace VelmoraNet::UserInterface;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

// Draws an alert and two toasts into an offscreen window and compares the captured pictures with
// stored ones. KitWorld supplies the services and the kit, while a real window and a software
// renderer take the place of its null display for drawing. The same widgets are shot twice, first
// in Small and then in Big.
TEST(KitGoldenTest, AnAlertAndTwoToastsInSmallAndInBig) {
    // The last argument is 0, so a video driver already set in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr glm::ivec2 kSize{640, 360};
    KitWorld w({.window = kSize});
    auto window = engine::Window::Create({.title = "golden", .width = kSize.x, .height = kSize.y, .resizable = false});
    ASSERT_TRUE(window) << window.error().message;
    // Replaces the null display that KitWorld installed, so the interface is laid out for the
    // window that is drawn.
    engine::Screen::Install(window->get());
    auto backend = engine::SdlRenderer::Create((*window)->sdl(), {.kind = engine::RendererKind::Software, .vsync = false});
    ASSERT_TRUE(backend) << backend.error().message;
    engine::RenderSystem render(w.world(), std::move(*backend));

    w.SetDisplayMode(DisplayMode::Small);
    AlertController* alert = AlertController::InstantiateAlertController(
        "Leave the game?", "Your progress is saved; you can go on from the title screen.");
    ASSERT_NE(alert, nullptr);
    alert->AddAction("Stay", AlertController::ButtonStyle::Default, nullptr);
    alert->AddAction("Leave", AlertController::ButtonStyle::Destructive, nullptr);
    ASSERT_NE(ToasterController::InstantiateToaster("Saved", "The game was saved.", true, true,
                                                    ToasterController::Anchor::TopLeft),
              nullptr);
    ASSERT_NE(ToasterController::InstantiateToaster("Offline", "Cloud saves wait until the network is back.", true,
                                                    true, ToasterController::Anchor::TopLeft),
              nullptr);

    // Returns nothing, as ASSERT_TRUE requires. A failed capture leaves only this lambda, so the
    // second shot is still taken.
    const auto shoot = [&](const char* name) {
        w.Step(60);  // faded in, slid into place
        auto image = render.Capture();
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "interface" / "golden" /
                                                  (std::string(name) + ".png"));
    };
    shoot("KitSmall");
    // Nothing is created anew between the shots, so the second picture shows live widgets adapting
    // to the change of mode.
    w.SetDisplayMode(DisplayMode::Big);
    shoot("KitBig");
    // The window is declared after w and so is destroyed before KitWorld's destructor clears the
    // screen; clearing it here keeps Screen from pointing at a window that is gone.
    engine::Screen::Install(nullptr);
}

}  // namespace
