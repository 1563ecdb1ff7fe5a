/*
 * Holds the rules of the code puzzle that need no board: scoring a guess, checking a solution with
 * its history, and naming sprites. Symbols count from 0 in the data but from 1 in text and sprite
 * names. The checks return an empty string for success and otherwise the first problem found.
 */
#include "puzzles/CodePuzzle/CodePuzzleData.h"

#include <algorithm>

namespace Qor::Vor {

std::string CodePuzzleManagerBase::CodePuzzleData::ToString() const {
    std::string text = "Solution:";
    // Symbols 0 and 2 print as "Solution: 1 3".
    for (int v : PuzzleSolution) text += " " + std::to_string(v + 1);
    return text;
}

CodePuzzleManagerBase::Score CodePuzzleManagerBase::ScoreGuess(const std::vector<int>& guess,
                                                               const std::vector<int>& solution) {
    const std::size_t n = std::min(guess.size(), solution.size());
    // These flags keep a solution position from being counted twice and an exact symbol from being
    // scored again as close.
    std::vector<bool> used(solution.size(), false), matched(guess.size(), false);
    Score score;
    // Exact matches must be claimed first. For guess 1 1 against solution 0 1, the second symbol
    // is exact and uses up the solution's only 1, so the score is 1 exact and 0 close. A single
    // pass would spend that 1 on the first symbol.
    for (std::size_t i = 0; i < n; ++i)
        if (guess[i] == solution[i]) {
            used[i] = matched[i] = true;
            ++score.exact;
        }
    for (std::size_t i = 0; i < guess.size(); ++i) {
        if (matched[i]) continue;
        for (std::size_t j = 0; j < solution.size(); ++j)
            if (!used[j] && solution[j] == guess[i]) {
                used[j] = matched[i] = true;
                ++score.close;
                // Without this, one guessed symbol could claim several equal symbols of the
                // solution.
                break;
            }
    }
    return score;
}

namespace {

std::string CheckSymbols(const std::vector<int>& symbols, int size, int symbolSize, const std::string& what) {
    if (static_cast<int>(symbols.size()) != size)
        return what + " has " + std::to_string(symbols.size()) + " symbols, not " + std::to_string(size);
    for (int v : symbols)
        if (v < 0 || v >= symbolSize)
            return what + " has the symbol " + std::to_string(v) + ", not below " + std::to_string(symbolSize);
    return {};
}

}  // namespace

std::string CodePuzzleManagerBase::CheckLayout(const std::vector<int>& solution, const CodeGuessHistory& history,
                                               int solutionSize, int symbolSize) {
    // Tested first, since the later checks measure against these sizes.
    if (solutionSize < 1 || symbolSize < 1) return "the script's sizes are not positive";
    if (std::string why = CheckSymbols(solution, solutionSize, symbolSize, "the solution"); !why.empty()) return why;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const auto& guess = history[i];
        const std::string what = "guess " + std::to_string(i + 1);
        // A history entry is a pointer and may be null, so this comes before its symbols are read.
        if (!guess) return what + " is missing";
        if (std::string why = CheckSymbols(guess->SolutionGuess, solutionSize, symbolSize, what); !why.empty())
            return why;
        if (guess->ExactMatches < 0 || guess->CloseMatches < 0 || guess->ExactMatches + guess->CloseMatches > solutionSize)
            return what + " has markers out of range";
    }
    return {};
}

std::string CodePuzzleManagerBase::SpriteName(CodePuzzleData::CodePuzzleSkin skin, int value) {
    const char* prefix = nullptr;
    switch (skin) {
        case CodePuzzleData::CodePuzzleSkin::Runic: prefix = "RunicBlock"; break;
        case CodePuzzleData::CodePuzzleSkin::CombinationLock: prefix = "numberblock"; break;
        case CodePuzzleData::CodePuzzleSkin::Element: prefix = "Element_"; break;
    }
    // The skin can come from a cast number, so a value outside the enum leaves the prefix null and
    // gives an empty name.
    return prefix ? prefix + std::to_string(value + 1) : std::string();
}

}  // namespace Qor::Vor
