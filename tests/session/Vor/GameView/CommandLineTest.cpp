// The developer console: its command table, its key toggle (ignored while typing) and the lines
// it prints.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "session/Models/MonsterModel.h"
#include "session/Vor/GameView/UICommandLine.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/session/Vor/GameView/GameViewFixture.h"

namespace vortest {
namespace {

class CommandLineTest : public GameViewFixture {
protected:
    static std::string Run(const char* line) { return UICommandLine::ExecuteCommand(UICommandLine::Split(line)).value_or("<none>"); }
};

// Compared character for character with the console's answer, so wording and spelling here have to
// follow it.
constexpr const char* kTooFew = "Insufficent number of arguments provided. 0 given, expected 1.";
constexpr const char* kPhaseOnly = "This command can only be executed during the investigator phase";

TEST_F(CommandLineTest, CommandsAnswerByTheTableOutsideAndInsideTheInvestigatorPhase) {
    struct Case {
        const char* line;
        const char* output;
    };
    // No controller exists yet. The two cl_spawnmonster rows show the order of the checks: without
    // an argument the answer is about the count, and with one it is about the phase.
    const Case outside[] = {
        {"", "No command given"},
        {"   ", "No command given"},
        {"cl_fly", "Unknown command"},
        {"cl_spawnmonster", kTooFew},
        {"cl_showdebug", kTooFew},
        {"cl_spawnmonster Mon_Ghoul", kPhaseOnly},
        {"CL_PrintCollection", kPhaseOnly},
        {"cl_save", "This command cannot be executed right now"},
        {"cl_showdebug 1", "<none>"},
    };
    // The last row, cl_showdebug 1, leaves the flag on for the check after the loop.
    for (const Case& c : outside) EXPECT_EQ(Run(c.line), c.output) << c.line;
    EXPECT_TRUE(Vor_GameViewManager::ShowDebugInfo);
    EXPECT_EQ(Run("  CL_SHOWDEBUG    0  "), "<none>");
    EXPECT_FALSE(Vor_GameViewManager::ShowDebugInfo) << "case and spaces do not matter";
    // The flag is already false here, so this shows that "yes" does not count as true.
    EXPECT_EQ(Run("cl_showdebug yes"), "<none>");
    EXPECT_FALSE(Vor_GameViewManager::ShowDebugInfo) << "a non-integer changes nothing";

    StartController();
    // The controller starts in Setup, so ending one phase reaches the Investigator phase that the
    // guarded commands ask for.
    GameController::EndCurrentPhase(false);  // Investigator
    VorDBManager::CollectionManager()->Reset();
    // The two refusals tell the lookups apart: a number is reported as an id, other text as an
    // asset name.
    const Case inside[] = {
        {"cl_spawnmonster 99", "Unable to spawn monster with id 99. Id is unknown or an insufficient number remain."},
        {"cl_spawnmonster Mon_Nobody",
         "Unable to spawn monster with asset name Mon_Nobody. Name is unknown or an insufficient number remain."},
        // Found by id or by name in any case; the spawn gives no monster yet, so nothing is printed.
        {"cl_spawnmonster 1", "<none>"},
        {"cl_spawnmonster mon_GHOUL RENAMED", "<none>"},
        {"cl_printcollection", "<none>"},
        {"cl_save", "<none>"},
    };
    for (const Case& c : inside) EXPECT_EQ(Run(c.line), c.output) << c.line;
    EXPECT_TRUE(std::filesystem::exists(GameData::GameDataPath())) << "cl_save saved";
}

TEST(CommandLinePanelTest, TheKeyTogglesTheConsoleUnlessTheInputHasTheFocusAndALineIsPrinted) {
    vor_ui_test::UiWorld w;
    auto* panel = w.Child("Panel_DeveloperConsole", {1280, 240});
    // Kept inactive until the tween, input and label are assigned, so the console first becomes
    // active with its references in place.
    panel->SetActive(false);
    auto* slide = panel->AddComponent<engine::ui::TweenPosition>();
    slide->to = glm::vec3(0, -240, 0);
    slide->setDuration(0.25f);
    slide->setEnabled(false);
    auto* inputGo = w.Child("Input", {600, 40}, {0, 0}, panel);
    auto* text = w.Child("Text", {600, 40}, {0, 0}, inputGo)->AddComponent<engine::ui::UILabel>();
    auto* input = inputGo->AddComponent<engine::ui::UIInput>();
    input->label = text;
    auto* output = w.Child("Output", {600, 200}, {0, 0}, panel)->AddComponent<engine::ui::UILabel>();
    auto* console = panel->AddComponent<UICommandLine>();
    console->_tweenShowHide = slide;
    console->_input = input;
    console->_labelOutput = output;
    panel->SetActive(true);
    w.Step();

    // Shift goes down before the key and up after it; the closing step lets the release through,
    // so a later key press starts without Shift.
    auto shiftQuote = [&] {
        w.input().Post(engine::KeyEvent{engine::KeyCode::LeftShift, true});
        w.Key(engine::KeyCode::BackQuote);
        w.input().Post(engine::KeyEvent{engine::KeyCode::LeftShift, false});
        w.Step();
    };
    w.Key(engine::KeyCode::BackQuote);  // without Shift: nothing
    EXPECT_FALSE(UICommandLine::IsOpen());
    shiftQuote();
    EXPECT_TRUE(UICommandLine::IsOpen());
    // Longer than the 0.25 s slide, so the panel has come to rest.
    w.StepSeconds(0.4);
    EXPECT_TRUE(input->isSelected()) << "the input takes the focus once the panel is in";
    shiftQuote();  // typing: the back-quote is text, not the toggle
    EXPECT_TRUE(UICommandLine::IsOpen());

    input->setValue("cl_spawnmonster");
    console->OnSubmit();
    input->setValue("cl_showdebug 1");
    console->OnSubmit();
    // Every submitted line is echoed after a line break. The first also has an answer, on a line
    // of its own; the second succeeds silently and adds only its echo.
    EXPECT_EQ(output->text(), std::string("\r\ncl_spawnmonster\r\n") + kTooFew + "\r\ncl_showdebug 1");
    EXPECT_EQ(input->value(), "");

    // With the focus still on the input, the key would be taken as text, as above, and the console
    // would stay open.
    input->setSelected(false);
    shiftQuote();
    EXPECT_FALSE(UICommandLine::IsOpen());
    w.StepSeconds(0.4);
    EXPECT_FALSE(input->isSelected());
    // The submitted cl_showdebug 1 switched this static flag on, and this test has no fixture to
    // reset it.
    Vor_GameViewManager::ShowDebugInfo = false;
}

}  // namespace
}  // namespace vortest
