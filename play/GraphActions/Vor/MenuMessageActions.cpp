/*
 * Shows a message in a drawer's own message view and turns the players' answer into an event.
 * ShowMenuMessage::OnEnter is the common path: it resolves the packet, calls the virtual Show and
 * then locks the drawer if asked. Each variant overrides Show to choose the drawer call and its
 * callback. Every final answer goes through Answered, which finishes, logs and unlocks, before the
 * variant sends its own event.
 */
#include "play/GraphActions/Vor/MenuMessageActions.h"

#include "framework/Tools/DebugBehaviour.h"
#include "play/GraphActions/Vor/ActionCallbacks.h"
#include "play/GraphActions/Vor/PacketChecks.h"
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"

using ActionCallbacks::Guarded;
using engine::fsm::EventId;

namespace {
// Records a button label or choice text by its key; a packet without a key leaves no entry.
void LogKey(const LocalizationPacket& packet) {
    if (packet.Key) Vor_MasterMessageCache::AddMessage(GameData::Round(), *packet.Key);
}
}  // namespace

// --- ShowMenuMessage ---

void ShowMenuMessage::Reset() {
    Message = Vor_LocalizationPacket();
    LockMenu = true;
}

std::string ShowMenuMessage::ErrorCheck() const { return PacketChecks::Problem(Message); }

void ShowMenuMessage::OnEnter() {
    if (Message.Key) Message.ResolveLocalization(this);
    Show();
    if (LockMenu) WithMenu(Menu, [](auto tag) { decltype(tag)::Drawer::SetIsLocked(true); });
}

void ShowMenuMessage::Show() {
    WithMenu(Menu, [this](auto tag) {
        decltype(tag)::Drawer::ShowMessage(Message, Guarded(*this, [this] { OnProgress(); }));
    });
}

// The shared end of every variant. It logs the message itself, so callers run it before logging
// the chosen label, which keeps the question ahead of its answer in the log.
void ShowMenuMessage::Answered() {
    Finish();
    Vor_MasterMessageCache::AddMessage(GameData::Round(), &Message);
    WithMenu(Menu, [](auto tag) { decltype(tag)::Drawer::SetIsLocked(false); });
}

void ShowMenuMessage::OnProgress() {
    Answered();
    SendEvent(EventId::Get(Vor_Globals::Event_Next));
}

// --- ShowMenuMessageBinary ---

void ShowMenuMessageBinary::Reset() {
    ShowMenuMessage::Reset();
    OptionA = LocalizationPacket("UI_CANCEL");
    OptionB = LocalizationPacket("UI_CONFIRM");
}

void ShowMenuMessageBinary::Show() {
    WithMenu(Menu, [this](auto tag) {
        // OptionB goes first as the confirming label and belongs to EventB; OptionA is the
        // cancelling one and belongs to EventA. The defaults in Reset follow the same pairing.
        decltype(tag)::Drawer::ShowBinaryMessage(Message, OptionB, OptionA,
                                                 Guarded<bool>(*this, [this](bool confirmed) { OnDecision(confirmed); }));
    });
}

void ShowMenuMessageBinary::OnDecision(bool confirmed) {
    Answered();
    LogKey(confirmed ? OptionB : OptionA);
    const EventId event = confirmed ? EventB : EventA;
    // Without an event the message is still finished and logged, but the machine gets nothing to
    // move on with, hence the warning.
    if (event) SendEvent(event);
    else DebugBehaviour::LogWarning(confirmed ? "No event associated with option 0" : "No event associated with option 1");
}

// --- ShowMenuMessageChallenge ---

void ShowMenuMessageChallenge::Reset() {
    ShowMenuMessage::Reset();
    Sum.Unset();
    ResultPairs.clear();
}

std::string ShowMenuMessageChallenge::ErrorCheck() const {
    // Without pairs there would be no event to send for any sum.
    if (ResultPairs.empty()) return "Atleast 1 result pair is required.";
    return ShowMenuMessage::ErrorCheck();
}

void ShowMenuMessageChallenge::Show() {
    WithMenu(Menu, [this](auto tag) {
        decltype(tag)::Drawer::ShowChallengeMessage(
            Message, Guarded(*this, [this] {
                Answered();
                // With thresholds 3 and 6, a sum of 2 gives the first event, 5 gives the second,
                // and 9, above both, falls back to the last pair and gives the second too.
                SendEvent(DisplayMessageChallenge::GetResultEvent(ResultPairs, Get(Sum)));
            }),
            Guarded<int>(*this, [this](int step) {
                // Each step is written back to the bound variable, within 0 to 99: a step of 1
                // from 99 stays at 99. A Sum bound to no variable has nowhere to keep steps, so
                // they are dropped.
                if (IsBound(Sum)) Set(Sum, DisplayMessageChallenge::Stepped(Get(Sum), step));
            }));
    });
}

// --- ShowMenuMessageMultipleChoice ---

void ShowMenuMessageMultipleChoice::Reset() {
    ShowMenuMessage::Reset();
    Choices.clear();
    CancelChoice.reset();
}

std::string ShowMenuMessageMultipleChoice::ErrorCheck() const {
    if (Choices.empty()) return "At least 1 choice is required";
    return ShowMenuMessage::ErrorCheck();
}

void ShowMenuMessageMultipleChoice::Show() {
    Vor_MessagePopup::Choices offered;
    // Shared copies, so a choice handed back by the pop-up does not point into this action's
    // vector.
    for (const MessageChoiceItem& choice : Choices) offered.push_back(std::make_shared<MessageChoiceItem>(choice));
    WithMenu(Menu, [&](auto tag) {
        // `offered` is moved away here, so the lambda may run only once per Show. CancelChoice is
        // passed as a pointer into this action, null when none is authored.
        decltype(tag)::Drawer::ShowMultipleChoiceMessage(
            Message, std::move(offered), CancelChoice ? &*CancelChoice : nullptr,
            Guarded<std::shared_ptr<MessageChoiceItem>>(*this, [this](std::shared_ptr<MessageChoiceItem> c) { OnChoice(std::move(c)); }));
    });
}

void ShowMenuMessageMultipleChoice::OnChoice(std::shared_ptr<MessageChoiceItem> choice) {
    Answered();
    // A null choice stands for the cancel answer: its event is sent but no label is logged. If no
    // CancelChoice is authored either, only the shared end has run.
    if (choice) {
        LogKey(choice->Localization);
        SendEvent(choice->Event);
    } else if (CancelChoice) {
        SendEvent(CancelChoice->Event);
    }
}
