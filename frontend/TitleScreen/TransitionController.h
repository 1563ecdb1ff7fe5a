#pragma once
// Stands for the loading screen's controller until the front end lands: the level loader calls
// DisplayLoadingError when no scenario bundle is cached. The quote screen, its labels and tweens
// come with it; until then the call is only remembered.

#include "engine/core/Behaviour.h"

class TransitionController : public engine::Behaviour {
public:
    virtual void DisplayLoadingError() { loadingErrorShown_ = true; }
    bool loadingErrorShown() const { return loadingErrorShown_; }

private:
    bool loadingErrorShown_ = false;
};
