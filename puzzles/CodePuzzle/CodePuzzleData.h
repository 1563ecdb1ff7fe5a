#pragma once
// The code puzzle's records: one scored guess (nested in the history row's name) and the state
// record (nested in the manager's). The components that carry the names derive from these bases.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/nrbf/Containers.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace engine::nrbf {
template <class T>
class ClassDef;
}

namespace Qor::Vor {

class CodePuzzleGuessAttemptBase {
public:
    struct CodePuzzleGuessData {
        /// The guessed symbols in slot order.
        engine::nrbf::List<int> SolutionGuess;
        int ExactMatches = 0;
        int CloseMatches = 0;
    };
};
void describe(engine::nrbf::ClassDef<CodePuzzleGuessAttemptBase::CodePuzzleGuessData>& c);

using CodeGuessHistory = engine::nrbf::List<std::shared_ptr<CodePuzzleGuessAttemptBase::CodePuzzleGuessData>>;

class CodePuzzleManagerBase {
public:
    struct CodePuzzleData : PuzzleDataBase {
        enum class CodePuzzleSkin { Runic = 0, CombinationLock = 1, Element = 2 };
        /// Every submitted guess, oldest first.
        CodeGuessHistory GuessHistory;
        CodePuzzleSkin PuzzleSkin = CodePuzzleSkin::Runic;
        /// The secret sequence, symbol indexes from 0 to SymbolSize - 1.
        engine::nrbf::List<int> PuzzleSolution;
        int SolutionSize = 0;
        int SymbolSize = 0;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

        /// "Solution:" and, per symbol, a blank and its index plus 1.
        std::string ToString() const;
    };

    struct Score {
        int exact = 0;
        int close = 0;
    };
    /// Right symbols in the right place, then right symbols elsewhere, each solution position
    /// counted once (exact ones first).
    static Score ScoreGuess(const std::vector<int>& guess, const std::vector<int>& solution);
    /// Why a solution and its history do not fit the sizes ("" when they do): the solution has
    /// `solutionSize` symbols and every guess as many, each symbol below `symbolSize`, and the
    /// markers of a guess add up to at most its length.
    static std::string CheckLayout(const std::vector<int>& solution, const CodeGuessHistory& history, int solutionSize,
                                   int symbolSize);
    /// The sprite name of a symbol in a skin ("RunicBlock3" for index 2); "" for an unknown skin.
    static std::string SpriteName(CodePuzzleData::CodePuzzleSkin skin, int value);
};

inline constexpr engine::assets::EnumEntry<CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin> kCodePuzzleSkinNames[] = {
    {"Runic", CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin::Runic},
    {"CombinationLock", CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin::CombinationLock},
    {"Element", CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin::Element}};
constexpr engine::assets::EnumTable<CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin> DescribeEnum(
    CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin) {
    return {"CodePuzzleSkin", kCodePuzzleSkinNames};
}

}  // namespace Qor::Vor
