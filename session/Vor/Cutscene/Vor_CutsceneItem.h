#pragma once
// Vor_CutsceneItem: one cutscene template. From its first frame its story labels fade in one a
// frame at most, each once its reveal time (seconds since the template started) has passed; once
// DisplayContinueTime has passed it raises CutsceneCompleted, once.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"

class Vor_CutsceneItem : public engine::Behaviour {
public:
    static constexpr int kSmallFontSize = 17;
    static constexpr float kThaiLineSpacing = 7.0f;
    static constexpr float kRevealAllDuration = 0.5f;

    static void Describe(engine::assets::TypeBuilder<Vor_CutsceneItem>& t) {
        t.Field("StoryLabels", &Vor_CutsceneItem::StoryLabels)
            .Field("StoryLabelRevealTime", &Vor_CutsceneItem::StoryLabelRevealTime)
            .Field("CutsceneAudioName", &Vor_CutsceneItem::CutsceneAudioName)
            .Field("TableStoryLabels", &Vor_CutsceneItem::TableStoryLabels)
            .Field("DisplayContinueTime", &Vor_CutsceneItem::DisplayContinueTime);
    }

    /// The story labels need the smaller font: "PREF_LANGUAGE" (default "en") is "ja", "zh", "ru",
    /// "ko" or "th".
    static bool UseSmallFont();

    /// Every story label's alpha tween plays forward over 0.5 s.
    void RevealAllStoryLabels();

    engine::Event<> CutsceneCompleted;
    std::vector<engine::Ref<engine::ui::UILabel>> StoryLabels;
    /// Seconds since the template started, one per label, strictly increasing.
    std::vector<float> StoryLabelRevealTime;
    /// The narration clip's base name; empty for none.
    std::string CutsceneAudioName;
    engine::Ref<engine::ui::UITable> TableStoryLabels;
    /// Seconds after which the cutscene counts as complete.
    float DisplayContinueTime = 0.0f;

    /// Test and diagnostics reads.
    bool IsAnimating() const { return _isAnimating; }
    bool IsCompleted() const { return _cutsceneCompleted; }
    std::size_t NextLabelReveal() const { return _nextLabelReveal; }

    void Start() override;
    void Update() override;

private:
    void CheckLabelLists() const;
    void RevealLabel(std::size_t index);

    double _currentTime = 0.0;
    double _startingTime = 0.0;
    std::size_t _nextLabelReveal = 0;
    bool _isAnimating = true;
    bool _cutsceneCompleted = false;
};
