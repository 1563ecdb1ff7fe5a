#pragma once
// Stands for the message view manager until the pop-ups land: whether a message is showing,
// which the board and the in-game menu ask, its hide, and a message with a Next button. Nothing
// shows yet, so the answer is no and a message shown is dropped.

#include <functional>

#include "framework/Common/PopupOptions.h"

class LocalizationPacket;

class MessageViewManager {
public:
    static bool IsVisible() { return false; }
    static void Hide() {}
    static void ShowNormal(const LocalizationPacket& /*message*/, const Qor::Common::PopupStyle& /*style*/,
                           const Qor::Common::PopupPlacement& /*placement*/, std::function<void()> /*progressCallback*/) {}
};
