// The credits screen from its template on the fixed clock: paging round the lists, an index out of
// range, the automatic scroll (stopped by a drag, starting over past either end), a second Hide
// while closing, a screen without lists; and the version label.

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/Version.h"
#include "frontend/Credits/Credits.h"
#include "frontend/Credits/UIVersion.h"
#include "tests/frontend/FrontEndWorld.h"

namespace frontend_test {
namespace {

using Qor::Common::SoundID;

// Runs the credits screen on stepped frames and reads its movement from the clip offset, so an
// expected distance is speed times stepped time. The CreditsScreen fixture places the template
// without showing it; its tests call Show themselves, which lets one of them empty the lists
// first. Mouse events are posted in window pixels and then followed by a step, so that the screen
// can react before anything is checked. The last two tests need no credits screen and run on the
// plain FrontEndWorld.
constexpr const char* kOutOfRange = "Requesting Credits outside of index! Displaying core credits.";

class CreditsScreen : public FrontEndWorld {
protected:
    void SetUp() override {
        engine::GameObject* root = Place("Templates/FrontEnd/Credits");
        ASSERT_NE(root, nullptr);
        credits = root->GetComponent<Credits>();
        // The paging test needs a first, a second and a last list that are all different.
        ASSERT_GE(credits->CreditLists.size(), 3u);
    }
    /// How far the text has risen since the list started.
    float Risen() const { return credits->ScrollBegin - credits->ClipOffset().y; }
    /// Window pixels (top-left origin) of a point given from the screen's centre, y up.
    static glm::vec2 At(glm::vec2 fromCentre) { return {640.0f + fromCentre.x, 360.0f - fromCentre.y}; }

