#pragma once
// Stands for the in-game menu until it lands: the objective it shows. No menu yet.

class LocalizationPacket;

class Vor_InGameMenuManager {
public:
    static void ChangeObjective(LocalizationPacket* /*packet*/) {}
};
