#pragma once
// Stands for the mythos manager until mythos events land: the game controller hands it the
// scenario and tells it when a phase ends. Nothing listens yet.

class Scenario;

class Vor_MythosManager {
public:
    static void SetScenario(Scenario* /*scenario*/) {}
    static void EndInvestigatorPhase() {}
    static void EndMythosPhase() {}
};
