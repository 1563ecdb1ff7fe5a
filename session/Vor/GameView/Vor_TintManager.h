#pragma once
// Stands for the HUD tint until the HUD lands: the Investigator look (true) or the Mythos look.

class Vor_TintManager {
public:
    static void SetTint(bool /*investigatorLook*/) {}
};
