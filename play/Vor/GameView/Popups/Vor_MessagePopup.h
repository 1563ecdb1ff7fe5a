#pragma once
// Stands for the message pop-up until the pop-ups land: the text size that the HUD's interface
// root gives it, kept as given, and whether it shows (its object is active).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Vor_MessagePopup : public engine::Behaviour {
public:
    /// Font size and box width in interface units; extra line spacing.
    virtual void SetTextSize(int fontSize, int widthSize, int ySpacing) {
        _fontSize = fontSize;
        _widthSize = widthSize;
        _ySpacing = ySpacing;
    }
    bool IsVisible() const { return gameObject()->activeInHierarchy(); }

    int fontSize() const { return _fontSize; }
    int widthSize() const { return _widthSize; }
    int ySpacing() const { return _ySpacing; }

private:
    int _fontSize = 0;
    int _widthSize = 0;
    int _ySpacing = 0;
};
