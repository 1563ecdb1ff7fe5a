#pragma once
// The answers a message pop-up offers: a choice (a button label and the event it sends), a choice
// offered only while a machine's bool is true, a challenge value, and the labels of a confirm or
// cancel decision.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Param.h"
#include "session/Models/LocalizationPacket.h"

class MessageChoiceItem {
public:
    MessageChoiceItem() = default;
    MessageChoiceItem(LocalizationPacket localization, engine::fsm::EventId event)
        : Localization(std::move(localization)), Event(event) {}
    virtual ~MessageChoiceItem() = default;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Localization", &MessageChoiceItem::Localization).Field("Event", &MessageChoiceItem::Event);
    }

    LocalizationPacket Localization;
    engine::fsm::EventId Event;

    /// Whether the choice is offered now; a plain choice always is.
    virtual bool IsOffered() const { return true; }
};

class MessageChoiceItemWithFlag : public MessageChoiceItem {
public:
    static void Describe(engine::assets::TypeBuilder<MessageChoiceItemWithFlag>& t) {
        MessageChoiceItem::Describe(t);
        t.Field("Variable", &MessageChoiceItemWithFlag::Variable);
    }
    engine::fsm::BoolParam Variable;
    /// The action whose machine holds `Variable`; null reads as no variable.
    const engine::fsm::Action* Owner = nullptr;

    /// The variable's value; false without a variable.
    bool Value() const {
        if (Variable.IsLiteral()) return Variable.literal();
        return Owner && Owner->IsBound(Variable) && Owner->Get(Variable);
    }
    bool IsOffered() const override { return Value(); }
};

struct MessageChallengeItem {
    int Value = 0;
    LocalizationPacket LabelLocalization;
};

struct ConfirmCancelLocalization {
    ConfirmCancelLocalization() = default;
    ConfirmCancelLocalization(LocalizationPacket confirm, LocalizationPacket cancel)
        : ConfirmLocalization(std::move(confirm)), CancelLocalization(std::move(cancel)) {}
    ConfirmCancelLocalization(std::string confirmKey, std::string cancelKey)
        : ConfirmLocalization(std::move(confirmKey)), CancelLocalization(std::move(cancelKey)) {}

    LocalizationPacket ConfirmLocalization;
    LocalizationPacket CancelLocalization;
};
