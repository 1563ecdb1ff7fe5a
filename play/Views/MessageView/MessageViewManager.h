#pragma once
// Stands for the message view manager until the pop-ups land: whether a message is showing,
// which the board, the HUD and the in-game menu ask, its hide, a message with a Next button and a
// confirm-or-cancel message. Nothing shows yet: a message shown is dropped, and a confirm-or-cancel
// request is only kept (with its callback) until the next hide, so callers can be driven in tests.

#include <functional>
#include <optional>
#include <string>

#include "framework/Common/PopupOptions.h"
#include "session/Models/LocalizationPacket.h"

/// The captions of a confirm-or-cancel message's two buttons.
struct ConfirmCancelLocalization {
    ConfirmCancelLocalization(LocalizationPacket confirm, LocalizationPacket cancel)
        : ConfirmLocalization(std::move(confirm)), CancelLocalization(std::move(cancel)) {}
    ConfirmCancelLocalization(const std::string& confirmKey, const std::string& cancelKey)
        : ConfirmLocalization(confirmKey), CancelLocalization(cancelKey) {}
    LocalizationPacket ConfirmLocalization;
    LocalizationPacket CancelLocalization;
};

class MessageViewManager {
public:
    using DecisionDelegate = std::function<void(bool confirmed)>;

    static bool IsVisible() { return s_isVisible; }
    static void Hide() {
        s_isVisible = false;
        s_pendingMessage.reset();
        s_decisionCallback = nullptr;
    }
    static void ShowNormal(const LocalizationPacket& /*message*/, const Qor::Common::PopupStyle& /*style*/,
                           const Qor::Common::PopupPlacement& /*placement*/, std::function<void()> /*progressCallback*/) {}
    static void ShowConfirmCancel(const LocalizationPacket& message, const ConfirmCancelLocalization& popupLocalization,
                                  const Qor::Common::PopupStyle& /*style*/, const Qor::Common::PopupPlacement& /*placement*/,
                                  DecisionDelegate decisionCallback) {
        s_pendingMessage = message;
        s_pendingButtons.emplace(popupLocalization);
        s_decisionCallback = std::move(decisionCallback);
    }

    // The stand-in's own record, until the pop-ups land: whether a message counts as showing, and
    // the last confirm-or-cancel request (message, buttons, callback).
    inline static bool s_isVisible = false;
    inline static std::optional<LocalizationPacket> s_pendingMessage;
    inline static std::optional<ConfirmCancelLocalization> s_pendingButtons;
    inline static DecisionDelegate s_decisionCallback;
};
