// The rotate puzzle on its dial set, played with taps through the event system: a dial is picked
// by a tap on its ring, the view's buttons turn it; the buttons' refusals, the solve, single steps
// across home in both directions, the hidden symbols, and resuming through a save.

#include "puzzles/Actions/DisplayRotatePuzzle.h"
#include "puzzles/RotatePuzzle/RotatePuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using Data = RotatePuzzleManagerBase::RotatePuzzleData;
using Orientation = Data::RotateDialOrientation;

/// Four dials (centre, inner, middle, outer) at these orientations, symbols 0 to 5 in order.
std::vector<std::shared_ptr<Data::RotateDialData>> Dials(std::array<int, 4> orientations) {
    std::vector<std::shared_ptr<Data::RotateDialData>> layout;
    // Each dial is an object of its own, so a test can change the symbols of one without touching
    // the others.
    for (int o : orientations)
        layout.push_back(std::make_shared<Data::RotateDialData>(
            Data::RotateDialData{static_cast<Orientation>(o), {0, 1, 2, 3, 4, 5}}));
    return layout;
}

// The data object is shared between the test and the open puzzle, so a turn shows up in
// data->PuzzleLayout and data->TotalMoves as well as on the board. A test opens the board, picks a
// dial and then turns it; without a pick the buttons do nothing.
class RotatePuzzle : public PuzzleWorld {
protected:
    // Sounds and host are added before the puzzle starts, and half a second is stepped before the
    // view is looked up. The result is null when no view opened, so callers assert on it before
    // using the board.
    RotatePuzzleManager* Open(std::vector<std::shared_ptr<Data::RotateDialData>> layout,
                              Data::RotatePuzzleSkin skin = Data::RotatePuzzleSkin::Stone) {
        AddSounds();
        AddHost();
        data = std::make_shared<Data>();
        data->PuzzleLayout = std::move(layout);
        data->PuzzleSkin = skin;
        // The outcome stays empty until the controller reports an end, which lets a test tell "not
        // reported" from "reported as lost".
        EXPECT_TRUE(PuzzleViewController::StartRotatePuzzle(data, [this](bool c) { outcome = c; }));
        StepSeconds(0.5);
        auto* view = ViewOf<RotatePuzzleView>();
        return view ? view->Board() : nullptr;
    }
    /// Taps a dial on its own ring, at the symbol of its sector 0 (turned with the dial).
    void Pick(RotatePuzzleManager* m, int dial) { TapObject(m->PuzzleDials[dial]->Symbols[0]->gameObject()); }
    // The button is found by its path below the view, so renaming those objects breaks the taps.
    // The default settle outlasts a turn, which is half done at 0.15 seconds; a shorter one leaves
    // the dial still moving.
    void Turn(bool right, double settle = 0.4) {
        auto* view = ViewOf<RotatePuzzleView>();
        TapObject(view->gameObject()
                      ->transform()
                      ->Find(right ? "Frame/RotateRight" : "Frame/RotateLeft")
                      ->gameObject(),
                  settle);
    }
    // The angle wraps at 360 degrees, so two readings must be compared through SignedTurn and not
    // by plain subtraction.
    static float Angle(const RotatePuzzleDial* d) {
        return d->DialTexture->transform()->localEulerAngles().z;
    }

    std::shared_ptr<Data> data;
    std::optional<bool> outcome;
};

