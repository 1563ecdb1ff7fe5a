/*
 * Hands each lock, slide, tower and pipe record of the database to its puzzle manager's
 * CheckLayout and reports any reason that comes back under the record's name. The rules of play
 * stay in the managers; the code here only converts records into the types they take.
 */
#include "tools/vor-content-check/PuzzleChecks.h"

#include "puzzles/LockPuzzle/LockPuzzleData.h"
#include "puzzles/PicturePuzzle/PicturePuzzleData.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"
#include "session/Models/VorDatabase.h"

namespace ContentCheck {

void CheckPuzzleLayouts(Context& ctx) {
    const VorDatabase* db = ctx.db();
    // Without a database the check ends silently and adds no problem of its own.
    if (!db) return;
    using namespace Qor::Vor;
    // An empty reason means the layout passed.
    auto report = [&](const std::string& name, const char* field, const std::string& why) {
        if (!why.empty()) ctx.ReportRecord(name, field, "the layout cannot be played: " + why);
    };
    for (const auto& m : db->LockPuzzles()) {
        if (!m) continue;
        LockLayout layout;
        for (const auto& p : m->PuzzlePieces) layout.push_back(std::make_shared<LockPuzzlePieceBase::PuzzlePieceData>(p));
        report(m->name(), "PuzzlePieces", LockPuzzleManagerBase::CheckLayout(layout));
    }
    for (const auto& m : db->SlidePuzzles())
        if (m) report(m->name(), "Layout", PicturePuzzleManagerBase::CheckLayout(m->Layout, m->Size));
    for (const auto& m : db->TowerPuzzles()) {
        if (!m) continue;
        TowerPuzzleManagerBase::Zones zones;
        // Order matters: Zone_1 becomes zones[0] and Zone_3 becomes zones[2].
        for (const auto* z : {&m->Zone_1, &m->Zone_2, &m->Zone_3}) zones.emplace_back(engine::nrbf::List<int>(z->begin(), z->end()));
        // The three zones are judged together, so a problem in Zone_3 is also reported under
        // Zone_1.
        report(m->name(), "Zone_1", TowerPuzzleManagerBase::CheckLayout(zones, m->Size));
    }
    for (const auto& m : db->PipePuzzles()) {
        if (!m) continue;
        std::vector<std::shared_ptr<PipePuzzleManagerBase::PipeTileData>> tiles;
        for (const auto& t : m->Layout) tiles.push_back(std::make_shared<PipePuzzleManagerBase::PipeTileData>(t));
        report(m->name(), "Layout", PipePuzzleManagerBase::CheckLayout(tiles, m->Start_Left, m->Exit_Right));
    }
}

}  // namespace ContentCheck
