#pragma once
// The two option pop-ups: a list of challenge values and a list of choices. No operation of the
// game opens them yet; they close on a tap and hand the chosen record to their callback.

#include <functional>
#include <memory>

#include "play/Vor/GameView/Popups/MessageRecords.h"
#include "play/Vor/GameView/Popups/Vor_OptionsPopupBase.h"

class Vor_ChallengePopup : public Vor_OptionsPopupBase<MessageChallengeItem> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_ChallengePopup>& t) { Vor_OptionsPopupBase::Describe(t); }
    using Callback = std::function<void(const MessageChallengeItem&)>;

    void Show(const LocalizationPacket& message, std::vector<MessageChallengeItem> options, Callback callback) {
        _callback = std::move(callback);
        ShowOptions(message, std::move(options));
    }

protected:
    void OnModelSelected(const MessageChallengeItem& model) override {
        if (_callback) _callback(model);
    }
    void InitializeButton(GameViewButton* button, const MessageChallengeItem& model) override {
        button->SetLocalization(&model.LabelLocalization);
    }

private:
    Callback _callback;
};

class Vor_MultipleChoicePopup : public Vor_OptionsPopupBase<std::shared_ptr<MessageChoiceItem>> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MultipleChoicePopup>& t) { Vor_OptionsPopupBase::Describe(t); }
    using Callback = std::function<void(std::shared_ptr<MessageChoiceItem>)>;

    void Show(const LocalizationPacket& message, std::vector<std::shared_ptr<MessageChoiceItem>> options,
              Callback callback) {
        _callback = std::move(callback);
        ShowOptions(message, std::move(options));
    }

protected:
    void OnModelSelected(const std::shared_ptr<MessageChoiceItem>& model) override {
        if (_callback) _callback(model);
    }
    void InitializeButton(GameViewButton* button, const std::shared_ptr<MessageChoiceItem>& model) override {
        // A missing choice leaves its button as it was.
        if (model) button->SetLocalization(&model->Localization);
    }

private:
    Callback _callback;
};
