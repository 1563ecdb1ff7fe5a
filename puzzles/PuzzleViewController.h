#pragma once
// Stands for the puzzle host until the puzzles' view lands: whether a puzzle view is open, which
// the board asks before it takes a tap. No puzzle opens yet.

class PuzzleViewController {
public:
    static bool IsVisible() { return false; }
};
