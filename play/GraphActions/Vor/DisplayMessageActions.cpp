/*
 * Shows message pop-ups from a script action and turns the player's answer into an event. Each
 * PerformAction calls BeginDisplayMessage first, then hands the message, style and placement to
 * MessageViewManager with a callback. That callback logs what was shown or chosen and hides the
 * view; only when the hide is done does OnHideFinished finish the action and send the event.
 * Answers that are needed after the hide wait in members such as _confirmed and _outcome.
 * Callbacks capture this, so they go through Guarded.
 */
#include "play/GraphActions/Vor/DisplayMessageActions.h"

#include <algorithm>

#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Tools/QorDebug.h"
#include "play/GraphActions/Vor/ActionCallbacks.h"
#include "play/GraphActions/Vor/PacketChecks.h"
#include "play/GraphActions/Vor/NodeHighlights.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"

using ActionCallbacks::Guarded;
using engine::fsm::EventId;
using Qor::Common::PopupPlacement;
using Qor::Common::PopupStyle;

namespace {
EventId Next() { return EventId::Get(Vor_Globals::Event_Next); }
}  // namespace

// --- DisplayMessageBase ---

void DisplayMessageBase::Reset() {
    _nodeSource.reset();
    _messageSource.reset();
    Message.Key.reset();
    Pivot = PopupCenterOn::Porthole;
}

std::string DisplayMessageBase::ErrorCheck() const { return PacketChecks::Problem(Message); }

// Has to run before GetStyle and GetPlacement, which read the two sources set here.
void DisplayMessageBase::BeginDisplayMessage(const engine::fsm::GameObjectParam& messageSource) {
    _messageSource = Get(messageSource);
    engine::GameObject* spawned = nullptr;
    Message.ResolveLocalization(this, &spawned);
    // An object spawned while the text is resolved replaces the configured source, so the pop-up
    // is styled and placed by it.
    if (spawned) _messageSource = spawned;
    engine::GameObject* source = _messageSource.get();
    // A source without a node component still places the pop-up but gives it the default style.
    _nodeSource = source ? source->GetComponent<Vor_NodeBase>() : nullptr;
}

PopupStyle DisplayMessageBase::GetStyle() const { return StyleOf(_nodeSource.get()); }

PopupStyle DisplayMessageBase::StyleOf(Vor_NodeBase* node) {
    if (!node) return PopupStyle();
    // A monster adds the token sprite for its copy id; when that name is empty it is styled like
    // any other node.
    if (const auto* monster = dynamic_cast<const Vor_NodeMonster*>(node)) {
        std::string token = Vor_NodeMonster::GetSpriteForToken(monster->CopyID());
        if (!token.empty()) return PopupStyle(node->NodeSprite(), std::move(token));
    }
    return PopupStyle(node->NodeSprite());
}

PopupPlacement DisplayMessageBase::GetPlacement() const {
    if (const engine::GameObject* source = _messageSource.get())
        return PopupPlacement(true, Pivot, source->transform()->position());
    // Without a source the flag is false and the zero vector only fills the argument.
    return PopupPlacement(false, Pivot, glm::vec3(0.0f));
}

void DisplayMessageBase::LogMessage() { Vor_MasterMessageCache::AddMessage(GameData::Round(), &Message); }

void DisplayMessageBase::HideThen(std::function<void()> after) {
    // The guard is added here, so callers can pass a plain lambda that captures this.
    MessageViewManager::Hide(true, Guarded(*this, std::move(after)));
}

// --- DisplayMessage ---

void DisplayMessage::Reset() {
    DisplayMessageBase::Reset();
    MessageSource.Unset();
}

void DisplayMessage::PerformAction() {
    BeginDisplayMessage(MessageSource);
    MessageViewManager::ShowNormal(Message, GetStyle(), GetPlacement(), Guarded(*this, [this] { OnProgress(); }));
}

void DisplayMessage::OnProgress() {
    // The message is logged once the player has moved on, under the round current at that time.
    LogMessage();
    HideThen([this] { OnHideFinished(); });
}

void DisplayMessage::OnHideFinished() {
    Finish();
    SendEvent(Next());
}

// --- DisplayMessageAndReveal ---

