#pragma once
// Stands for the game HUD's controller until the HUD lands: the message text size that the
// persistent app root forwards to it (by the "PREF_FONT" value). Applying the size to the message
// labels comes with it.

#include <string>

#include "engine/core/Behaviour.h"

class Vor_UIController : public engine::Behaviour {
public:
    virtual void SetMessageFontSize(const std::string& fontsize) { messageFontSize_ = fontsize; }
    const std::string& messageFontSize() const { return messageFontSize_; }

private:
    std::string messageFontSize_;
};
