// The rotate puzzle's layout generator. The draws follow a fixed order (symbols, the filler
// sectors, the extra hidden symbols, the hiding, the extra steps, the directions), so a seeded
// generator gives the same layout every time.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"

namespace Qor::Vor {
namespace {

using Data = RotatePuzzleManagerBase::RotatePuzzleData;

// Changes the value in place and warns only when it was out of range; 8 symbols with the range 3
// to 6 become 6.
void Clamp(int& value, int lo, int hi, const char* name, const std::string& where) {
    const int clamped = std::clamp(value, lo, hi);
    if (clamped == value) return;
    engine::Log::Warning("Rotate puzzle " + where + ": " + name + " " + std::to_string(value) + " is out of range; " +
                         std::to_string(clamped) + " is used");
    value = clamped;
}

// The upper bound is the value itself when positive, so only negative input changes: -2 gets the
// range 0 to 0 and becomes 0.
void NotNegative(int& value, const char* name, const std::string& where) {
    Clamp(value, 0, std::max(0, value), name, where);
}

// Three shares of `total` for the rings (indexes 1 to 3): an even share each, then the rest one
// at a time to a ring drawn at random.
void ShareOverRings(int total, std::vector<int>& perDial) {
    // Adds to what is there and leaves index 0, the centre dial, alone. A total of 5 gives each
    // ring 1 and leaves 2 to draw; both may land on one ring, giving 3, 1 and 1.
    for (int d = 1; d < RotatePuzzleManagerBase::_numDials; ++d) perDial[d] += total / 3;
    for (int i = 0; i < total % 3; ++i) ++perDial[engine::Random::Range(1, 4)];
}

}  // namespace

// Builds one symbol order, copies it to all four dials, then hides sectors and turns the rings
// away from home. Since the dials start as copies, their symbols line up when all orientations are
// 0. The old layout is discarded, but TotalMoves and Completed are left as they were.
void RotatePuzzleManagerBase::CreatePuzzleSolution(RotatePuzzleData& data, const std::string& where) {
    Clamp(data.NumberOfSymbols, 3, 6, "SymbolsUsed", where);
    NotNegative(data.NumberOfSymbolsHidden, "DialSymbolsHidden", where);
    NotNegative(data.NumberOfSolutionsHidden, "SolutionSymbolsHidden", where);
    NotNegative(data.Difficulty, "Difficulty", where);
    const int n = data.NumberOfSymbols;

    data.PuzzleLayout.clear();
    for (int d = 0; d < _numDials; ++d) data.PuzzleLayout.push_back(std::make_shared<RotateDialData>());

    // The symbols are a run of n consecutive numbers that wraps after 5: n = 5 with start 4 gives
    // 4, 5, 0, 1, 2. With 6 symbols the run holds them all, so no start is drawn.
    const int start = n <= 5 ? engine::Random::Range(0, n) : 0;
    std::vector<int> used;
    for (int j = 0; j < n; ++j) used.push_back((start + j) % _dialSize);

    std::vector<int> order(_dialSize, 0);
    // The first n sectors hold each symbol once, so none is missing before the hiding. With three
    // symbols, sector 4 takes only the second or third of them; sectors 3 and 5 may take any.
    if (n == 3) {
        order[0] = used[0];
        order[1] = used[1];
        order[2] = used[2];
        order[3] = used[engine::Random::Range(0, 3)];
        order[4] = engine::Random::Range(0, 2) == 0 ? used[1] : used[2];
        order[5] = used[engine::Random::Range(0, 3)];
    } else {
        for (int j = 0; j < _dialSize; ++j) order[j] = j < n ? used[j] : used[engine::Random::Range(0, n)];
    }

    std::vector<int> hidden(_numDials, 0);
    hidden[0] = data.NumberOfSolutionsHidden;
    ShareOverRings(data.NumberOfSymbolsHidden, hidden);

    for (int d = 0; d < _numDials; ++d) {
        RotateDialData& dial = *data.PuzzleLayout[d];
        dial.SymbolOrder = order;
        // There are only six sectors to draw from, so a higher count would empty the candidates
        // before the loop ends.
        if (hidden[d] > _dialSize) {
            engine::Log::Warning("Rotate puzzle " + where + ": dial " + std::to_string(d) + " cannot hide " +
                                 std::to_string(hidden[d]) + " symbols; it hides 6");
            hidden[d] = _dialSize;
        }
        std::vector<int> candidates = {0, 1, 2, 3, 4, 5};
        // A drawn sector leaves the candidates, so each pass hides a different one.
        for (int h = 0; h < hidden[d]; ++h) {
            const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
            dial.SymbolOrder[candidates[i]] = -1;
            candidates.erase(candidates.begin() + i);
        }
    }

    // Difficulty is the total of starting steps over the rings: 7 gives two rings 2 steps and one
    // ring 3. The centre dial gets none and keeps its default orientation, home.
    std::vector<int> steps(_numDials, 0);
    ShareOverRings(data.Difficulty, steps);
    for (int d = 1; d < _numDials; ++d) {
        // Drawn even for a ring with no steps, so the number of draws here does not depend on the
        // difficulty.
        const int direction = engine::Random::Range(0, 2);
        int k = steps[d];
        if (k > 5) {
            engine::Log::Warning("Rotate puzzle " + where + ": ring " + std::to_string(d) + " cannot start " +
                                 std::to_string(k) + " steps from home; it starts 5");
            k = 5;
        }
        // Two steps give 120 one way and 240 the other. Zero steps need their own case, because
        // 360 - 0 is not one of the six orientations.
        const int degrees = k == 0 ? 0 : (direction == 1 ? k * 60 : 360 - k * 60);
        data.PuzzleLayout[d]->DialOrientation = static_cast<RotatePuzzleData::RotateDialOrientation>(degrees);
    }
}

// Reports the first problem found. The checks for a missing dial and for its sector count come
// before its contents are read.
std::string RotatePuzzleManagerBase::CheckLayout(const std::vector<std::shared_ptr<RotateDialData>>& layout) {
    if (layout.size() != _numDials) return "it has " + std::to_string(layout.size()) + " dials, not 4";
    for (std::size_t d = 0; d < layout.size(); ++d) {
        const auto& dial = layout[d];
        const std::string what = "dial " + std::to_string(d);
        if (!dial) return what + " is missing";
        if (dial->SymbolOrder.size() != _dialSize) return what + " does not have 6 sectors";
        for (int s : dial->SymbolOrder)
            if (s < -1 || s >= _dialSize) return what + " has the symbol " + std::to_string(s);
        const int o = static_cast<int>(dial->DialOrientation);
        // The range test is needed beside the remainder, since -60 and 360 are also multiples of
        // 60.
        if (o < 0 || o > 300 || o % 60 != 0) return what + " has the orientation " + std::to_string(o);
    }
    return {};
}

}  // namespace Qor::Vor