TEST_F(RotatePuzzle, TheTurnButtonsDoNothingWithoutADialWhileItTurnsOrAfterTheSolve) {
    RotatePuzzleManager* m = Open(Dials({0, 60, 0, 0}));
    ASSERT_NE(m, nullptr);
    Turn(true);
    Turn(false);
    EXPECT_EQ(m->CurrentMoveCount(), 0) << "no dial picked";
    Pick(m, 1);
    ASSERT_EQ(m->Picked(), m->PuzzleDials[1].get());
    EXPECT_EQ(m->PuzzleDials[1]->DialTexture->color(), RotatePuzzleManager::_colorOrange);
    // Only 0.05 seconds pass before the next tap, so that tap arrives in the middle of the
    // animation and must be refused.
    Turn(true, 0.05);
    Turn(true, 0.4);  // the first turn still animates
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    // One accepted turn to the right moves the ring from 60 to 120. A second one would read 180.
    EXPECT_EQ(data->PuzzleLayout[1]->DialOrientation, Orientation::Orientation_120);
    Turn(false);
    Turn(false);
    // The two left turns go from 120 to 60 and on to 0, which solves it: three moves counted, one
    // right and two left.
    EXPECT_TRUE(m->IsComplete());
    EXPECT_EQ(data->TotalMoves, 3);
    Turn(true);
    EXPECT_EQ(m->CurrentMoveCount(), 3) << "solved: the buttons are done";
    EXPECT_EQ(m->PuzzleDials[1]->Orientation, 0);
    StepSeconds(RotatePuzzleManager::kRevealDelay + RotatePuzzleManager::kCompletedDelay + 6.5);
    EXPECT_EQ(outcome, std::optional<bool>(true));
    // The refused taps are silent: the count equals the three turns that were accepted.
    EXPECT_EQ(Played(SoundID::Puzzles_StoneRotate), 3);
}

TEST_F(RotatePuzzle, AtDifficultyZeroTheSolveComesOnlyAfterATurnBringsEveryDialHome) {
    UseSampleDatabase();
    auto* action = PuzzleScene<Actions::DisplayRotatePuzzle>();
    action->Difficulty = 0;
    action->PuzzleSkin = Data::RotatePuzzleSkin::Metal;
    Enter(*action);
    StepSeconds(1.0);
    RotatePuzzleManager* m = ViewOf<RotatePuzzleView>()->Board();
    for (const auto& d : m->PuzzleDials) EXPECT_EQ(d->Orientation, 0);
    // Every dial is home, yet the puzzle is not complete. The check comes with a turn and not with
    // the opening, so a layout that starts solved still has to be played.
    EXPECT_FALSE(m->IsComplete());
    Pick(m, 3);
    // Ring 3 goes one step out and then back. The second turn is the one that finds every dial
    // home.
    Turn(true);
    EXPECT_FALSE(m->IsComplete());
    Turn(false);
    EXPECT_TRUE(m->IsComplete());
    EXPECT_EQ(m->CompletionAnimator->GetInteger("SkinType"), 0) << "set half a second on";
    // The turn's own settle of 0.4 seconds was too short for the skin to be set; after 0.6 more
    // the animator has the value for Metal.
    StepSeconds(0.6);
    EXPECT_EQ(m->CompletionAnimator->GetInteger("SkinType"), 2);
    EXPECT_EQ(Played(SoundID::Puzzles_MetalRotate), 2);
}

TEST_F(RotatePuzzle, AFullTurnEachWayInSingleStepsTurnsSixtyDegreesAStep) {
    RotatePuzzleManager* m = Open(Dials({0, 180, 60, 0}));  // the inner ring stays away: no solve on the way
    ASSERT_NE(m, nullptr);
    Pick(m, 2);
    RotatePuzzleDial* dial = m->PuzzleDials[2].get();
    // From 60 the right turns pass 120, 180, 240, 300, 0 and end at 60 again. The left turns run
    // the same way back, so home is crossed once in each direction.
    for (const bool right : {true, false}) {
        for (int step = 0; step < 6; ++step) {
            const float before = Angle(dial);
            Turn(right, 0.15);  // half way through the turn
            // The reading at mid-turn reveals the path, which the end angle alone cannot. A dial
            // going 300 degrees the long way round would end at the same angle, but be about 150
            // degrees off on the other side here, giving the opposite sign.
            const float half = SignedTurn(before, Angle(dial));
            StepSeconds(0.3);
            const float whole = SignedTurn(before, Angle(dial));
            const char* way = right ? "clockwise" : "counter-clockwise";
            EXPECT_NEAR(whole, right ? -60.0f : 60.0f, 0.01f) << way << " step " << step;
            EXPECT_GT(half * whole, 0.0f) << way << " step " << step << ": the turn went the short way";
            EXPECT_LT(std::abs(half), 60.0f) << way << " step " << step;
        }
        EXPECT_EQ(dial->Orientation, 60) << "a full turn brings it back";
    }
}

