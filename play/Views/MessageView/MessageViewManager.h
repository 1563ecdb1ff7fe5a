#pragma once
// Stands for the message view manager until the pop-ups land: whether a message is showing,
// which the board and the in-game menu ask. Nothing shows yet, so the answer is no.

class MessageViewManager {
public:
    static bool IsVisible() { return false; }
};
