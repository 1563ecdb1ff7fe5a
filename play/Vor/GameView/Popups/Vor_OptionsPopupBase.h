/*
 * Fills a set of linked buttons from a list of records and reports the record behind the tapped
 * one. A subclass calls ShowOptions, which sets the text, pairs buttons with models and activates
 * the object; a tap then runs OnButtonClicked, which unsubscribes, closes the pop-up and passes
 * the record to OnModelSelected. The position in _linkedButtons is the sole link between a button
 * and its record, so that list and _models must keep the same order while the pop-up is open.
 */
#pragma once
// Vor_OptionsPopupBase<T>: a pop-up that lists its choices (records of type T) as buttons and
// closes on a tap, handing the chosen record to the subclass. Button i offers model i.

#include <algorithm>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/GameView/GameViewButton.h"
#include "framework/Tools/DebugBehaviour.h"

template <class T>
class Vor_OptionsPopupBase : public engine::Behaviour {
public:
    using GameViewButton = Qor::Common::GameViewButton;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_localizedText", &Vor_OptionsPopupBase::_localizedText)
            .Field("_linkedButtons", &Vor_OptionsPopupBase::_linkedButtons);
    }

    engine::Ref<Qor::Common::LocalizedTextWidget> _localizedText;
    std::vector<engine::Ref<GameViewButton>> _linkedButtons;

    void InitiailzeChoices(std::vector<T> models) {
        if (models.empty() || _linkedButtons.empty()) return;
        // Surplus models are stored but get no button: with 5 models and 3 buttons, models 3 and 4
        // cannot be chosen.
        if (models.size() > _linkedButtons.size())
            DebugBehaviour::LogWarning("There are too many choices for this Message!");
        for (const auto& b : _linkedButtons)
            if (b) b->SetVisible(false, false);
        // A null slot still uses up its index, so its model is not offered and the later pairs
        // stay aligned.
        for (std::size_t i = 0; i < models.size() && i < _linkedButtons.size(); ++i)
            if (GameViewButton* b = _linkedButtons[i].get()) {
                InitializeButton(b, models[i]);
                b->SetVisible(true, false);
            }
        for (const auto& b : _linkedButtons)
            if (b) {
                // Removing before adding keeps a single subscription when the pop-up is filled
                // again without a tap in between.
                b->Clicked.Remove(this, &Vor_OptionsPopupBase::OnButtonClicked);
                b->Clicked.Add(this, &Vor_OptionsPopupBase::OnButtonClicked);
            }
        _models = std::move(models);
    }

    void OnButtonClicked(GameViewButton* button) {
        Cleanup();
        // Closed before OnModelSelected runs, so a subclass that shows the pop-up again from there
        // is not hidden afterwards.
        gameObject()->SetActive(false);
        Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::UI_Button1);
        const auto it = std::find_if(_linkedButtons.begin(), _linkedButtons.end(),
                                     [button](const engine::Ref<GameViewButton>& b) { return b.get() == button; });
        const auto index = static_cast<std::size_t>(it - _linkedButtons.begin());
        // An unknown button leaves `it` at the end, where the index equals the button count and
        // must not reach _models.
        if (!button || it == _linkedButtons.end() || index >= _models.size()) {
            DebugBehaviour::LogError("Unable to find clicked button");
            return;
        }
        OnModelSelected(_models[index]);
    }

protected:
    virtual void OnModelSelected(const T& model) = 0;
    virtual void InitializeButton(GameViewButton* button, const T& model) = 0;
    virtual void Cleanup() {
        for (const auto& b : _linkedButtons)
            if (b) b->Clicked.Remove(this, &Vor_OptionsPopupBase::OnButtonClicked);
    }
    void OnDestroy() override { Cleanup(); }

    /// Shows the message's text, fills the choices and activates the pop-up.
    template <class Packet>
    void ShowOptions(const Packet& message, std::vector<T> options) {
        if (Qor::Common::LocalizedTextWidget* text = _localizedText.get()) text->UpdateLocalization(&message);
        InitiailzeChoices(std::move(options));
        gameObject()->SetActive(true);
    }

    std::vector<T> _models;
};
