/*
 * Runs the timed reveal of a cutscene's story labels and signals when the cutscene is over. Start
 * hides the labels and fits font size and spacing to the language; Update then measures the
 * seconds since Start and plays the label tweens forward in list order. Labels and reveal times
 * are paired by index, and the length of the time list decides when the reveal ends. Completion
 * has its own time check, so it does not wait for the labels.
 */
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILocalize.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Vor/Vor_Globals.h"

namespace {

engine::ui::TweenAlpha* AlphaTween(engine::ui::UILabel* label) {
    return label ? label->GetComponent<engine::ui::TweenAlpha>() : nullptr;
}

}  // namespace

bool Vor_CutsceneItem::UseSmallFont() {
    static constexpr std::array<std::string_view, 5> kSmallFontLanguages{"ja", "zh", "ru", "ko", "th"};
    const std::string language = QorPlayerPrefs::GetString(Qor::Common::PersistantGameObject::kPrefLanguage,
                                                           Qor::Common::PersistantGameObject::kDefaultLanguage);
    return std::find(kSmallFontLanguages.begin(), kSmallFontLanguages.end(), language) != kSmallFontLanguages.end();
}

void Vor_CutsceneItem::RevealAllStoryLabels() {
    for (const auto& label : StoryLabels)
        if (engine::ui::TweenAlpha* tween = AlphaTween(label.get())) {
            // The new duration stays on the tween. _nextLabelReveal is not moved, so Update still
            // works through the remaining times and calls PlayForward again on labels already
            // shown.
            tween->setDuration(kRevealAllDuration);
            tween->PlayForward();
        }
}

void Vor_CutsceneItem::Start() {
    _startingTime = engine::Time::time();
    CheckLabelLists();
    const bool smallFont = UseSmallFont();
    const bool thai = Vor_Globals::IsThai();
    for (const auto& ref : StoryLabels) {
        engine::ui::UILabel* label = ref.get();
        if (!label) continue;
        label->setAlpha(0.0f);
        if (smallFont) label->setFontSize(kSmallFontSize);
        if (thai) label->setSpacing({label->spacing().x, kThaiLineSpacing});
        if (auto* localize = label->GetComponent<engine::ui::UILocalize>()) localize->Localize();
        if (auto* widget = label->GetComponent<Qor::Common::LocalizedTextWidget>()) widget->UpdateLocalization();
    }
    if (TableStoryLabels) TableStoryLabels->setRepositionNow(true);
}

// Only logs; the cutscene runs on with the lists as they are. Times of 1, 3, 3 log one error, for
// the second 3.
void Vor_CutsceneItem::CheckLabelLists() const {
    if (StoryLabels.size() != StoryLabelRevealTime.size())
        DebugBehaviour::LogError("Cutscene - Num of Storylabels does not match Num of RevealTimes");
    float before = 0.0f;
    for (std::size_t i = 0; i < StoryLabelRevealTime.size(); ++i) {
        // The first time is compared with 0 too, so a label at 0 is reported.
        if (StoryLabelRevealTime[i] <= before) DebugBehaviour::LogError("Cutscene - Reveal Time array has improper value");
        before = StoryLabelRevealTime[i];
    }
}

void Vor_CutsceneItem::RevealLabel(std::size_t index) {
    // Reached when there are more times than labels: with 3 labels and 4 times, index 3 reveals
    // nothing.
    if (index >= StoryLabels.size()) return;
    if (TableStoryLabels) TableStoryLabels->setRepositionNow(true);
    if (engine::ui::TweenAlpha* tween = AlphaTween(StoryLabels[index].get())) tween->PlayForward();
}

void Vor_CutsceneItem::Update() {
    _currentTime = engine::Time::time() - _startingTime;
    if (_isAnimating) {
        // An if, not a loop: with times 1 and 2 and a long frame ending at 5 s, label 0 starts now
        // and label 1 on the next frame.
        if (_nextLabelReveal < StoryLabelRevealTime.size() && _currentTime > StoryLabelRevealTime[_nextLabelReveal]) {
            RevealLabel(_nextLabelReveal);
            ++_nextLabelReveal;
        }
        if (_nextLabelReveal >= StoryLabelRevealTime.size()) _isAnimating = false;
    }
    if (_currentTime > DisplayContinueTime && !_cutsceneCompleted) {
        // Set before the listeners run, so the event cannot be raised a second time from inside
        // one of them.
        _cutsceneCompleted = true;
        CutsceneCompleted.Invoke();
    }
}
