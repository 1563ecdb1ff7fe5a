#pragma once
// The script actions that speak through the central message pop-up: each resolves its packet,
// shows it at the speaking node (or centred), logs it for the current round when the players
// answer, hides the pop-up with its fade and, when the fade is over, finishes and sends its outcome.
// A show by someone else meanwhile replaces the message without telling the action, which then
// stays active: there is no queue.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "framework/Common/Nodes/GameViewHighlight.h"
#include "framework/Common/PopupOptions.h"
#include "play/Vor/GameView/Popups/MessageRecords.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"

class DisplayMessageBase : public engine::fsm::Action {
public:
    using PopupCenterOn = Qor::Common::PopupPlacement::PopupCenterOn;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Message", &DisplayMessageBase::Message).Field("Pivot", &DisplayMessageBase::Pivot);
    }

    Vor_LocalizationPacket Message;
    PopupCenterOn Pivot = PopupCenterOn::Porthole;

    void Reset() override;
    void OnEnter() override { PerformAction(); }
    /// The packet's own authoring problem, "" when it has none.
    std::string ErrorCheck() const override;

    virtual void PerformAction() = 0;

    /// The node's picture, and for a monster its copy token's sprite; empty without a node.
    static Qor::Common::PopupStyle StyleOf(Vor_NodeBase* node);

protected:
    /// Resolves the packet with `messageSource` as the speaker; a monster spawned by a
    /// random-monster insert with a spawn point speaks instead.
    void BeginDisplayMessage(const engine::fsm::GameObjectParam& messageSource);
    Qor::Common::PopupStyle GetStyle() const;
    Qor::Common::PopupPlacement GetPlacement() const;
    void LogMessage();
    /// Hides the pop-up with its fade; `after` runs when the fade is over.
    void HideThen(std::function<void()> after);

    engine::Ref<Vor_NodeBase> _nodeSource;
    engine::Ref<engine::GameObject> _messageSource;
};

class DisplayMessage : public DisplayMessageBase {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        DisplayMessageBase::Describe(t);
        t.Field("MessageSource", &DisplayMessage::MessageSource);
    }

    /// Who speaks: the node at which the pop-up opens.
    engine::fsm::GameObjectParam MessageSource;

    void Reset() override;
    void PerformAction() override;
    virtual void OnHideFinished();

private:
    void OnProgress();
};

/// Reveals the speaking node with the message and highlights it until the message is gone.
class DisplayMessageAndReveal : public DisplayMessageBase {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayMessageAndReveal>& t) {
        DisplayMessageBase::Describe(t);
        t.Field("MessageSource", &DisplayMessageAndReveal::MessageSource);
    }

    engine::fsm::GameObjectParam MessageSource;

    void Reset() override;
    void PerformAction() override;
    void OnHideFinished();

private:
    void OnProgress();
    void OnHighlight(Qor::Common::GameViewHighlight* highlight);

    engine::Ref<Qor::Common::GameViewHighlight> _highlight;
};

class DisplayMessageCancelConfirm : public DisplayMessage {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayMessageCancelConfirm>& t) {
        DisplayMessage::Describe(t);
        t.Field("ConfirmLabel", &DisplayMessageCancelConfirm::ConfirmLabel)
            .Field("CancelLabel", &DisplayMessageCancelConfirm::CancelLabel);
    }

    LocalizationPacket ConfirmLabel;
    LocalizationPacket CancelLabel;

    void Reset() override;
    void PerformAction() override;
    void OnHideFinished() override;

private:
    void OnDecision(bool confirmed);
    bool _confirmed = false;
};

class DisplayMessageChallenge : public DisplayMessage {
public:
    struct ChallengeResultPairs {
        static void Describe(engine::assets::TypeBuilder<ChallengeResultPairs>& t) {
            t.Field("Sum", &ChallengeResultPairs::Sum).Field("Event", &ChallengeResultPairs::Event);
        }
        /// The highest entered sum that gives `Event`.
        int Sum = 0;
        engine::fsm::EventId Event;
    };

    static void Describe(engine::assets::TypeBuilder<DisplayMessageChallenge>& t) {
        DisplayMessage::Describe(t);
        t.Field("Sum", &DisplayMessageChallenge::Sum).Field("ResultPairs", &DisplayMessageChallenge::ResultPairs);
    }

    /// Counts the players' steps from the value it holds (the pop-up itself starts at 0).
    engine::fsm::IntParam Sum;
    std::vector<ChallengeResultPairs> ResultPairs;

    /// The first pair whose threshold is at least `sum`, else the last pair; unset without pairs.
    static engine::fsm::EventId GetResultEvent(const std::vector<ChallengeResultPairs>& pairs, int sum);
    /// `sum` moved by `step`, kept within 0 to 99.
    static int Stepped(int sum, int step);
    /// The "UI_NUMBER" entry showing `value`, resolved for the log.
    static Vor_LocalizationPacket NumberEntry(int value);

    void Reset() override;
    void PerformAction() override;
    void OnHideFinished() override;

private:
    void OnResult();
    void OnValueChanged(int step);
};

/// Offers up to four choices (and an optional cancel choice); sends the chosen one's event.
template <class Item>
class DisplayMessageChoices : public DisplayMessage {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        DisplayMessage::Describe(t);
        t.Field("Choices", &DisplayMessageChoices::Choices).Field("CancelChoice", &DisplayMessageChoices::CancelChoice);
    }

    std::vector<Item> Choices;
    std::optional<MessageChoiceItem> CancelChoice;

    void Reset() override;
    void PerformAction() override;
    void OnHideFinished() override;

private:
    void OnChoice(std::shared_ptr<MessageChoiceItem> choice);
    engine::fsm::EventId _outcome;
};

class DisplayMessageMultipleChoice : public DisplayMessageChoices<MessageChoiceItem> {};
/// The same, with choices offered only while their flag is true.
class DisplayMessageMultipleChoiceWithFlags : public DisplayMessageChoices<MessageChoiceItemWithFlag> {};
