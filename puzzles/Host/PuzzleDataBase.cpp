#include "puzzles/Host/PuzzleDataBase.h"

namespace Qor::Vor {

std::string AbilityIconText(PuzzleAbilityType ability) {
    int index = static_cast<int>(ability);
    if (index < 0 || index > 5) index = 5;
    // U+F200 + index in UTF-8: EF 88 80..85.
    return std::string{static_cast<char>(0xEF), static_cast<char>(0x88), static_cast<char>(0x80 + index)};
}

}  // namespace Qor::Vor
