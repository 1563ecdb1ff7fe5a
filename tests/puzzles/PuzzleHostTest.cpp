// The puzzle host: one callback per view, the board refused while a puzzle shows, the completion
// banner on the fixed clock, the ability icons, and the openings that cannot show a puzzle.

#include "engine/input/Input.h"
#include "puzzles/Actions/DisplayCodePuzzle.h"
#include "puzzles/Actions/DisplayLockPuzzle.h"
#include "puzzles/Actions/DisplayRotatePuzzle.h"
#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "session/Models/VorDBManager.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using CodeData = CodePuzzleManagerBase::CodePuzzleData;

// SolutionSize is taken from the list, so the two can't disagree. With a SymbolSize of 6, the
// symbols run from 0 to 5.
std::shared_ptr<CodeData> Code(std::vector<int> solution) {
    auto d = std::make_shared<CodeData>();
    d->SolutionSize = static_cast<int>(solution.size());
    d->SymbolSize = 6;
    d->PuzzleSolution.assign(solution.begin(), solution.end());
    return d;
}

class PuzzleHost : public PuzzleWorld {};

TEST_F(PuzzleHost, ADoubleCloseGivesOneCallbackAndTheBoardStaysRefusedInsideIt) {
    AddHost();
    int calls = 0;
    bool visibleInside = false;
    // The callback runs inside PuzzleClosedEvent, before the host lets go of the view, which is
    // why IsVisible is still true here and false once the call has returned.
    ASSERT_TRUE(PuzzleViewController::StartCodePuzzle(Code({0, 1, 2, 3}), [&](bool completed) {
        ++calls;
        visibleInside = PuzzleViewController::IsVisible();
        EXPECT_FALSE(completed);
    }));
    host.Step();
    ASSERT_TRUE(PuzzleViewController::IsVisible());
    PuzzleViewBase* view = PuzzleViewController::Instance()->CurrentPuzzle();
    view->PuzzleClosedEvent(false);
    // The second close goes through the same pointer, so the view has to outlive its first close,
    // and it must not reach the callback again.
    view->PuzzleClosedEvent(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(PuzzleViewController::IsVisible());
}

// A script may open its next puzzle from the close callback: the new view stays and closes in turn.
TEST_F(PuzzleHost, APuzzleOpenedFromTheCloseCallbackStays) {
    AddHost();
    std::vector<bool> outcomes;
    ASSERT_TRUE(PuzzleViewController::StartCodePuzzle(Code({0, 1, 2, 3}), [&](bool completed) {
        outcomes.push_back(completed);
        // The host is still closing the first view at this point. Clearing the current puzzle
        // after the callback, without checking which one it is, would throw away the one opened
        // here.
        PuzzleViewController::StartCodePuzzle(Code({1, 1, 1, 1}), [&](bool again) { outcomes.push_back(again); });
    }));
    host.Step();
    PuzzleViewBase* first = PuzzleViewController::Instance()->CurrentPuzzle();
    first->PuzzleClosedEvent(false);
    host.Step();
    PuzzleViewBase* second = PuzzleViewController::Instance()->CurrentPuzzle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(PuzzleViewController::IsVisible());
    second->PuzzleClosedEvent(true);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(PuzzleViewController::IsVisible());
}

// A second opening while a puzzle shows fails at once; the one showing keeps its callback.
TEST_F(PuzzleHost, ASecondOpeningWhileAPuzzleShowsFailsAndTheFirstKeepsItsCallback) {
    AddHost();
    std::vector<std::string> outcomes;
    ASSERT_TRUE(PuzzleViewController::StartCodePuzzle(Code({0, 1, 2, 3}), [&](bool completed) {
        outcomes.push_back(completed ? "first solved" : "first failed");
    }));
    host.Step();
    PuzzleViewBase* first = PuzzleViewController::Instance()->CurrentPuzzle();
    // The return value is true though the opening is refused. The refusal comes through the
    // callback, at once, so "second failed" is in the list before the first puzzle closes.
    ASSERT_TRUE(PuzzleViewController::StartCodePuzzle(Code({1, 1, 1, 1}), [&](bool completed) {
        outcomes.push_back(completed ? "second solved" : "second failed");
    }));
    EXPECT_TRUE(host.log().Contains("A puzzle is already open"));
    EXPECT_EQ(PuzzleViewController::Instance()->CurrentPuzzle(), first);
    first->PuzzleClosedEvent(true);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second failed", "first solved"}));
    EXPECT_FALSE(PuzzleViewController::IsVisible());
}

TEST_F(PuzzleHost, ASolvedPuzzleSoundsAtOnceShowsItsBannerSixSecondsThenClosesSolved) {
    AddSounds();
    AddHost();
    auto* action = AddScript<Actions::DisplayCodePuzzle>("Board/Door");
    action->PredeterminedSolution = std::string("0213");
    AddRegistry();
    Enter(*action);
    ASSERT_TRUE(PuzzleViewController::IsVisible());
    // Multi-touch is off while the puzzle shows and on again after the close.
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(Played(SoundID::UI_UISlideIn), 1);
    auto* view = dynamic_cast<CodePuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle());
    ASSERT_NE(view, nullptr);

    // A guess shorter than the code (a board with a slot missing) is refused, not scored.
    view->CodePuzzle->SubmitGuess({0, 2});
    EXPECT_TRUE(host.log().Contains("A code guess of 2 symbols is refused: the code has 4"));
    EXPECT_EQ(Played(SoundID::Puzzles_Complete), 0);
    view->CodePuzzle->SubmitGuess({0, 2, 1, 3});
    EXPECT_EQ(Played(SoundID::Puzzles_Complete), 1);
    // The winning guess plays the completion sound in place of the guess sound.
    EXPECT_EQ(Played(SoundID::Puzzles_Guess), 0);
    ASSERT_NE(view->Banner(), nullptr);
    // Three checks around the banner: at 5.9 seconds it still holds the script, at 6.1 the
    // slide-out has begun, and at 6.6 the slide-out is over and the script has moved to Won.
    StepSeconds(5.9);
    EXPECT_EQ(StateOf(*action), "Puzzle");
    EXPECT_EQ(Played(SoundID::UI_UISlideOut), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Played(SoundID::UI_UISlideOut), 1);
    StepSeconds(0.5);  // the slide-out
    EXPECT_EQ(StateOf(*action), "Won");
    EXPECT_FALSE(PuzzleViewController::IsVisible());
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(PuzzleHost, TheHostTemplateBringsTheHostAndTheRegistry) {
    auto file = engine::assets::Resources::TryLoad<engine::assets::Template>("Puzzles/PuzzleHost");
    ASSERT_TRUE(file) << file.error().message;
    auto built = engine::assets::InstantiateChecked(**file);
    ASSERT_TRUE(built.ok());
    ASSERT_NE(PuzzleViewController::Instance(), nullptr);
    EXPECT_TRUE(Vor_PuzzleManager::InstanceExists());
    // A model with no pieces is enough to show the view when it is started directly. The layout
    // checks tested further down apply when an action draws the puzzle.
    ASSERT_TRUE(PuzzleViewController::StartLockPuzzle(std::make_shared<LockPuzzleManagerBase::LockPuzzleData>(), [](bool) {}));
    EXPECT_TRUE(PuzzleViewController::IsVisible());
}

TEST_F(PuzzleHost, TheAbilityIconIsOneCharacterOfTheIconFont) {
    // Values 0 to 4 have icons of their own; 5 and the values beyond either end, 6 and -1, give
    // 0xF205.
    const std::pair<int, char32_t> cases[] = {{0, 0xF200}, {1, 0xF201}, {2, 0xF202}, {3, 0xF203},
                                              {4, 0xF204}, {5, 0xF205}, {6, 0xF205}, {-1, 0xF205}};
    for (auto [value, code] : cases) {
        const std::string text = AbilityIconText(static_cast<PuzzleAbilityType>(value));
        // UTF-8 takes three bytes for code points from 0x0800 to 0xFFFF.
        ASSERT_EQ(text.size(), 3u);
        // Puts the code point together from 4, 6 and 6 bits. For 0xF200 the bytes are EF 88 80,
        // giving 0xF000 + 0x200 + 0. The masks also remove the sign bits that a signed char brings
        // along when widened.
        const char32_t decoded = ((text[0] & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F);
        EXPECT_EQ(decoded, code) << value;
    }
}

// Openings that cannot show a puzzle close as given up at once, so the script never waits.
TEST_F(PuzzleHost, OpeningsThatCannotShowAPuzzleFailAtOnce) {
    // The templates flag goes to AddHost. The rotate flag picks the rotate action and empties only
    // that prefab, so a host that has its other templates still fails for this one kind.
    struct Case {
        const char* name;
        bool host, templates, rotate;
        const char* error;
    };
    const Case cases[] = {
        {"no host", false, false, false, "No puzzle host for Board/Door/Puzzle; the puzzle closes unsolved"},
        {"a template without its view", true, false, false, "has no puzzle view; the puzzle closes unsolved"},
        {"a host without that kind's template", true, true, true, "has no puzzle view; the puzzle closes unsolved"},
    };
    for (const Case& c : cases) {
        NewBoard();
        // Two cases expect the same message, so a line left from the one before would hide a miss.
        host.log().Clear();
        if (c.host) {
            PuzzleViewController* h = AddHost(c.templates);
            if (c.rotate) h->RotatePuzzlePrefab = {};
        }
        AddRegistry();
        // The two actions are different types and the conditional needs a common one, hence the
        // cast to the base.
        engine::fsm::Action* action = c.rotate ? static_cast<engine::fsm::Action*>(AddScript<Actions::DisplayRotatePuzzle>("Board/Door"))
                                               : AddScript<Actions::DisplayCodePuzzle>("Board/Door");
        Enter(*action);
        // No time is stepped after Enter: the script has to be in Lost already, with multi-touch
        // on.
        EXPECT_EQ(StateOf(*action), "Lost") << c.name;
        EXPECT_FALSE(PuzzleViewController::IsVisible()) << c.name;
        EXPECT_TRUE(engine::Input::multiTouchEnabled()) << c.name;
        EXPECT_TRUE(host.log().Contains(c.error)) << c.name;
    }
}

// A drawn layout gets the checks of a saved one: one that cannot be played fails the opening.
TEST_F(PuzzleHost, ADrawnLockLayoutIsCheckedBeforeItOpens) {
    // The first key lies on row 3 with no orientation given, and opens. The second is set vertical
    // on row 4 and is refused.
    const struct {
        const char* pieces;
        bool opens;
    } cases[] = {
        {R"([{"PieceLength": 2, "PiecePosX": 0, "PiecePosY": 3, "IsGoalPiece": true}])", true},
        {R"([{"PieceLength": 2, "PiecePosX": 0, "PiecePosY": 4, "Orientation": "Vertical", "IsGoalPiece": true}])", false},
    };
    for (const auto& c : cases) {
        NewBoard();
        host.log().Clear();
        auto db = VorDatabase::FromText(std::string(R"({"type": "VorDatabase", "_puzzlesLock": [{"name": "Lock_Drawn", "PuzzlePieces": )") +
                                            c.pieces + "}]}",
                                        "Test/Db.json");
        ASSERT_TRUE(db) << db.error().message;
        // The database is reached through static calls and outlasts a board, so each case drops
        // the one before it and the test clears the last at its end.
        VorDBManager::Reset();
        VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
        AddHost();
        AddRegistry();
        auto* action = AddScript<Actions::DisplayLockPuzzle>("Board/Lock");
        Enter(*action);
        EXPECT_EQ(PuzzleViewController::IsVisible(), c.opens) << c.pieces;
        EXPECT_EQ(StateOf(*action), c.opens ? "Puzzle" : "Lost") << c.pieces;
        // Compared with the opposite of opens, so the message must be there when the layout is
        // refused and missing when it opens.
        EXPECT_EQ(host.log().Contains("No puzzle for Board/Lock/Puzzle: the lock layout Lock_Drawn cannot be played: the key"),
                  !c.opens)
            << c.pieces;
        if (c.opens) {
            auto* view = dynamic_cast<LockPuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle());
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->LockPuzzle->LabelReferenceID->text(), "ID: Lock_Drawn");
        }
    }
    VorDBManager::Reset();
}

TEST_F(PuzzleHost, ALockPuzzleWithoutAModelFailsAtOnceAndIsNotRegistered) {
    AddHost();
    auto* registry = AddRegistry();
    auto* action = AddScript<Actions::DisplayLockPuzzle>("Board/Lock");
    Enter(*action);
    EXPECT_EQ(StateOf(*action), "Lost");
    EXPECT_FALSE(PuzzleViewController::IsVisible());
    // The failure leaves neither an entry in the registry nor data in the action, so there is no
    // half-made puzzle to save or resume.
    EXPECT_EQ(registry->EntryCount(), 0u);
    EXPECT_FALSE(action->HasData());
}

}  // namespace
}  // namespace puzzle_test
