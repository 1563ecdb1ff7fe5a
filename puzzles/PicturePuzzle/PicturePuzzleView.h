#pragma once
// PicturePuzzleView: the slide puzzle's view; the grid (its manager and tiles) is one of three
// templates, made for the record's grid type.

#include "puzzles/Host/PuzzleBoardView.h"
#include "puzzles/PicturePuzzle/PicturePuzzleManager.h"

namespace Qor::Vor {

class PicturePuzzleView : public PuzzleBoardView<PicturePuzzleManager> {
public:
    static void Describe(engine::assets::TypeBuilder<PicturePuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("PicturePuzzle3x3Prefab", &PicturePuzzleView::PicturePuzzle3x3Prefab)
            .Field("PicturePuzzle3x2Prefab", &PicturePuzzleView::PicturePuzzle3x2Prefab)
            .Field("PicturePuzzle4x2Prefab", &PicturePuzzleView::PicturePuzzle4x2Prefab);
    }
    Prefab PicturePuzzle3x3Prefab, PicturePuzzle3x2Prefab, PicturePuzzle4x2Prefab;

    void CreatePicturePuzzle(std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override {
        return CreateWith(data, &PicturePuzzleView::CreatePicturePuzzle);
    }
};

}  // namespace Qor::Vor
