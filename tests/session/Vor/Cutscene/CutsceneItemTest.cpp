// A cutscene template on its own: one reveal a frame once its time has passed, the completion
// event once, the list mistakes logged while play goes on, and the small font and Thai spacing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITypes.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"

namespace {

using engine::ui::TweenAlpha;
using engine::ui::UILabel;

// Each test builds a template with Make, steps the host and reads back tweens, alphas, logged
// errors and the completion count. Localization is global, so it is reset on both sides of a test
// to keep a language or table from leaking into the next one.
class CutsceneItem : public ::testing::Test {
protected:
    void SetUp() override { engine::ui::Localization::Reset(); }
    void TearDown() override { engine::ui::Localization::Reset(); }

    /// A template of `labels` labels (each with a fade-in tween) and these reveal times, not yet started.
    Vor_CutsceneItem* Make(int labels, std::vector<float> times, float continueTime = 10.0f) {
        engine::GameObject* go = engine::GameObject::Create("Story");
        auto* item = go->AddComponent<Vor_CutsceneItem>();
        for (int i = 0; i < labels; ++i) {
            engine::GameObject* line = engine::GameObject::Create("Line" + std::to_string(i));
            line->transform()->SetParent(go->transform());
            auto* label = line->AddComponent<UILabel>();
            label->setFontSize(24);
            auto* tween = line->AddComponent<TweenAlpha>();
            tween->from = 0.0f;
            tween->to = 1.0f;
            tween->setDuration(1.5f);
            // The tween starts switched off, so finding it enabled later means that the item has
            // begun this label's reveal. Revealing relies on that.
            tween->setEnabled(false);
            item->StoryLabels.emplace_back(label);
        }
        item->StoryLabelRevealTime = std::move(times);
        item->DisplayContinueTime = continueTime;
        // The counter belongs to the fixture and adds up over all items made in a test, so a test
        // with several items must set it back to 0 itself.
        item->CutsceneCompleted.Add([this] { ++completions; });
        return item;
    }
    // Tells which reveals have begun, even in the frame where the alpha is still 0. Shown reads
    // the alpha instead and so needs some time to have passed.
    static std::vector<bool> Revealing(const Vor_CutsceneItem* item) {
        std::vector<bool> out;
        for (const auto& label : item->StoryLabels) out.push_back(label->GetComponent<TweenAlpha>()->enabled());
        return out;
    }
    static std::vector<bool> Shown(const Vor_CutsceneItem* item) {
        std::vector<bool> out;
        for (const auto& label : item->StoryLabels) out.push_back(label->alpha() > 0.0f);
        return out;
    }
    // Counts exact matches, so a message logged twice is told apart from one logged once.
    int ErrorCount(const std::string& message) {
        int n = 0;
        for (const auto& e : host.log().entries())
            if (e.type == engine::LogType::Error && e.message == message) ++n;
        return n;
    }