    Credits* credits = nullptr;
};

TEST_F(CreditsScreen, TheArrowsPageRoundTheListsAndAnIndexOutOfRangeShowsTheFirst) {
    credits->Show();
    const int last = static_cast<int>(credits->CreditLists.size()) - 1;
    EXPECT_EQ(credits->CurrentIndex(), 0);
    EXPECT_EQ(credits->CreditName->text(), "The team");
    credits->ButtonLeft();
    EXPECT_EQ(credits->CurrentIndex(), last) << "left of the first: the last";
    EXPECT_TRUE(credits->CreditLists[static_cast<std::size_t>(last)]->gameObject()->activeSelf());
    EXPECT_FALSE(credits->CreditLists[0]->gameObject()->activeSelf());
    EXPECT_EQ(credits->CreditName->text(), "Fonts");
    credits->ButtonRight();
    EXPECT_EQ(credits->CurrentIndex(), 0) << "right of the last: the first";
    credits->ButtonRight();
    EXPECT_EQ(credits->CurrentIndex(), 1);

    // Asked for directly, an index just outside the range falls back to list 0 and does not wrap
    // as the arrows do. List 1 is showing when -1 is requested, so finding it off proves a real
    // switch.
    for (int index : {-1, last + 1}) {
        // Clearing the log makes the second index produce a warning of its own.
        host.log().Clear();
        credits->ShowCreditList(index);
        EXPECT_TRUE(host.log().Has(engine::LogType::Warning, kOutOfRange)) << index;
        EXPECT_EQ(credits->CurrentIndex(), 0);
        EXPECT_TRUE(credits->CreditLists[0]->gameObject()->activeSelf());
        EXPECT_FALSE(credits->CreditLists[1]->gameObject()->activeSelf());
    }
}

TEST_F(CreditsScreen, TheTextRisesBySpeedUnlessDraggedAndStartsOverPastEitherEnd) {
    credits->Show();
    host.Step();
    // The rise is measured from here and not from zero, so movement in the first frame does not
    // count. At a speed of 30, say, two seconds should add 60, within 1.
    const float start = Risen();
    StepSeconds(2.0);
    EXPECT_NEAR(Risen() - start, 2.0f * credits->ScrollSpeed, 1.0f);

    // A press and a drag upwards: while it lasts only the drag moves the text.
    host.input().Post(engine::MouseMoveEvent{At({0, 0})});
    host.input().Post(engine::MouseButtonEvent{0, true, At({0, 0})});
    host.Step();
    host.input().Post(engine::MouseMoveEvent{At({0, 20})});
    host.Step();
    // The move of 20 pixels has to be enough to turn the press into a drag, or the checks below
    // would prove nothing.
    ASSERT_TRUE(credits->ScrollView->isDragging());
    const float held = Risen();
    StepSeconds(1.0);
    EXPECT_NEAR(Risen(), held, 0.5f) << "no automatic scroll during the drag";
    host.input().Post(engine::MouseButtonEvent{0, false, At({0, 20})});
    host.Step(2);
    ASSERT_FALSE(credits->ScrollView->isDragging());
    const float released = Risen();
    StepSeconds(1.0);
    // Half of a second's full distance is enough to show that scrolling resumed, without fixing
    // the exact amount.
    EXPECT_GT(Risen(), released + 0.5f * credits->ScrollSpeed) << "scrolling again";

    // Past the list's end it starts over.
    const float end = credits->ScrollBegin - credits->CreditLists[0]->ScrollEnd;
    // The wait covers the remaining distance plus one second. With an end of 300, a rise of 100
    // and a speed of 20 it is 200 / 20 + 1 = 11 seconds, so the new pass has risen about 20, below
    // the limit of 24.
    StepSeconds((end - Risen()) / credits->ScrollSpeed + 1.0);
    EXPECT_LT(Risen(), 1.2f * credits->ScrollSpeed) << "about a second since it started over";
    // Dragged down above the start, it starts over at once too.
    host.input().Post(engine::MouseMoveEvent{At({0, 0})});
    host.input().Post(engine::MouseButtonEvent{0, true, At({0, 0})});
    host.Step();
    // Ten moves of 20 pixels, one frame each, drag the text 200 pixels down.
    for (int y = -20; y >= -200; y -= 20) {
        host.input().Post(engine::MouseMoveEvent{At({0, static_cast<float>(y)})});
        host.Step();
    }
    host.input().Post(engine::MouseButtonEvent{0, false, At({0, -200})});
    host.Step(2);
    // A negative rise means the text sits below its starting place; one unit is allowed as
    // tolerance.
    EXPECT_GE(Risen(), -1.0f) << "never left above the list's start";
}

TEST_F(CreditsScreen, ASecondHideWhileClosingDoesNothing) {
    credits->Show();
    StepSeconds(1.0);
    ClearSounds();
    credits->Hide();
    // No frame runs between the two calls, so the second one meets a screen that is still closing.
    // The click sound counts the calls that took effect.
    credits->Hide();
    EXPECT_EQ(Played(SoundID::UI_Button1), 1);
    StepSeconds(1.0);
    EXPECT_FALSE(credits->gameObject()->activeSelf());
    credits->Show();
    EXPECT_TRUE(credits->gameObject()->activeSelf()) << "shown again after closing";
}

TEST_F(CreditsScreen, WithoutAnyListNothingShowsAndAWarningIsLogged) {
    // With the lists gone before Show, even the fallback to list 0 has nothing to show, and the
    // arrows must not wrap within a count of zero.
    credits->CreditLists.clear();
    credits->Show();
    host.Step(5);
    EXPECT_TRUE(host.log().Has(engine::LogType::Warning, kOutOfRange));
    EXPECT_EQ(credits->CurrentIndex(), Credits::kNoList);
    credits->ButtonLeft();
    credits->ButtonRight();
    EXPECT_EQ(credits->CurrentIndex(), Credits::kNoList);
}

TEST_F(FrontEndWorld, TheVersionLabelShowsTheVersionPlainOrInTheUpdateText) {
    Qor::Common::Version::Reset();
    const std::string version = Qor::Common::Version::AppVersion();
    ASSERT_FALSE(version.empty());
    for (bool update : {false, true}) {
        engine::GameObject* go = Place("Templates/FrontEnd/VersionLabel");
        ASSERT_NE(go, nullptr);
        // The flag is set before the first step, so it is in place by the time the label's text is
        // checked.
        go->GetComponent<UIVersion>()->isUpdateLabel = update;
        host.Step();
        EXPECT_EQ(go->GetComponent<engine::ui::UILabel>()->text(),
                  update ? "A new version is available (you have " + version + ")." : version);
    }
}

TEST_F(FrontEndWorld, ADisabledSoundControllerPlaysNothing) {
    // The first play proves that the sound is registered and counted, so an unchanged count after
    // disabling means silence and not a missing clip.
    Qor::Common::AudioController::PlaySound(SoundID::UI_Button1);
    EXPECT_EQ(Played(SoundID::UI_Button1), 1);
    audio->setEnabled(false);
    Qor::Common::AudioController::PlaySound(SoundID::UI_Button1);
    EXPECT_EQ(Played(SoundID::UI_Button1), 1);
}

}  // namespace
}  // namespace frontend_test