TEST_F(RotatePuzzle, HiddenSectorsOfTheCentreShowTheCentreSprite) {
    auto layout = Dials({0, 60, 0, 0});
    // The dials are changed before the board opens, since the sprites checked below belong to the
    // symbols the dials have at that point.
    layout[0]->SymbolOrder = {0, -1, 2, -1, 4, 5};
    layout[1]->SymbolOrder = {-1, 1, 2, 3, 4, 5};
    RotatePuzzleManager* m = Open(layout, Data::RotatePuzzleSkin::Metal);
    ASSERT_NE(m, nullptr);
    // The same -1 leads to different sprites: the centre shows "Center" and a ring shows "-1".
    // Both take the larger size of 52 by 98, while a visible symbol is 38 by 72.
    const struct {
        int dial, sector;
        const char* sprite;
        float width, height;
    } cases[] = {{0, 0, "Rotate_Metal_0", 38, 72},
                 {0, 1, "Rotate_Metal_Center", 52, 98},
                 {0, 3, "Rotate_Metal_Center", 52, 98},
                 {1, 0, "Rotate_Metal_-1", 52, 98},
                 {1, 5, "Rotate_Metal_5", 38, 72}};
    for (const auto& c : cases) {
        const engine::ui::UISprite* s = m->PuzzleDials[c.dial]->Symbols[c.sector].get();
        EXPECT_EQ(s->spriteName(), c.sprite) << c.dial << "/" << c.sector;
        EXPECT_EQ(s->width(), c.width) << c.dial << "/" << c.sector;
        EXPECT_EQ(s->height(), c.height) << c.dial << "/" << c.sector;
    }
}

TEST_F(RotatePuzzle, AfterASaveAndALoadItReopensAsLeft) {
    UseSampleDatabase();
    auto* action = PuzzleScene<Actions::DisplayRotatePuzzle>();
    action->Difficulty = 4;
    Enter(*action);
    StepSeconds(0.6);
    RotatePuzzleManager* m = ViewOf<RotatePuzzleView>()->Board();
    Pick(m, 2);
    // Difficulty 4 starts the rings four steps from home in all, so this single turn cannot solve
    // the puzzle before it is saved.
    Turn(true);
    // Kept as a plain number, because the board it is read from is replaced by the reopening.
    const int left = m->PuzzleDials[2]->Orientation;
    ReopenAfterASave<Actions::DisplayRotatePuzzle>();
    auto* view = ViewOf<RotatePuzzleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Board()->PuzzleDials[2]->Orientation, left);
    // The two counters part here: the current count belongs to one opening and starts again at 0,
    // while the total is carried through the save.
    EXPECT_EQ(Text(view->LabelCurMoves.get()), "0");
    EXPECT_EQ(Text(view->LabelTotalMoves.get()), "1");
    EXPECT_EQ(view->Board()->Picked(), nullptr) << "a new opening starts with no dial picked";
}

TEST_F(RotatePuzzle, ALayoutOfThreeDialsIsLoggedAndSetUpAsFarAsItGoes) {
    auto layout = Dials({0, 60, 120, 0});
    layout.pop_back();
    RotatePuzzleManager* m = Open(layout);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Rotate puzzle requires 4 pieces, and found 3!"));
    // The error does not stop the setup. Dials that have an entry still take their orientation,
    // here 120 for the third.
    EXPECT_EQ(m->PuzzleDials[2]->Orientation, 120);
}

}  // namespace
}  // namespace puzzle_test
