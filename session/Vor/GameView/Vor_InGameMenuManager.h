#pragma once
// Stands for the in-game menu until it lands: the objective it shows, and the ending played when
// the players choose to lose (which a continued game keeps). No menu yet.

#include "session/Models/Cutscene.h"

class LocalizationPacket;

class Vor_InGameMenuManager {
public:
    static void ChangeObjective(LocalizationPacket* /*packet*/) {}
    /// The ending of a manual quit; the scenario's game-over action may replace it.
    inline static Cutscene LoseScenarioCutscene = Cutscene::All_InvestigatorDeath;
    static void ChangeLoseScenarioCutscene(Cutscene cutscene) { LoseScenarioCutscene = cutscene; }
};
