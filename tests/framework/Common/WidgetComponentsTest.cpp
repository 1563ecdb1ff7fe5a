/*
 * Checks localized labels, a label that shrinks its font to fit a height, a page indicator and a
 * table that flows into columns. The fixture loads a small English and French text table into the
 * static Localization and resets it before and after each test, so no language or text carries
 * over. The tests build objects in a headless UI world, call the components directly and read the
 * resulting texts, sizes and positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/Localization.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/LabelClampHeight.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PageIndicator.h"
#include "framework/Common/UISimpleTable.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;
using namespace Qor::Common;
using vor_ui_test::UiWorld;

namespace {

// The least a packet needs here: UpdateLocalization and IsValidLocalization accept it as a
// template argument and use its optional Key.
struct Packet {
    std::optional<std::string> Key;
};

/// A message whose insert is drawn once and kept, as the game's message packets do.
class FakeMessage final : public ILocalizedMessage {
public:
    FakeMessage(std::string key, std::string insertKey) : key_(std::move(key)), insertKey_(std::move(insertKey)) {}
    const std::string& Key() const override { return key_; }
    std::string LocalizedValue() const override { return Relocalize(); }
    // Looks up both the sentence and its insert on each call, so the result follows the current
    // language: FOUND with LAMP gives "You found a lamp" in English.
    std::string Relocalize() const override {
        return Localization::FormatText(Localization::Get(key_), {Localization::Get(insertKey_)});
    }
    // The copy carries keys, not finished text, so it can still be resolved after a language
    // change.
    std::unique_ptr<ILocalizedMessage> Clone() const override { return std::make_unique<FakeMessage>(*this); }

private:
    std::string key_, insertKey_;
};

class WidgetComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Reset();
        // The GREET texts are quoted because they contain a comma, which would otherwise split
        // them into more columns.
        ASSERT_TRUE(Localization::LoadCsv("KEY,English,French\n"
                                          "HELLO,Hello,Bonjour\n"
                                          "GREET,\"Hi {0}, {1}\",\"Salut {0}, {1}\"\n"
                                          "FOUND,You found {0},Vous trouvez {0}\n"
                                          "LAMP,a lamp,une lampe\n"
                                          "UI_PAGE_INDICATOR,{0} / {1},{0} / {1}\n",
                                          "texts.csv"));
    }
    void TearDown() override { Localization::Reset(); }

    // Gives back a widget whose object is inactive, so it has not woken yet. With a parent, the
    // label is placed under it and is also affected by the parent's active state.
    LocalizedTextWidget* MakeWidget(const std::string& text, bool localizeOnStart, GameObject* parent = nullptr) {
        auto* go = w.Child("label", {300, 40}, {0, 0}, parent);
        go->AddComponent<UILabel>()->setText(text);
        go->SetActive(false);  // so the widget's settings are in place before it wakes
        auto* widget = go->AddComponent<LocalizedTextWidget>();
        widget->LocalizeOnStart = localizeOnStart;
        return widget;
    }

    UiWorld w;
};

}  // namespace

TEST_F(WidgetComponentsTest, KeysArgumentsAndEmptyPackets) {
    LocalizedTextWidget* widget = MakeWidget("HELLO", true);
    // Not awake yet: the update initialises first, taking the label's text as the key.
    widget->UpdateLocalization();
    EXPECT_EQ(widget->label()->text(), "Hello");
    EXPECT_EQ(widget->key(), "HELLO");

    const Packet greet{"GREET"};
    widget->UpdateLocalization(&greet, "Ann", 3);
    EXPECT_EQ(widget->label()->text(), "Hi Ann, 3");
    EXPECT_EQ(widget->argCount(), 2);
    // A typed null pointer, so the argument is taken as a C string with no text and still fills
    // slot {0}.
    const char* none = nullptr;
    widget->UpdateLocalization(&greet, none, 7);  // a null argument formats as nothing
    EXPECT_EQ(widget->label()->text(), "Hi , 7");

    const Packet empty{""};
    // An empty key clears the label but leaves the stored key alone, so key() still gives the
    // earlier "GREET".
    widget->UpdateLocalization(&empty);
    EXPECT_EQ(widget->label()->text(), "");
    EXPECT_EQ(widget->key(), "GREET");
    EXPECT_FALSE(LocalizedTextWidget::IsValidLocalization(&empty));
    EXPECT_FALSE(LocalizedTextWidget::IsValidLocalization<Packet>(nullptr));
    EXPECT_TRUE(LocalizedTextWidget::IsValidLocalization(&greet));

    widget->UpdateLocalization(&greet, "Ann", 3);
    Localization::SetLanguage("French");
    // Called without arguments, it reuses the stored key and the arguments "Ann" and 3 with the
    // new language's format.
    widget->UpdateLocalization();
    EXPECT_EQ(widget->label()->text(), "Salut Ann, 3");
}

TEST_F(WidgetComponentsTest, AMessageIsResolvedAgainWithItsInsertsAfterALanguageChange) {
    // With no text and LocalizeOnStart off, the label offers no key of its own; the text below
    // comes from the message alone.
    LocalizedTextWidget* widget = MakeWidget("", false);
    const FakeMessage message("FOUND", "LAMP");
    widget->UpdateLocalization(&message);
    EXPECT_EQ(widget->label()->text(), "You found a lamp");
    Localization::SetLanguage("French");
    UIRootLocalization::LocalizeAllLabels();  // its object is inactive: still reached
    EXPECT_EQ(widget->label()->text(), "Vous trouvez une lampe");
    // A message with an empty key acts like an empty packet: the label is cleared and the last
    // real key is kept.
    const FakeMessage noKey("", "LAMP");
    widget->UpdateLocalization(&noKey);
    EXPECT_EQ(widget->label()->text(), "");
    EXPECT_EQ(widget->key(), "FOUND");
}

TEST_F(WidgetComponentsTest, LocalizeAllReachesInactiveLabelsAndListeners) {
    struct Listener final : Behaviour, ILanguageChangedListener {
        std::string heard;
        void OnLanguageChanged(const std::string& code) override { heard = code; }
    };
    auto* hidden = w.Child("hidden", {10, 10});
    auto* plain = w.Child("plain", {200, 30}, {0, 0}, hidden);
    plain->AddComponent<UILabel>()->setText("HELLO");
    plain->AddComponent<UILocalize>();
    LocalizedTextWidget* widget = MakeWidget("HELLO", true, hidden);
    // Resolves the widget in English first, so that the later "Bonjour" must come from the second
    // pass.
    widget->UpdateLocalization();
    auto* listener = hidden->AddComponent<Listener>();
    hidden->SetActive(false);
    Localization::SetLanguage("French");  // the inactive labels missed it
    EXPECT_EQ(plain->GetComponent<UILabel>()->text(), "Hello");
    UIRootLocalization::LocalizeAllLabels();
    // Takes a language code, while SetLanguage takes the column name. The listener is expected to
    // hear the code.
    UIRootLocalization::LocalizeAllTextures("fr");
    EXPECT_EQ(plain->GetComponent<UILabel>()->text(), "Bonjour");
    EXPECT_EQ(widget->label()->text(), "Bonjour");
    EXPECT_EQ(listener->heard, "fr");
}

TEST_F(WidgetComponentsTest, ClampHeightGivesUpTwentyPointsDown) {
    auto* go = w.Child("label", {200, 30});
    auto* label = go->AddComponent<UILabel>();
    label->setFontSize(24);
    label->setOverflow(LabelOverflow::ResizeHeight);
    label->setText("Tall");
    auto* clamp = go->AddComponent<LabelClampHeight>();
    // Each try lowers the font size, and the search stops 20 points below the start: 24 - 20 = 4.
    clamp->setClampHeight(2.0f);  // no font size ever fits
    w.Step();
    EXPECT_EQ(label->fontSize(), 4);
    clamp->setClampHeight(1000.0f);
    // The search starts again from the original 24, not from the 4 it had reached, so a label can
    // grow back once there is room.
    clamp->ResizeHeight();
    EXPECT_EQ(label->fontSize(), 24);
}

TEST_F(WidgetComponentsTest, PageIndicatorPipsAndText) {
    auto* text = w.Child("text", {100, 30})->AddComponent<PageIndicator>();
    text->IndicatorType = PageIndicator::PageIndicatorType::Text;
    text->LabelPageIndicator = text->gameObject()->AddComponent<UILabel>();
    text->Initialize(5);
    // Page indices start at 0 and the shown number at 1, so index 2 of 5 pages reads "3 / 5".
    text->UpdatePageHighlight(2);
    EXPECT_EQ(text->LabelPageIndicator->text(), "3 / 5");

    auto* pips = w.Child("pips", {200, 20})->AddComponent<PageIndicator>();
    auto* pip = w.Child("pip", {10, 10}, {0, 0}, nullptr);
    pip->AddComponent<UISprite>();
    pip->SetActive(false);
    pips->SpriteEmptyPrefab = pip;
    auto* table = w.Child("table", {200, 20}, {0, 0}, pips->gameObject())->AddComponent<UITable>();
    table->columns = 0;
    pips->IndicatorTable = table;
    auto* highlight = w.Child("highlight", {10, 10}, {0, 0}, pips->gameObject())->AddComponent<UISprite>();
    pips->SpriteHighlight = highlight;
    pips->Initialize(4);
    ASSERT_EQ(pips->EmptyPageSprites.size(), 4u);
    // The template pip is inactive, so the pips are switched on by hand before the table lays them
    // out. The highlight is placed at a pip's position, so the layout has to come before
    // UpdatePageHighlight.
    for (auto& p : pips->EmptyPageSprites) p->SetActive(true);
    table->Reposition();
    pips->UpdatePageHighlight(3);
    EXPECT_NEAR(highlight->transform()->position().x, pips->EmptyPageSprites[3]->transform()->position().x, 1e-3f);
    pips->Initialize(1);  // one page: no pips, no highlight, the count stays
    EXPECT_TRUE(pips->EmptyPageSprites.empty());
    EXPECT_FLOAT_EQ(highlight->alpha(), 0.0f);
    EXPECT_EQ(pips->curPageLength(), 4);
    // The stored count is still 4, yet the pips must be built again: an equal count alone is no
    // reason to skip the work.
    pips->Initialize(4);  // the earlier count again: the pips and the highlight come back
    EXPECT_EQ(pips->EmptyPageSprites.size(), 4u);
    EXPECT_FLOAT_EQ(highlight->alpha(), 1.0f);
}

// Cells are 30 wide and 40 high. Two take 80 of the 100 allowed; a third would make 120, so it
// opens a second column, 30 to the right and level with the first cell.
TEST_F(WidgetComponentsTest, SimpleTableFlowsIntoColumnsByMaxHeight) {
    auto* tableGo = w.Child("table", {10, 10});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        auto* c = w.Child("cell", {30, 40}, {0, 0}, tableGo);
        c->AddComponent<UISprite>();
        cells.push_back(c);
    }
    auto* table = tableGo->AddComponent<UISimpleTable>();
    table->maxHeight = 100;
    table->Reposition();
    // Both helpers read the position when called, so the same calls give the new layout after the
    // second Reposition().
    auto x = [&](int i) { return cells[static_cast<std::size_t>(i)]->transform()->localPosition().x; };
    auto y = [&](int i) { return cells[static_cast<std::size_t>(i)]->transform()->localPosition().y; };
    EXPECT_FLOAT_EQ(x(0), x(1));
    EXPECT_FLOAT_EQ(y(0) - y(1), 40.0f);
    EXPECT_FLOAT_EQ(x(2) - x(0), 30.0f);
    EXPECT_FLOAT_EQ(y(2), y(0));
    // A hinted child starts a new column by itself.
    cells[1]->AddComponent<UISimpleTableHint>()->startNewColumn = true;
    table->Reposition();
    EXPECT_FLOAT_EQ(x(1) - x(0), 30.0f);
    EXPECT_FLOAT_EQ(y(1), y(0));
}
