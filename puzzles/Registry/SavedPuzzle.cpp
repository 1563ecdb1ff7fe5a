/*
 * Gives the serializer the stream name of each puzzle record and of the element types inside the
 * layouts, and pairs each listed member with its name in the save. The formatter is handed the
 * record classes in DescribePuzzleRecords, and the describe overloads supply their names and
 * fields. These strings are the save format: a C++ type or member can be renamed freely, but
 * changing a string changes what is written and looked up.
 */
#include "puzzles/Registry/SavedPuzzle.h"

#include "engine/nrbf/Formatter.h"

// Element records outside the namespace keep their stream names without one.
void describe(engine::nrbf::EnumDef<LockPuzzlePieceBase::DragDirection>& e) { e.name("LockPuzzlePiece+DragDirection"); }
void describe(engine::nrbf::ClassDef<LockPuzzlePieceBase::PuzzlePieceData>& c) {
    using P = LockPuzzlePieceBase::PuzzlePieceData;
    c.name("LockPuzzlePiece+PuzzlePieceData")
        .member("PieceLength", &P::PieceLength)
        .member("PiecePosX", &P::PiecePosX)
        .member("PiecePosY", &P::PiecePosY)
        .member("Orientation", &P::Orientation)
        .member("IsGoalPiece", &P::IsGoalPiece);
}

namespace Qor::Vor {

namespace nrbf = engine::nrbf;

// Names that are not set print as empty, so a blank record gives "/ (machine 0)".
std::string SavedPuzzle::Where() const {
    return GameObjectName.value_or("") + "/" + StateName.value_or("") + " (machine " + std::to_string(FSMIndex) + ")";
}

// In stream names a dot separates namespaces and a plus sign marks a nested type. The outer class
// is written without the Base suffix that its C++ counterpart carries.
void describe(nrbf::ClassDef<CodePuzzleGuessAttemptBase::CodePuzzleGuessData>& c) {
    using G = CodePuzzleGuessAttemptBase::CodePuzzleGuessData;
    c.name("Qor.Vor.CodePuzzleGuessAttempt+CodePuzzleGuessData")
        .member("SolutionGuess", &G::SolutionGuess)
        .member("ExactMatches", &G::ExactMatches)
        .member("CloseMatches", &G::CloseMatches);
}

void describe(nrbf::EnumDef<RotatePuzzleManagerBase::RotatePuzzleData::RotateDialOrientation>& e) {
    e.name("Qor.Vor.RotatePuzzleManager+RotatePuzzleData+RotateDialOrientation");
}
// The stream name puts this type inside RotatePuzzleData, although the code reaches it directly
// through the manager base, so the name cannot be derived from the C++ scope.
void describe(nrbf::ClassDef<RotatePuzzleManagerBase::RotateDialData>& c) {
    using D = RotatePuzzleManagerBase::RotateDialData;
    c.name("Qor.Vor.RotatePuzzleManager+RotatePuzzleData+RotateDialData")
        .member("DialOrientation", &D::DialOrientation)
        .member("SymbolOrder", &D::SymbolOrder);
}

void describe(nrbf::EnumDef<PipeData::PipePuzzlePiece_Type>& e) {
    e.name("Qor.Vor.PipePuzzleManager+PuzzlePipeData+PipePuzzlePiece_Type");
}
void describe(nrbf::EnumDef<PipeData::PipeOrientation>& e) {
    e.name("Qor.Vor.PipePuzzleManager+PuzzlePipeData+PipeOrientation");
}
void describe(nrbf::EnumDef<PipeData::PipePuzzleEdgeConnection>& e) {
    e.name("Qor.Vor.PipePuzzleManager+PuzzlePipeData+PipePuzzleEdgeConnection");
}
// One tile of a pipe layout. It holds no cell number, only the type and the orientation.
void describe(nrbf::ClassDef<PipeData::PipeTileData>& c) {
    using T = PipeData::PipeTileData;
    c.name("Qor.Vor.PipePuzzleManager+PuzzlePipeData+PipeTileData")
        .member("PieceType", &T::PieceType)
        .member("PieceOrientation", &T::PieceOrientation);
}

// The five members shared by the puzzle kinds are described once here; the kinds below take them
// over through base<SavedPuzzle>() and add only their own.
void describe(nrbf::ClassDef<SavedPuzzle>& c) {
    c.name("Qor.Vor.SavedPuzzle")
        .member("GameObjectName", &SavedPuzzle::GameObjectName)
        .member("FSMIndex", &SavedPuzzle::FSMIndex)
        .member("StateName", &SavedPuzzle::StateName)
        .member("TotalMoves", &SavedPuzzle::TotalMoves)
        .member("Completed", &SavedPuzzle::Completed);
}
// The C++ parent is the SavedPuzzleKind template, but the base named here is SavedPuzzle, so the
// helper that supplies Clone leaves no trace in the described hierarchy.
void describe(nrbf::ClassDef<SavedPuzzleSlide>& c) {
    c.name("Qor.Vor.SavedPuzzleSlide").base<SavedPuzzle>().member("CurrentLayout", &SavedPuzzleSlide::CurrentLayout);
}
void describe(nrbf::ClassDef<SavedPuzzleLock>& c) {
    c.name("Qor.Vor.SavedPuzzleLock").base<SavedPuzzle>().member("CurrentLayout", &SavedPuzzleLock::CurrentLayout);
}
void describe(nrbf::ClassDef<SavedPuzzleCode>& c) {
    c.name("Qor.Vor.SavedPuzzleCode")
        .base<SavedPuzzle>()
        .member("GuessHistory", &SavedPuzzleCode::GuessHistory)
        .member("Solution", &SavedPuzzleCode::Solution);
}
// The word order differs from the other kinds, in the stream name as well as in the class; keep it
// when editing the string.
void describe(nrbf::ClassDef<SavedTowerPuzzle>& c) {
    c.name("Qor.Vor.SavedTowerPuzzle").base<SavedPuzzle>().member("CurrentLayout", &SavedTowerPuzzle::CurrentLayout);
}
void describe(nrbf::ClassDef<SavedPuzzleRotate>& c) {
    c.name("Qor.Vor.SavedPuzzleRotate").base<SavedPuzzle>().member("CurrentLayout", &SavedPuzzleRotate::CurrentLayout);
}
void describe(nrbf::ClassDef<SavedPuzzlePipe>& c) {
    c.name("Qor.Vor.SavedPuzzlePipe")
        .base<SavedPuzzle>()
        .member("CurrentLayout", &SavedPuzzlePipe::CurrentLayout)
        .member("Start_Left", &SavedPuzzlePipe::Start_Left)
        .member("Exit_Right", &SavedPuzzlePipe::Exit_Right);
}

// A new puzzle kind needs both a describe overload and an entry in this chain.
void DescribePuzzleRecords(nrbf::Formatter& formatter) {
    formatter.add<SavedPuzzle>()
        .add<SavedPuzzleSlide>()
        .add<SavedPuzzleLock>()
        .add<SavedPuzzleCode>()
        .add<SavedTowerPuzzle>()
        .add<SavedPuzzleRotate>()
        .add<SavedPuzzlePipe>();
}

}  // namespace Qor::Vor
