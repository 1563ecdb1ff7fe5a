#pragma once
// Stands for the mythos-event script action until it lands: whether the running mythos event
// reported an error, which holds the Mythos phase. No event runs yet.

class ExecuteMythosEvents {
public:
    static bool DidErrorOccur() { return false; }
};
