#pragma once
// An older pop-up pair for puzzles, kept beside the host; nothing opens it. Its two buttons close
// it unsolved or solved. IPuzzle is the model it was meant to show, which nothing implements.

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/GameView/GameViewButton.h"

namespace Qor::Vor {

class IPuzzle {
public:
    virtual ~IPuzzle() = default;
    virtual int MovesRemaining() const = 0;
};

class Vor_PuzzlePopupBase : public engine::Behaviour {
public:
    using PuzzleClosedDelegate = std::function<void(bool completed)>;
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_buttonClose", &Vor_PuzzlePopupBase::_buttonClose).Field("_buttonCompleted", &Vor_PuzzlePopupBase::_buttonCompleted);
    }

    void Show(IPuzzle* model, PuzzleClosedDelegate finished);
    void Hide();

protected:
    engine::Ref<Qor::Common::GameViewButton> _buttonClose, _buttonCompleted;
    PuzzleClosedDelegate _callbackFinished;
    IPuzzle* _model = nullptr;

private:
    void OnCloseClicked(Qor::Common::GameViewButton*);
    void OnCompletedClicked(Qor::Common::GameViewButton*);
    void Unsubscribe();
};

class Vor_PuzzlePopupSlide : public Vor_PuzzlePopupBase {};

}  // namespace Qor::Vor