    engine::testing::HeadlessHost host;
    int completions = 0;
};

TEST_F(CutsceneItem, RevealsAtMostOneLabelAFrameOnceItsTimeHasPassedAndCompletesOnce) {
    // All three times pass within one frame.
    Vor_CutsceneItem* item = Make(3, {0.5f, 0.501f, 0.502f}, 2.0f);
    host.Step(1);  // started: every label transparent
    for (const auto& label : item->StoryLabels) EXPECT_EQ(label->alpha(), 0.0f);
    EXPECT_EQ(Revealing(item), (std::vector<bool>{false, false, false}));

    // Stops in the very frame the first reveal begins, because the next checks go frame by frame.
    // The limit of 60 frames ends the loop if no reveal comes.
    for (int i = 0; i < 60 && !item->StoryLabels[0]->GetComponent<TweenAlpha>()->enabled(); ++i) host.Step(1);
    EXPECT_EQ(Revealing(item), (std::vector<bool>{true, false, false}));
    host.Step(1);
    EXPECT_EQ(Revealing(item), (std::vector<bool>{true, true, false}));
    host.Step(1);
    EXPECT_EQ(Revealing(item), (std::vector<bool>{true, true, true}));
    // Animating ends when the last reveal has begun, not when it is finished: the tweens of 1.5 s
    // are still running here.
    EXPECT_FALSE(item->IsAnimating());
    EXPECT_EQ(completions, 0);

    // About 0.5 s had passed, so this reaches roughly 1.8 s of the 2.0 s, and the next 0.3 s goes
    // past it. The time therefore runs from the start of the template: counted from the last
    // reveal, only 1.6 s would have passed by then.
    host.headless().StepSeconds(1.3);
    EXPECT_EQ(completions, 0) << "DisplayContinueTime not reached yet";
    host.headless().StepSeconds(0.3);
    EXPECT_EQ(completions, 1);
    host.headless().StepSeconds(1.0);
    EXPECT_EQ(completions, 1) << "raised once";
    EXPECT_EQ(ErrorCount("Cutscene - Reveal Time array has improper value"), 0);
    EXPECT_EQ(ErrorCount("Cutscene - Num of Storylabels does not match Num of RevealTimes"), 0);
}

TEST_F(CutsceneItem, ListMistakesAreLoggedAndPlayGoesOn) {
    struct Case {
        const char* what;
        int labels;
        std::vector<float> times;
        int countErrors, orderErrors;
        std::vector<bool> revealed;
    };
    // A difference in length is logged once, and the shorter list decides how many labels appear.
    // Each time must be greater than the one before, beginning from 0. In {0, 0.4, 0.4} the 0
    // fails against the start and the second 0.4 against the first, which makes 2 errors, yet all
    // three labels still appear.
    const Case cases[] = {
        {"fewer labels than times", 2, {0.2f, 0.4f, 0.6f}, 1, 0, {true, true}},
        {"more labels than times", 3, {0.2f, 0.4f}, 1, 0, {true, true, false}},
        {"a time of 0 and a repeated one", 3, {0.0f, 0.4f, 0.4f}, 0, 2, {true, true, true}},
        {"a time going back", 2, {0.5f, 0.3f}, 0, 1, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.log().Clear();
        completions = 0;
        Vor_CutsceneItem* item = Make(c.labels, c.times, 1.5f);
        // Long enough for the latest reveal at 0.6 s and for the completion at 1.5 s.
        host.headless().StepSeconds(2.0);
        EXPECT_EQ(ErrorCount("Cutscene - Num of Storylabels does not match Num of RevealTimes"), c.countErrors);
        EXPECT_EQ(ErrorCount("Cutscene - Reveal Time array has improper value"), c.orderErrors);
        EXPECT_EQ(Shown(item), c.revealed);
        EXPECT_EQ(completions, 1);
        // Removed at once, so that this item cannot log or complete during the next case.
        engine::DestroyImmediate(item->gameObject());
    }
}

TEST_F(CutsceneItem, SmallFontForFiveLanguagesAndThaiLineSpacing) {
    // The table has a column for each interface language the cases select.
    ASSERT_TRUE(engine::ui::Localization::LoadCsv("KEY,English,Thai,Japanese\nX,x,x,x\n", "test"));
    struct Case {
        const char* code;
        const char* interfaceLanguage;
        int fontSize;
        float lineSpacing;
    };
    // The preference code and the interface language are set separately. The zh, ru and ko rows
    // keep an English interface and still get the small font, so the code decides the size. Only
    // the Thai row expects extra line spacing.
    const Case cases[] = {
        {"en", "English", 24, 0.0f}, {"fr", "English", 24, 0.0f}, {"ja", "Japanese", 17, 0.0f},
        {"zh", "English", 17, 0.0f}, {"ru", "English", 17, 0.0f}, {"ko", "English", 17, 0.0f},
        {"th", "Thai", 17, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both settings are in place before the item is made, since its first frame applies font
        // size and spacing to the labels.
        QorPlayerPrefs::SetString("PREF_LANGUAGE", c.code);
        engine::ui::Localization::SetLanguage(c.interfaceLanguage);
        EXPECT_EQ(Vor_CutsceneItem::UseSmallFont(), c.fontSize == 17);
        Vor_CutsceneItem* item = Make(1, {0.5f});
        host.Step(1);
        EXPECT_EQ(item->StoryLabels[0]->fontSize(), c.fontSize);
        EXPECT_EQ(item->StoryLabels[0]->spacing().y, c.lineSpacing);
        engine::DestroyImmediate(item->gameObject());
    }
}

}  // namespace
