#pragma once
// RandomPermutation: hands out 0 to size - 1 once each, in a random order, then starts a new order.

#include <vector>

namespace Qor::Common {

class RandomPermutation {
public:
    explicit RandomPermutation(int size);
    /// A fresh uniform order (Fisher-Yates on the engine's generator); the next number is its first.
    void Randomize();
    int GetNextNumber();

private:
    std::vector<int> _tokens;
    int _current = 0;
};

}  // namespace Qor::Common