void DisplayMessageAndReveal::Reset() {
    DisplayMessageBase::Reset();
    MessageSource.Unset();
    // Must follow the base Reset, which sets Pivot to Porthole.
    Pivot = PopupCenterOn::OutsideIcon;
    _highlight.reset();
}

void DisplayMessageAndReveal::PerformAction() {
    BeginDisplayMessage(MessageSource);
    Vor_NodeBase* node = _nodeSource.get();
    // A missing node is logged, but the message is still shown, so the script can go on; only the
    // reveal and the highlight are left out.
    if (node) node->Reveal(true);
    else QorDebug::LogError("Reveal Node With Message is missing a source node.");
    MessageViewManager::ShowNormal(Message, GetStyle(), GetPlacement(), Guarded(*this, [this] { OnProgress(); }));
    // Monsters and items show themselves in their drawers; only plain nodes are highlighted.
    if (node && !dynamic_cast<Vor_NodeMonster*>(node) && !dynamic_cast<Vor_NodeItem*>(node))
        Qor::Common::HighlightPool::HighlightNode(
            node, 0.0f, false, Guarded<Qor::Common::GameViewHighlight*>(*this, [this](Qor::Common::GameViewHighlight* h) {
                OnHighlight(h);
            }));
}

void DisplayMessageAndReveal::OnHighlight(Qor::Common::GameViewHighlight* highlight) {
    Vor_NodeBase* node = _nodeSource.get();
    // The highlight comes through a callback, by which time the node may be gone; then nothing is
    // dressed or remembered.
    if (!highlight || !node) return;
    NodeHighlights::RaiseAndDress(*node, *highlight, Vor_Globals::Color_Highlights);
    _highlight = highlight;
}

void DisplayMessageAndReveal::OnProgress() {
    LogMessage();
    HideThen([this] { OnHideFinished(); });
}

void DisplayMessageAndReveal::OnHideFinished() {
    Finish();
    if (Qor::Common::GameViewHighlight* highlight = _highlight.get()) {
        // The member is cleared before the highlight is given back, so this action no longer
        // refers to it. The node passed on may be null by now.
        _highlight.reset();
        NodeHighlights::ClearAndRestore(highlight, _nodeSource.get());
    }
    SendEvent(Next());
}

// --- DisplayMessageCancelConfirm ---

void DisplayMessageCancelConfirm::Reset() {
    // The base Reset comes first; the two labels then get their default keys.
    DisplayMessage::Reset();
    ConfirmLabel = LocalizationPacket("UI_CONFIRM");
    CancelLabel = LocalizationPacket("UI_CANCEL");
}

void DisplayMessageCancelConfirm::PerformAction() {
    BeginDisplayMessage(MessageSource);
    MessageViewManager::ShowConfirmCancel(Message, ConfirmCancelLocalization(ConfirmLabel, CancelLabel), GetStyle(),
                                          GetPlacement(), Guarded<bool>(*this, [this](bool confirmed) { OnDecision(confirmed); }));
}

void DisplayMessageCancelConfirm::OnDecision(bool confirmed) {
    // Kept because the event is chosen only after the hide has ended.
    _confirmed = confirmed;
    if (confirmed) {
        LogMessage();
        // A confirmed message is followed in the log by the label of the button; a cancelled one
        // leaves no entry.
        if (ConfirmLabel.Key) Vor_MasterMessageCache::AddMessage(GameData::Round(), *ConfirmLabel.Key);
    }
    HideThen([this] { OnHideFinished(); });
}

void DisplayMessageCancelConfirm::OnHideFinished() {
    Finish();
    SendEvent(EventId::Get(_confirmed ? "CONFIRM" : "CANCEL"));
}

// --- DisplayMessageChallenge ---

EventId DisplayMessageChallenge::GetResultEvent(const std::vector<ChallengeResultPairs>& pairs, int sum) {
    // The first pair whose Sum reaches the result wins, so pairs belong in ascending order. With
    // Sums 3 and 6, a result of 2 takes the first and 4 the second; 8 exceeds both and takes the
    // last. No pairs give an unset event.
    if (pairs.empty()) return {};
    for (const ChallengeResultPairs& pair : pairs)
        if (pair.Sum >= sum) return pair.Event;
    return pairs.back().Event;
}

