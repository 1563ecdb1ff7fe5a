// The registry of puzzles in progress through the real binary save: give up, save, load into a
// fresh scene and resume; openings that add up; the records a load skips or refuses; the code
// puzzle's fixed codes.

#include <fstream>

#include "puzzles/Actions/DisplayCodePuzzle.h"
#include "puzzles/Actions/DisplayLockPuzzle.h"
#include "puzzles/Actions/DisplayPipePuzzle.h"
#include "puzzles/Actions/DisplayRotatePuzzle.h"
#include "puzzles/Actions/DisplaySlidePuzzle.h"
#include "puzzles/Actions/DisplayTowerPuzzle.h"
#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"
#include "tests/support/ExternalProgram.h"

namespace puzzle_test {

namespace {

using namespace Qor::Vor;

// Adds to the puzzle world a board with one code puzzle of a known code, and short reads of its
// open view. The tests play through SubmitGuess and GiveUp, then look at the action, the labels
// and the registry's records, so what a save or a load did is judged by how play goes on
// afterwards.
class PuzzleSaveTest : public PuzzleWorld {
protected:
    // The digits "0213" become the solution {0, 2, 1, 3}. AddScript already runs a frame, but the
    // machine waits in "Idle", so a code set after it is still in time. It has to be set before
    // Enter opens the puzzle, and a test that wants another code overwrites it at that point.
    Actions::DisplayCodePuzzle* CodeScene() {
        AddHost();
        AddRegistry();
        auto* action = AddScript<Actions::DisplayCodePuzzle>("Board/Door");
        action->PredeterminedSolution = std::string("0213");
        return action;
    }
    // Needs the host that CodeScene adds. The cast gives null when no puzzle is open or the open
    // view is of another kind.
    CodePuzzleView* View() { return dynamic_cast<CodePuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle()); }
    // A missing label reads as "(none)", so a comparison fails with a readable text instead of
    // going through a null pointer.
    std::string Label(engine::ui::UILabel* label) { return label ? label->text() : "(none)"; }
};

// The save has to carry the code, the guesses and the move count into another scene. The first
// opening makes two guesses, so the second starts at 0 current and 2 total moves, and its own
// three guesses end at 3 and 5.
TEST_F(PuzzleSaveTest, AGivenUpPuzzleResumesAsLeftAfterASaveAndALoadIntoAFreshScene) {
    auto* action = CodeScene();
    Enter(*action);
    View()->CodePuzzle->SubmitGuess({1, 1, 1, 1});
    View()->CodePuzzle->SubmitGuess({0, 1, 2, 3});
    GiveUp();
    ASSERT_EQ(StateOf(*action), "Lost");
    auto saved = Vor_PuzzleManager::Save();
    ASSERT_TRUE(saved);
    const auto bytes = WriteSave(*saved);
    const std::string text(bytes.begin(), bytes.end());
    // The binary format stores class and member names as plain text, so they can be searched for
    // in the raw bytes. The plus sign is how .NET writes the name of a nested class.
    for (const char* name : {"Qor.Vor.SavedPuzzleCode", "Qor.Vor.CodePuzzleGuessAttempt+CodePuzzleGuessData", "GameObjectName"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    NewBoard();
    auto* fresh = CodeScene();
    fresh->PredeterminedSolution = std::string("5555");  // a new code would show; the saved one must win
    // A load looks for the action each record belongs to, so the new board and its script have to
    // exist before it; a record whose object is missing is dropped. Loading from the bytes also
    // means that no object of the old board is shared with the new one.
    Vor_PuzzleManager::Load(ReadSave(bytes));
    ASSERT_TRUE(fresh->HasData());
    Enter(*fresh);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(*fresh->Solution(), (engine::nrbf::List<int>{0, 2, 1, 3}));
    EXPECT_EQ(Label(View()->LabelCurMoves.get()), "0");
    EXPECT_EQ(Label(View()->LabelTotalMoves.get()), "2");
    ASSERT_EQ(fresh->GuessHistory()->size(), 2u);
    // Guess {0, 1, 2, 3} against {0, 2, 1, 3}: places 0 and 3 agree, which gives 2 exact matches,
    // while the 1 and the 2 have changed places, which gives 2 close ones.
    EXPECT_EQ((*fresh->GuessHistory())[1]->ExactMatches, 2);
    EXPECT_EQ((*fresh->GuessHistory())[1]->CloseMatches, 2);
    EXPECT_EQ(View()->CodePuzzle->GuessHistoryTable->transform()->childCount(), 2) << "the history is shown again";
    // Solved on the third guess of this second opening, after two in the first.
    View()->CodePuzzle->SubmitGuess({5, 5, 5, 5});
    View()->CodePuzzle->SubmitGuess({4, 4, 4, 4});
    // Solves the puzzle because the saved code is in force. With "5555" the first of these three
    // guesses would have solved it at 1 current move.
    View()->CodePuzzle->SubmitGuess({0, 2, 1, 3});
    EXPECT_EQ(Label(View()->LabelCurMoves.get()), "3");
    EXPECT_EQ(Label(View()->LabelTotalMoves.get()), "5");
}

// Three openings make 2, 1 and 2 guesses. The total carries on through each give-up, from 2 to 3
// to 5, while the current count begins again at each opening and so ends at 2.
TEST_F(PuzzleSaveTest, OpeningsAddUpAndTheSolveForgetsThePuzzle) {
    auto* action = CodeScene();
    Enter(*action);
    View()->CodePuzzle->SubmitGuess({1, 1, 1, 1});
    View()->CodePuzzle->SubmitGuess({2, 2, 2, 2});
    GiveUp();
    Enter(*action);
    View()->CodePuzzle->SubmitGuess({3, 3, 3, 3});
    GiveUp();
    ASSERT_EQ((*Vor_PuzzleManager::Save())[0]->TotalMoves, 3);

    Enter(*action);
    View()->CodePuzzle->SubmitGuess({4, 4, 4, 4});
    View()->CodePuzzle->SubmitGuess({0, 2, 1, 3});
    EXPECT_EQ(Label(View()->LabelCurMoves.get()), "2");
    EXPECT_EQ(Label(View()->LabelTotalMoves.get()), "5");
    View()->CodePuzzle->SubmitGuess({0, 2, 1, 3});  // during the banner: no second solve
    EXPECT_EQ(Label(View()->LabelTotalMoves.get()), "5");
    // The machine's move to "Won" comes after the banner, so its time is stepped through before
    // the state and the registry are checked.
    StepSeconds(7.0);
    EXPECT_EQ(StateOf(*action), "Won");
    EXPECT_FALSE(action->HasData());
    // The registry is still there but its entry is gone, and Save then gives an empty array. That
    // differs from the null it gives when no puzzle has been opened yet, so the optional and its
    // contents are checked separately.
    auto after = Vor_PuzzleManager::Save();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->empty());
}

// A record taken after one guess must stay at 1 move and 1 guess while play goes on to 2. The
// guesses are compared by address too, because copying just the list would leave the record and
// the running puzzle pointing at the same guess objects.
TEST_F(PuzzleSaveTest, SaveHandsOverCopiesThatLaterPlayDoesNotChange) {
    auto* action = CodeScene();
    Enter(*action);
    View()->CodePuzzle->SubmitGuess({1, 1, 1, 1});
    auto saved = Vor_PuzzleManager::Save();
    View()->CodePuzzle->SubmitGuess({2, 2, 2, 2});
    // The array holds pointers to the base record. Casting to a reference throws if the record is
    // of another kind, and that fails the test.
    auto& code = dynamic_cast<SavedPuzzleCode&>(*(*saved)[0]);
    EXPECT_EQ(code.TotalMoves, 1);
    ASSERT_EQ(code.GuessHistory.size(), 1u);
    EXPECT_NE(code.GuessHistory[0].get(), (*action->GuessHistory())[0].get());
    // A new save does see the second guess, so the first record kept its count by being a copy and
    // not because the registry stood still.
    EXPECT_EQ((*Vor_PuzzleManager::Save())[0]->TotalMoves, 2);
}

// Null and an array mean different things to a load. Null leaves the registry's entry in place, so
// the count stays 1; an array replaces what was there, even when its one slot is null, so the
// count drops to 0.
TEST_F(PuzzleSaveTest, ANullArrayChangesNothingAndAnEmptyRegistrySavesNull) {
    AddRegistry();
    EXPECT_FALSE(Vor_PuzzleManager::Save());
    AddHost();
    auto* action = AddScript<Actions::DisplayCodePuzzle>("Board/Door");
    // Opening the puzzle is enough to register it. The entry that the null load has to keep exists
    // without a guess.
    Enter(*action);
    Vor_PuzzleManager::Load(std::nullopt);
    ASSERT_TRUE(Vor_PuzzleManager::Save());
    EXPECT_EQ(Vor_PuzzleManager::Save()->size(), 1u);
    // A stream's null slot is skipped.
    Vor_PuzzleManager::Load(ReadSave(WriteSave({nullptr})));
    EXPECT_EQ(Vor_PuzzleManager::Save()->size(), 0u);
}

// A code of four digits below 6 is taken as it stands. With any other text in the table the action
// makes up four symbols from 0 to 5, so the puzzle stays playable.
TEST_F(PuzzleSaveTest, TheScriptsFixedCodeIsUsedWhenItCanBeEntered) {
    struct Case {
        const char* solution;
        bool fixed;
    };
    // The refused texts break different rules: "02a3" has a letter, "02134" has five symbols, and
    // "0913" has a 9 where the palette ends at 5.
    const Case cases[] = {{"0213", true}, {"", false}, {"02a3", false}, {"02134", false}, {"0913", false}};
    for (const Case& c : cases) {
        NewBoard();
        // Cleared for each case, so that the search for a complaint sees nothing an earlier case
        // logged.
        host.log().Clear();
        AddRegistry();
        auto* action = AddScript<Actions::DisplayCodePuzzle>("Board/Code");
        action->PredeterminedSolution = std::string(c.solution);
        // Called directly, which picks the code without a host or an open view.
        action->InitializeData();
        ASSERT_TRUE(action->HasData()) << c.solution;
        const auto& s = *action->Solution();
        ASSERT_EQ(s.size(), 4u) << c.solution;
        for (int v : s) EXPECT_TRUE(v >= 0 && v < 6) << c.solution;
        // Just the fixed case has a known result; a made-up code is checked for its length and
        // range alone.
        if (c.fixed) EXPECT_EQ(s, (engine::nrbf::List<int>{0, 2, 1, 3}));
        const bool complained = host.log().Contains("The predetermined solution \"" + std::string(c.solution) +
                                                    "\" of Board/Code/Puzzle cannot be entered");
        // A text that ends at its first character holds no code to complain about, so a made-up
        // code is expected there without a message.
        EXPECT_EQ(complained, !c.fixed && *c.solution != '\0') << c.solution;
    }
}

// What a load keeps: each record is loaded alone into a scene with one action of every kind.
TEST_F(PuzzleSaveTest, ALoadKeepsOnlyRecordsThatMatchAnActionOfTheirKindWithAFittingLayout) {
    using Piece = LockPuzzlePieceBase::PuzzlePieceData;
    using H = LockPuzzlePieceBase::DragDirection;
    // The defaults describe a record that fits the script at "Board/Code", so a table row can
    // spoil one part and leave the rest right. The builders for the other kinds fix the object and
    // state and vary the layout.
    auto code = [](engine::nrbf::List<int> solution, std::string object = "Board/Code", int fsm = 0,
                   std::string state = "Puzzle") {
        auto r = std::make_shared<SavedPuzzleCode>();
        r->GameObjectName = object;
        r->FSMIndex = fsm;
        r->StateName = state;
        r->Solution = std::move(solution);
        r->TotalMoves = 4;
        return r;
    };
    // Each piece is copied into an object of its own, because the record holds its layout through
    // pointers. That lets goodLock serve two records without their sharing pieces.
    auto lock = [](std::vector<Piece> pieces) {
        auto r = std::make_shared<SavedPuzzleLock>();
        r->GameObjectName = "Board/Lock";
        r->StateName = "Puzzle";
        for (auto& p : pieces) r->CurrentLayout.push_back(std::make_shared<Piece>(p));
        return r;
    };
    auto slide = [](std::vector<int> layout) {
        auto r = std::make_shared<SavedPuzzleSlide>();
        r->GameObjectName = "Board/Slide";
        r->StateName = "Puzzle";
        r->CurrentLayout = std::move(layout);
        return r;
    };
    auto tower = [](std::vector<engine::nrbf::List<int>> zones) {
        auto r = std::make_shared<SavedTowerPuzzle>();
        r->GameObjectName = "Board/Tower";
        r->StateName = "Puzzle";
        r->CurrentLayout = std::move(zones);
        return r;
    };
    auto rotate = [](int dials, int orientation) {
        auto r = std::make_shared<SavedPuzzleRotate>();
        r->GameObjectName = "Board/Rotate";
        r->StateName = "Puzzle";
        for (int i = 0; i < dials; ++i) {
            auto d = std::make_shared<RotatePuzzleManagerBase::RotateDialData>();
            d->SymbolOrder = {0, 1, 2, 3, 4, -1};
            // Dial 0 stays at 0 and the others take the given angle. The cast lets a row store an
            // angle such as 90, which a load has to refuse.
            d->DialOrientation = static_cast<RotatePuzzleManagerBase::RotatePuzzleData::RotateDialOrientation>(i ? orientation : 0);
            r->CurrentLayout.push_back(d);
        }
        return r;
    };
    auto pipe = [](int tiles, int orientation) {
        auto r = std::make_shared<SavedPuzzlePipe>();
        r->GameObjectName = "Board/Pipe";
        r->StateName = "Puzzle";
        for (int i = 0; i < tiles; ++i) {
            auto t = std::make_shared<PipePuzzleManagerBase::PipeTileData>();
            t->PieceOrientation = static_cast<PipeData::PipeOrientation>(orientation);
            r->CurrentLayout.push_back(t);
        }
        return r;
    };
    // The first block is the key: a lock layout needs exactly one, and it must be a horizontal
    // two-cell block on row 3. The second block stays clear of it.
    const std::vector<Piece> goodLock = {{2, 0, 3, H::Horizontal, true}, {3, 3, 5, H::Vertical, false}};
    auto completed = code({0, 1, 2, 3});
    completed->Completed = true;
    // The layout is a good one and just the object is wrong, so this record can be dropped for its
    // kind alone.
    auto wrongKind = lock(goodLock);
    wrongKind->GameObjectName = "Board/Code";

    struct Case {
        const char* name;
        std::shared_ptr<SavedPuzzle> record;
        bool kept;
        const char* warning;  ///< for a refused layout
    };
    // A fitting record is kept. A completed one, or one without a matching action, is dropped in
    // silence; one that matches but has an impossible layout is dropped with a warning. Each
    // script object has one machine, so index 1 is out of range, and "Won" is a real state that
    // opens no puzzle. The doubled slide piece comes in a layout of nine, so the count passes and
    // the second 7 is what gets reported.
    const Case cases[] = {
        {"code", code({0, 1, 2, 3}), true, ""},
        {"completed", completed, false, ""},
        {"no such object", code({0, 1, 2, 3}, "Board/Gone"), false, ""},
        {"machine index out of range", code({0, 1, 2, 3}, "Board/Code", 1), false, ""},
        {"no such state", code({0, 1, 2, 3}, "Board/Code", 0, "Idle2"), false, ""},
        {"a state without a puzzle", code({0, 1, 2, 3}, "Board/Code", 0, "Won"), false, ""},
        {"a record of another kind", wrongKind, false, ""},
        {"a short code", code({0, 1, 2}), false, "the solution has 3 symbols, not 4"},
        {"a symbol beyond the palette", code({0, 1, 2, 6}), false, "the solution has the symbol 6, not below 6"},
        {"lock", lock(goodLock), true, ""},
        {"overlapping blocks", lock({{2, 0, 3, H::Horizontal, true}, {3, 1, 5, H::Vertical, false}, {2, 1, 4, H::Horizontal, false}}),
         false, "overlaps another"},
        {"a block off the grid", lock({{2, 0, 3, H::Horizontal, true}, {3, 5, 1, H::Horizontal, false}}), false, "leaves the grid"},
        {"a vertical key", lock({{2, 0, 4, H::Vertical, true}}), false, "not a horizontal two-cell block on row 3"},
        {"no key", lock({{2, 0, 4, H::Vertical, false}}), false, "it has 0 keys, not 1"},
        {"slide", slide({8, 7, 6, 5, 4, 3, 2, 1, 0}), true, ""},
        {"a slide piece twice", slide({0, 1, 2, 3, 4, 5, 6, 7, 7}), false, "it has the piece 7 twice"},
        {"a slide of another grid", slide({0, 1, 2, 3, 4, 5}), false, "it has 6 pieces, not 9"},
        {"tower", tower({{0, 1}, {2}, {3}}), true, ""},
        {"a tower block twice", tower({{0, 1}, {1}, {3}}), false, "it has the piece 1 twice"},
        {"two zones", tower({{0, 1}, {2, 3}}), false, "it has 2 zones, not 3"},
        {"rotate", rotate(4, 120), true, ""},
        {"three dials", rotate(3, 0), false, "it has 3 dials, not 4"},
        {"a dial between positions", rotate(4, 90), false, "has the orientation 90"},
        {"pipe", pipe(9, 270), true, ""},
        {"eight tiles", pipe(8, 0), false, "it has 8 tiles, not 9"},
        {"a tile between turns", pipe(9, 45), false, "has the orientation 45"},
    };
    // A new board for each record keeps one case's entries and warnings out of the next. The
    // scripts come before the load because it searches for their actions; no host is added, since
    // nothing is opened.
    for (const Case& c : cases) {
        NewBoard();
        host.log().Clear();
        auto* registry = AddRegistry();
        AddScript<Actions::DisplayCodePuzzle>("Board/Code");
        AddScript<Actions::DisplayLockPuzzle>("Board/Lock");
        AddScript<Actions::DisplaySlidePuzzle>("Board/Slide");
        AddScript<Actions::DisplayTowerPuzzle>("Board/Tower");
        AddScript<Actions::DisplayRotatePuzzle>("Board/Rotate");
        AddScript<Actions::DisplayPipePuzzle>("Board/Pipe");
        Vor_PuzzleManager::Load(ReadSave(WriteSave({c.record})));
        EXPECT_EQ(registry->EntryCount(), c.kept ? 1u : 0u) << c.name;
        const auto warnings = Messages(engine::LogType::Warning);
        if (*c.warning) {
            // One refused record gives one warning even if many elements are wrong, as with 45 on
            // all nine tiles. The warning has to name the object and state as well as the reason.
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.name << ": " << warnings[0];
            EXPECT_NE(warnings[0].find(c.record->GameObjectName.value_or("") + "/Puzzle"), std::string::npos) << warnings[0];
        } else {
            // Kept and silently dropped records both leave the log without warnings; the entry
            // count above tells them apart.
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << ::testing::PrintToString(warnings);
        }
    }
}

// The runtime's BinaryFormatter reads the six saved records into C# classes of the same names.
TEST(PuzzleSaveInterop, TheRuntimesBinaryFormatterReadsEveryKindOfSavedPuzzle) {
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: puzzle save interop is not tested here";
    engine::testing::TempDir dir;
    const auto log = dir.path() / "log.txt";
    const auto exe = dir.path() / "VorGame.exe";  // the assembly our library name points at
    // Stops the test here on failure, because the check at the end would have no program to run.
    ASSERT_EQ(mono->Compile({std::filesystem::path(VOR_TEST_DATA) / "interop" / "PuzzleInterop.cs"}, exe, log), 0)
        << vor::test::ReadFile(log);

    using Piece = LockPuzzlePieceBase::PuzzlePieceData;
    auto place = [](SavedPuzzle& r, const char* object) {
        r.GameObjectName = object;
        r.StateName = "Puzzle";
    };
    auto code = std::make_shared<SavedPuzzleCode>();
    place(*code, "Board/Code");
    code->TotalMoves = 2;
    code->Solution = {0, 2, 1, 3};
    auto guess = std::make_shared<CodePuzzleGuessAttemptBase::CodePuzzleGuessData>();
    guess->SolutionGuess = {1, 2, 3, 4};
    guess->ExactMatches = 1;
    code->GuessHistory.push_back(guess);
    auto lock = std::make_shared<SavedPuzzleLock>();
    place(*lock, "Board/Lock");
    // A load into the boards above would refuse index 1. Here the records are written and read by
    // the other program, without a scene to match.
    lock->FSMIndex = 1;
    lock->CurrentLayout = {std::make_shared<Piece>(Piece{2, 0, 3, LockPuzzlePieceBase::DragDirection::Horizontal, true}),
                           std::make_shared<Piece>(Piece{3, 3, 5, LockPuzzlePieceBase::DragDirection::Vertical, false})};
    auto slide = std::make_shared<SavedPuzzleSlide>();
    place(*slide, "Board/Slide");
    slide->CurrentLayout = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    auto tower = std::make_shared<SavedTowerPuzzle>();
    place(*tower, "Board/Tower");
    tower->CurrentLayout = {{0, 1}, {2}, {3}};
    auto rotate = std::make_shared<SavedPuzzleRotate>();
    place(*rotate, "Board/Rotate");
    for (int d = 0; d < 4; ++d) {
        auto dial = std::make_shared<RotatePuzzleManagerBase::RotateDialData>();
        dial->SymbolOrder = {0, 1, 2, 3, 4, -1};
        dial->DialOrientation = static_cast<RotatePuzzleManagerBase::RotatePuzzleData::RotateDialOrientation>(d == 1 ? 120 : 0);
        rotate->CurrentLayout.push_back(dial);
    }
    auto pipe = std::make_shared<SavedPuzzlePipe>();
    place(*pipe, "Board/Pipe");
    for (int t = 0; t < 9; ++t) {
        auto tile = std::make_shared<PipePuzzleManagerBase::PipeTileData>();
        tile->PieceType = t == 4 ? PipeData::PipePuzzlePiece_Type::LShape_Piece : PipeData::PipePuzzlePiece_Type::Straight_Piece;
        pipe->CurrentLayout.push_back(tile);
    }
    pipe->Start_Left = PipeData::PipePuzzleEdgeConnection::Top;
    pipe->Exit_Right = PipeData::PipePuzzleEdgeConnection::Bottom;

    const auto file = dir.path() / "ours-puzzles.bin";
    // The six kinds travel in one array of base pointers, so the stream has to name each element's
    // own class for the reader to rebuild it.
    const auto bytes = WriteSave({code, lock, slide, tower, rotate, pipe});
    // The unnamed stream closes at the end of this statement, so the file is complete before mono
    // opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(mono->Run(exe, {"check", file.string()}, log), 0) << vor::test::ReadFile(log);
    // The output has to be exactly this text, so a run that exits with 0 but prints something else
    // fails too.
    EXPECT_EQ(vor::test::ReadFile(log), "OK\n");
}

}  // namespace
}  // namespace puzzle_test
