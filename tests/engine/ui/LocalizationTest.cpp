/*
 * Loads small CSV tables from strings and checks what the lookup returns for the current language,
 * how it falls back, and what it logs when something is wrong. The tables, the language and the
 * change event are static state shared by the whole program, so the fixture resets them around
 * each test. Warnings are read from the log of the headless world, which some tests clear first to
 * see only what the next calls add.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Localization::Reset(); }
    void TearDown() override { Localization::Reset(); }
    UiWorld w;
};

}  // namespace

TEST_F(LocalizationTest, MergesTablesAndFallsBackToEnglish) {
    ASSERT_TRUE(Localization::LoadCsv("KEY,English,French\nHELLO,Hello,Bonjour\nBYE,Bye,\n", "main.csv"));
    // One table with several hazards: a byte order mark, columns in another order, a quoted field
    // holding a comma, doubled quotes and a real line break, and a backslash-n that must become a
    // line break.
    ASSERT_TRUE(Localization::LoadCsv("\xEF\xBB\xBFKEY,German,English\nHELLO,Hallo,Hi\n\"MULTI\",\"a, \"\"b\"\"\nc\",x\nESC,Zeile\\nzwei,\n",
                                      "extra.csv"));
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "French", "German"}));
    EXPECT_EQ(Localization::Get("HELLO"), "Hi");  // the later table replaced the text
    Localization::SetLanguage("French");
    EXPECT_EQ(Localization::Get("HELLO"), "Bonjour");
    EXPECT_EQ(Localization::Get("BYE"), "Bye");  // French has no text: English
    Localization::SetLanguage("German");
    EXPECT_EQ(Localization::Get("MULTI"), "a, \"b\"\nc");
    EXPECT_EQ(Localization::Get("ESC"), "Zeile\nzwei");
    // Clears the warnings logged so far, so that the one found below comes from the unknown
    // language.
    w.headless().log().Clear();
    Localization::SetLanguage("Klingon");
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_TRUE(w.headless().log().Has(LogType::Warning, "Unknown language 'Klingon'; using English"));
}

TEST_F(LocalizationTest, MissingKeysAndBadTablesAndFormats) {
    ASSERT_TRUE(Localization::LoadCsv("KEY,English\nSCORE,{0} of {1}\nBAD,{0 points\n", "main.csv"));
    EXPECT_EQ(Localization::Get("NOPE"), "NOPE");
    EXPECT_TRUE(w.headless().log().Has(LogType::Warning, "Localization key not found: 'NOPE' for language English"));
    EXPECT_EQ(Localization::FormatArgs("SCORE", 3, 5), "3 of 5");
    // Too few arguments and a broken placeholder show the text as it is, with a warning; nothing throws.
    w.headless().log().Clear();
    EXPECT_EQ(Localization::FormatArgs("SCORE", 3), "{0} of {1}");
    EXPECT_EQ(Localization::FormatArgs("BAD", 1), "{0 points");
    // One warning for each of the two calls above.
    EXPECT_EQ(w.headless().log().Count(LogType::Warning), 2u);
    EXPECT_TRUE(w.headless().log().Contains("Bad text format \"{0 points\""));
    // A table that does not parse is refused whole.
    auto bad = Localization::LoadCsv("KEY,English\nNEW,\"open\n", "broken.csv");
    ASSERT_FALSE(bad);
    // The line named is the one where the quote opens.
    EXPECT_EQ(bad.error().message, "broken.csv: line 2: a quote that is never closed");
    EXPECT_FALSE(Localization::Exists("NEW"));
    // A table with a key column but no language is refused too.
    EXPECT_FALSE(Localization::LoadCsv("KEY\nA\n", "nolang.csv"));
}

TEST_F(LocalizationTest, LanguageChangeRelocalizesLabelsAndNotifies) {
    ASSERT_TRUE(Localization::LoadCsv("KEY,English,French\nPLAY,Play,Jouer\n", "main.csv"));
    auto* go = w.Child("label", {200, 40});
    auto* label = go->AddComponent<UILabel>();
    label->setText("PLAY");
    auto* loc = go->AddComponent<UILocalize>();  // takes the label's text as its key
    EXPECT_EQ(loc->key(), "PLAY");
    EXPECT_EQ(label->text(), "Play");
    std::vector<std::string> heard;
    auto token = Localization::languageChanged().Add([&](const std::string& l) { heard.push_back(l); });
    Localization::SetLanguage("French");
    EXPECT_EQ(label->text(), "Jouer");
    Localization::SetLanguage("French");  // no change, no notification
    EXPECT_EQ(heard, (std::vector<std::string>{"French"}));
    // The handler refers to the local vector and the event outlives this test, so it has to be
    // removed before the vector is gone.
    Localization::languageChanged().Remove(token);
}