// Keeps the sum within 0 to 99: 98 with a step of 5 gives 99, and 2 with a step of -5 gives 0.
int DisplayMessageChallenge::Stepped(int sum, int step) { return std::min(std::max(sum + step, 0), 99); }

Vor_LocalizationPacket DisplayMessageChallenge::NumberEntry(int value) {
    Vor_LocalizationPacket entry("UI_NUMBER", LocalizationFilterType::Variable_Int);
    // The value goes in before ResolveLocalization, so that the text is resolved with the number
    // in it.
    entry.Inserts[0].VariableInt = engine::fsm::IntParam(value);
    entry.ResolveLocalization();
    return entry;
}

void DisplayMessageChallenge::Reset() {
    DisplayMessage::Reset();
    Sum.Unset();
    ResultPairs.clear();
}

void DisplayMessageChallenge::PerformAction() {
    BeginDisplayMessage(MessageSource);
    MessageViewManager::ShowChallengeMessage(Message, GetStyle(), GetPlacement(), Guarded(*this, [this] { OnResult(); }),
                                             Guarded<int>(*this, [this](int step) { OnValueChanged(step); }));
}

void DisplayMessageChallenge::OnValueChanged(int step) {
    // Steps are ignored when Sum is not bound to a variable, as there is nowhere to keep the
    // total.
    if (IsBound(Sum)) Set(Sum, Stepped(Get(Sum), step));
}

void DisplayMessageChallenge::OnResult() {
    LogMessage();
    // The final sum gets a log entry of its own, after the message.
    const Vor_LocalizationPacket number = NumberEntry(Get(Sum));
    Vor_MasterMessageCache::AddMessage(GameData::Round(), &number);
    HideThen([this] { OnHideFinished(); });
}

void DisplayMessageChallenge::OnHideFinished() {
    Finish();
    // The steps have been accumulating in Sum, so the event follows from the total rather than
    // from the last step.
    SendEvent(GetResultEvent(ResultPairs, Get(Sum)));
}

// --- DisplayMessageChoices ---

template <class Item>
void DisplayMessageChoices<Item>::Reset() {
    DisplayMessage::Reset();
    Choices.clear();
    CancelChoice.reset();
}

// Offers copies of the choices, so what the pop-up holds does not point into the Choices vector.
template <class Item>
void DisplayMessageChoices<Item>::PerformAction() {
    BeginDisplayMessage(MessageSource);
    Vor_MessagePopup::Choices offered;
    offered.reserve(Choices.size());
    for (const Item& choice : Choices) {
        auto copy = std::make_shared<Item>(choice);
        // Tested at compile time, as only the flagged item type is given an Owner here.
        if constexpr (std::is_same_v<Item, MessageChoiceItemWithFlag>) copy->Owner = this;
        offered.push_back(std::move(copy));
    }
    MessageViewManager::ShowMultipleChoiceMessage(
        Message, GetStyle(), GetPlacement(), std::move(offered), CancelChoice ? &*CancelChoice : nullptr,
        Guarded<std::shared_ptr<MessageChoiceItem>>(*this, [this](std::shared_ptr<MessageChoiceItem> c) { OnChoice(std::move(c)); }));
}

// A null choice means that the player cancelled. Nothing is logged then, and the event is that of
// CancelChoice, or an unset one when there is no CancelChoice.
template <class Item>
void DisplayMessageChoices<Item>::OnChoice(std::shared_ptr<MessageChoiceItem> choice) {
    if (choice) {
        LogMessage();
        if (choice->Localization.Key) Vor_MasterMessageCache::AddMessage(GameData::Round(), *choice->Localization.Key);
        // The event is copied out now, so OnHideFinished does not need the choice object.
        _outcome = choice->Event;
    } else {
        _outcome = CancelChoice ? CancelChoice->Event : EventId();
    }
    HideThen([this] { OnHideFinished(); });
}

template <class Item>
void DisplayMessageChoices<Item>::OnHideFinished() {
    Finish();
    SendEvent(_outcome);
}

// The member bodies are defined in this source file, so each item type used elsewhere needs an
// instantiation here, or linking fails.
template class DisplayMessageChoices<MessageChoiceItem>;
template class DisplayMessageChoices<MessageChoiceItemWithFlag>;
