#pragma once
// Stands for the HUD until it lands: the phase label that the game controller sets, and the
// hiding and showing that the puzzle host asks for. No HUD yet.

#include "session/GamePhase.h"

class Vor_GameViewManager {
public:
    static void SetPhaseLabel(GamePhase /*phase*/) {}
    static void Hide(bool /*tween*/) {}
    static void Show(bool /*tween*/) {}
};
