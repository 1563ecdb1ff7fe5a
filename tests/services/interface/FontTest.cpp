// Font sizes by display mode, and the homogenizer on real labels and the application's font.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "services/interface/UserInterface/FontSizeHomogenizer.h"
#include "services/interface/UserInterface/ResponsiveFont.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

// Checks a font that sets its label's size from the display mode, and a homogenizer that brings a
// group of labels down to the smallest size one of them needs. The homogenizer works in passes,
// one a frame, and its update count reaches 0 once two passes in a row agree. The fixture gives it
// three labels with one text in different widths and leaves it disabled, so a test can measure or
// change the labels before the first pass.
TEST(FontTest, AResponsiveFontFollowsTheDisplayMode) {
    KitWorld w;
    w.SetDisplayMode(DisplayMode::Small);
    auto* go = engine::GameObject::Create("Label");
    // Kept inactive while the sizes and the handler are set, so that activation applies the right
    // sizes and the handler hears the first resize.
    go->SetActive(false);
    auto* label = go->AddComponent<engine::ui::UILabel>();
    auto* font = go->AddComponent<ResponsiveFont>();
    font->smallFontSize = 12;
    font->regularFontSize = 16;
    font->bigFontSize = 30;
    int resized = 0;
    font->OnFontIsResized.Add([&] { ++resized; });
    go->SetActive(true);
    EXPECT_EQ(label->fontSize(), 12);
    EXPECT_EQ(resized, 1);
    // Unknown falls back to the regular size. The step from Unknown to Regular therefore leaves
    // the label at 16 but still raises the event, which makes 1 + 3 = 4 in all.
    for (const auto& [mode, size] : {std::pair{DisplayMode::Big, 30}, std::pair{DisplayMode::Unknown, 16},
                                     std::pair{DisplayMode::Regular, 16}}) {
        w.SetDisplayMode(mode);
        EXPECT_EQ(label->fontSize(), size);
    }
    EXPECT_EQ(resized, 4);
    go->SetActive(false);
    w.SetDisplayMode(DisplayMode::Small);
    EXPECT_EQ(resized, 4) << "no longer subscribed";
}

class HomogenizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::ui::UIRoot>();
        group_ = engine::GameObject::Create("Group", screen->transform());
        engine::ui::EnsureRect(group_)->SetPointAnchored({0.5f, 0.5f}, {600, 300});
        homogenizer_ = group_->AddComponent<FontSizeHomogenizer>();
        homogenizer_->setEnabled(false);  // the tests switch it on
        // One text in three widths: each fits at another size on its own.
        for (float width : {260.0f, 180.0f, 220.0f}) {
            auto* go = engine::GameObject::Create("Label", group_->transform());
            engine::ui::EnsureRect(go)->SetPointAnchored({0.5f, 0.5f}, {width, 40});
            auto* label = go->AddComponent<engine::ui::UILabel>();
            label->setMultiLine(false);
            // Clamping leaves the size at the 40 set below, so a smaller fontSize() in a test is
            // the homogenizer's work.
            label->setOverflow(engine::ui::LabelOverflow::ClampContent);
            label->setFontSize(40);
            label->setText("Account settings");
            labels_.push_back(label);
            homogenizer_->labels.emplace_back(label);
        }
    }

    /// The size each label fits at on its own, by best fit from 40 points.
    std::vector<int> FitsAlone() {
        std::vector<int> sizes;
        for (engine::ui::UILabel* l : labels_) {
            // Each label starts from 40 again, so earlier results don't matter. Best fit reports
            // through finalFontSize() and leaves fontSize() at 40, and with clamping restored the
            // labels end as SetUp() made them.
            l->setFontSize(40);
            l->setOverflow(engine::ui::LabelOverflow::ShrinkContent);
            l->ProcessText();
            sizes.push_back(l->finalFontSize());
            l->setOverflow(engine::ui::LabelOverflow::ClampContent);
        }
        return sizes;
    }

    KitWorld w;
    engine::GameObject* group_ = nullptr;
    FontSizeHomogenizer* homogenizer_ = nullptr;
    std::vector<engine::ui::UILabel*> labels_;
};

TEST_F(HomogenizerTest, LabelsThatFitAtDifferentSizesEndAtTheSmallestAfterTwoAgreeingPasses) {
    engine::ui::UIRoot::ForceUpdate();
    const std::vector<int> alone = FitsAlone();
    // A precondition: if all three fitted at one size, the test could pass without any levelling.
    ASSERT_LT(*std::min_element(alone.begin(), alone.end()), *std::max_element(alone.begin(), alone.end()));
    const int smallest = *std::min_element(alone.begin(), alone.end());

    homogenizer_->setEnabled(true);
    // Enabling the component is a trigger in itself; no call to SetNeedsFontSizeUpdate() is needed
    // for the first passes.
    EXPECT_EQ(homogenizer_->UpdateCount(), FontSizeHomogenizer::kMinimalUpdateCount);
    w.Step();
    EXPECT_EQ(homogenizer_->UpdateCount(), 1);
    w.Step();
    EXPECT_EQ(homogenizer_->UpdateCount(), 0) << "the second pass agreed";
    for (engine::ui::UILabel* l : labels_) {
        EXPECT_EQ(l->fontSize(), smallest);
        EXPECT_EQ(l->overflow(), engine::ui::LabelOverflow::ClampContent) << "best fit is off again";
    }
    EXPECT_FLOAT_EQ(homogenizer_->StabilisedFontSize(), static_cast<float>(smallest));

    // No trigger, no pass; a trigger starts them again.
    labels_[0]->setText("A");
    w.Step(2);
    // The shorter text could be larger, but no pass has run since it changed, so the common size
    // stands.
    EXPECT_EQ(labels_[0]->fontSize(), smallest);
    homogenizer_->SetNeedsFontSizeUpdate();
    w.Step(2);
    EXPECT_EQ(homogenizer_->UpdateCount(), 0);
}

TEST_F(HomogenizerTest, PassesGoOnWhileTwoInARowDisagree) {
    homogenizer_->setEnabled(true);
    w.Step();  // the first pass
    const float first = homogenizer_->StabilisedFontSize();
    // Narrower before the second pass: it finds a smaller size, so a third pass follows.
    labels_[1]->rectTransform()->SetWidth(90);
    w.Step();
    EXPECT_LT(homogenizer_->StabilisedFontSize(), first - 1.0f);
    // A pass that disagrees with the one before does not use up the count: it stays at 1. The
    // third pass finds the same width as the second, agrees, and brings it to 0.
    EXPECT_EQ(homogenizer_->UpdateCount(), 1);
    w.Step();
    EXPECT_EQ(homogenizer_->UpdateCount(), 0);
}

TEST_F(HomogenizerTest, InactiveAndEmptyLabelsAreLeftOut) {
    engine::ui::UIRoot::ForceUpdate();
    const std::vector<int> alone = FitsAlone();
    labels_[1]->gameObject()->SetActive(false);  // the narrowest
    labels_[2]->setText("");
    homogenizer_->setEnabled(true);
    w.Step(2);
    // Label 0 is the widest at 260. With the 180 and 220 ones left out, the smallest size of the
    // group is its own fit; had either counted, it could have been pulled lower.
    EXPECT_EQ(labels_[0]->fontSize(), alone[0]);
    // Labels that are left out are not written to either: both keep the 40 that FitsAlone() left.
    EXPECT_EQ(labels_[1]->fontSize(), 40);
    EXPECT_EQ(labels_[2]->fontSize(), 40);
}

}  // namespace
