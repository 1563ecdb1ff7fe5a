#pragma once
// The script actions that speak through the message view inside the monster or item drawer
// (which opens the drawer when it is closed). They may lock the drawer while they wait; the
// answer finishes them, logs the message for the current round and unlocks the drawer. They hide
// nothing: a script closes the view with SetMenuMessageViewVisibility.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Vor/DisplayMessageActions.h"
#include "play/GraphActions/Vor/MenuType.h"
#include "play/Vor/GameView/Popups/MessageRecords.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"

class ShowMenuMessage : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Message", &ShowMenuMessage::Message)
            .Field("Menu", &ShowMenuMessage::Menu)
            .Field("LockMenu", &ShowMenuMessage::LockMenu);
    }

    Vor_LocalizationPacket Message;
    MenuType Menu = MenuType::Monster;
    bool LockMenu = true;

    void Reset() override;
    void OnEnter() override;
    std::string ErrorCheck() const override;

protected:
    /// Shows the resolved message in the drawer's view.
    virtual void Show();
    /// Finishes, logs the message and unlocks the drawer: the first steps of every answer.
    void Answered();

private:
    void OnProgress();
};

class ShowMenuMessageBinary : public ShowMenuMessage {
public:
    static void Describe(engine::assets::TypeBuilder<ShowMenuMessageBinary>& t) {
        ShowMenuMessage::Describe(t);
        t.Field("OptionA", &ShowMenuMessageBinary::OptionA)
            .Field("EventA", &ShowMenuMessageBinary::EventA)
            .Field("OptionB", &ShowMenuMessageBinary::OptionB)
            .Field("EventB", &ShowMenuMessageBinary::EventB);
    }

    /// The cancel answer.
    LocalizationPacket OptionA;
    engine::fsm::EventId EventA;
    /// The confirm answer.
    LocalizationPacket OptionB;
    engine::fsm::EventId EventB;

    void Reset() override;

protected:
    void Show() override;

private:
    void OnDecision(bool confirmed);
};

class ShowMenuMessageChallenge : public ShowMenuMessage {
public:
    static void Describe(engine::assets::TypeBuilder<ShowMenuMessageChallenge>& t) {
        ShowMenuMessage::Describe(t);
        t.Field("Sum", &ShowMenuMessageChallenge::Sum).Field("ResultPairs", &ShowMenuMessageChallenge::ResultPairs);
    }

    engine::fsm::IntParam Sum;
    std::vector<DisplayMessageChallenge::ChallengeResultPairs> ResultPairs;

    void Reset() override;
    std::string ErrorCheck() const override;

protected:
    void Show() override;
};

class ShowMenuMessageMultipleChoice : public ShowMenuMessage {
public:
    static void Describe(engine::assets::TypeBuilder<ShowMenuMessageMultipleChoice>& t) {
        ShowMenuMessage::Describe(t);
        t.Field("Choices", &ShowMenuMessageMultipleChoice::Choices)
            .Field("CancelChoice", &ShowMenuMessageMultipleChoice::CancelChoice);
    }

    std::vector<MessageChoiceItem> Choices;
    std::optional<MessageChoiceItem> CancelChoice;

    void Reset() override;
    std::string ErrorCheck() const override;

protected:
    void Show() override;

private:
    void OnChoice(std::shared_ptr<MessageChoiceItem> choice);
};
