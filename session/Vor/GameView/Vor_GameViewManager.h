#pragma once
// Stands for the HUD until it lands: the phase label that the game controller sets. No HUD yet.

#include "session/GamePhase.h"

class Vor_GameViewManager {
public:
    static void SetPhaseLabel(GamePhase /*phase*/) {}
};
