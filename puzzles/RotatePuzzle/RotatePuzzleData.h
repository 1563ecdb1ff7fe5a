#pragma once
// The rotate puzzle's records and its layout generator. The puzzle itself (dials, turning, the
// win check) derives its manager from RotatePuzzleManagerBase, so the records keep their nested
// names ("RotatePuzzleManager+RotatePuzzleData+RotateDialData").

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace engine::nrbf {
template <class T>
class ClassDef;
template <class E>
class EnumDef;
}  // namespace engine::nrbf

namespace Qor::Vor {

class RotatePuzzleManagerBase {
public:
    static constexpr int _numDials = 4;
    static constexpr int _dialSize = 6;

    struct RotatePuzzleData : PuzzleDataBase {
        enum class RotatePuzzleSkin { Stone = 0, Metal = 1 };
        /// Degrees from home.
        enum class RotateDialOrientation {
            Orientation_0 = 0,
            Orientation_60 = 60,
            Orientation_120 = 120,
            Orientation_180 = 180,
            Orientation_240 = 240,
            Orientation_300 = 300
        };
        enum class RotateDialType { Dial_Solution = 0, Dial_Inner = 1, Dial_Middle = 2, Dial_Outer = 3 };

        struct RotateDialData {
            RotateDialOrientation DialOrientation = RotateDialOrientation::Orientation_0;
            /// The symbol in each sector, -1 where hidden.
            std::vector<int> SymbolOrder;
        };

        /// The centre (solution) dial, then the inner, middle and outer ring.
        std::vector<std::shared_ptr<RotateDialData>> PuzzleLayout;
        // Generator inputs; a restored record leaves them at 0.
        int NumberOfSymbols = 0;
        int NumberOfSymbolsHidden = 0;
        int NumberOfSolutionsHidden = 0;
        int Difficulty = 0;
        RotatePuzzleSkin PuzzleSkin = RotatePuzzleSkin::Stone;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
    };
    using RotateDialData = RotatePuzzleData::RotateDialData;

    /// Draws a new layout from the generator inputs with the global random generator. Inputs out
    /// of range are brought in first (symbols 3 to 6, counts not negative), with a warning that
    /// names `where`; afterwards a dial never hides more than 6 symbols and a ring never starts
    /// more than 5 steps from home.
    static void CreatePuzzleSolution(RotatePuzzleData& data, const std::string& where = {});
    /// Why a layout cannot be played ("" when it can): four dials, six sectors each, symbols -1
    /// to 5, orientations among the six dial positions.
    static std::string CheckLayout(const std::vector<std::shared_ptr<RotateDialData>>& layout);
};

void describe(engine::nrbf::EnumDef<RotatePuzzleManagerBase::RotatePuzzleData::RotateDialOrientation>& e);
void describe(engine::nrbf::ClassDef<RotatePuzzleManagerBase::RotatePuzzleData::RotateDialData>& c);

inline constexpr engine::assets::EnumEntry<RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin> kRotatePuzzleSkinNames[] = {
    {"Stone", RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin::Stone},
    {"Metal", RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin::Metal}};
constexpr engine::assets::EnumTable<RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin> DescribeEnum(
    RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin) {
    return {"RotatePuzzleSkin", kRotatePuzzleSkinNames};
}

}  // namespace Qor::Vor
