#pragma once
// Stands for the monster drawer until it lands: whether it shows, whether an entry is selected,
// and its hide. The drawer never shows yet.

class Vor_MonsterMenuViewManager {
public:
    static bool IsVisible() { return false; }
    static bool HasSelection() { return false; }
    static void Hide() {}
};
