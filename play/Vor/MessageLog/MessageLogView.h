#pragma once
// Stands for the message-log page of the in-game menu until the log view lands: showing a round
// activates the page, hiding deactivates it. The rows come with it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MessageLogView : public engine::Behaviour {
public:
    void Show(int turn) {
        _selectedTurn = turn;
        _isVisible = true;
        gameObject()->SetActive(true);
    }
    void Hide() {
        _selectedTurn = -1;
        _isVisible = false;
        gameObject()->SetActive(false);
    }
    bool IsVisible() const { return _isVisible; }
    int selectedTurn() const { return _selectedTurn; }

private:
    int _selectedTurn = -1;
    bool _isVisible = false;
};
