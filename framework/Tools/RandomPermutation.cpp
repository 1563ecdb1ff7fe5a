/*
 * Deals out the numbers 0 to size - 1 from a shuffled vector by moving a cursor along it, and
 * shuffles anew once the cursor reaches the end. The last number of one order can therefore come
 * up again as the first of the next.
 */
#include "framework/Tools/RandomPermutation.h"

#include <numeric>

#include "engine/core/Random.h"

namespace Qor::Common {

RandomPermutation::RandomPermutation(int size) : _tokens(static_cast<std::size_t>(size > 0 ? size : 0)) {
    Randomize();
}

void RandomPermutation::Randomize() {
    // Inside-out Fisher-Yates: j is drawn from 0..i inclusive, so every order is equally likely.
    for (int i = 0; i < static_cast<int>(_tokens.size()); ++i) {
        int j = engine::Random::Range(0, i + 1);
        if (j != i) _tokens[static_cast<std::size_t>(i)] = _tokens[static_cast<std::size_t>(j)];
        _tokens[static_cast<std::size_t>(j)] = i;
    }
    _current = 0;
}

int RandomPermutation::GetNextNumber() {
    // A size of zero or less leaves the vector empty, and every call then returns 0.
    if (_tokens.empty()) return 0;
    if (_current >= static_cast<int>(_tokens.size())) {
        _tokens.assign(_tokens.size(), 0);
        Randomize();
    }
    return _tokens[static_cast<std::size_t>(_current++)];
}

}  // namespace Qor::Common
