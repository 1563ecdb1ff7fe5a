/*
 * Tests how the manager picks a language, loads the XLIFF files under the resource root and
 * answers lookups by key. A test lays out the resource folder and the saved "CurrentLanguage"
 * value first, then creates a manager and calls Init, which reads both. The saved value lives in
 * an in-memory store shared by the managers of a test, so what one step leaves there affects the
 * next manager. Texts fall back to English when the current language has no usable file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "tests/services/foundation/LocalizationTestSupport.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using velm_test::HasBody;
using velm_test::Text;
using velm_test::Xliff;

namespace {

// Japanese is supported here but gets no file in these tests, which makes it the case for the
// fallback to English.
const std::vector<Language> kAll = {Language::en_US, Language::fr_FR, Language::de_DE, Language::ja_JP};

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The store must be in place before a test body saves a language or a manager reads one. Being
    // in memory, it keeps the tests away from the preference file.
    LocalizationManagerTest() { KeyValueStore::SetInstance(std::make_shared<NonPersistentKeyValueStore>()); }
    // The instance is static and would otherwise outlive the fixture and carry a saved language
    // into the next test.
    ~LocalizationManagerTest() override { KeyValueStore::ResetInstance(); }

    bool Warned(const std::string& message) {
        return HasBody(world.log(), LogType::Warning, "[Warning][LocalizationManager] " + message);
    }

    engine::testing::HeadlessWorld world;
    velm_test::LoggerGuard logger;
};

TEST_F(LocalizationManagerTest, TheShippedFilesLoadAndAnswerByKey) {
    velm_test::ResourceFolder none({});  // keeps the root to restore
    engine::assets::Resources::SetRoot(std::filesystem::path(VOR_SOURCE_DIR) / "resources");
    KeyValueStore::SetString("CurrentLanguage", "fr_FR");
    LocalizationManager manager(kAll);
    manager.Init();
    ASSERT_EQ(manager.XliffFiles().size(), 3u);
    EXPECT_EQ(manager.CurrentLanguage(), Language::fr_FR);
    EXPECT_EQ(manager.CurrentLanguageCode(), "fr");
    EXPECT_EQ(manager.GetLocalizedText("Standard.Error.Title"), "Erreur");
    EXPECT_TRUE(manager.HasTranslationInCurrentLanguage("SSO.PasswordReset.Title"));

    // Every key of the English file exists in each language.
    std::vector<std::string> keys;
    // The keys come from parsing the loaded file text again, independently of the manager's own
    // lookup tables, and more than one English file would contribute.
    for (const auto& file : manager.XliffFiles()) {
        if (file.language != Language::en_US) continue;
        const auto english = LocalizationDataModel::CreateModelFromString(file.text);
        for (const auto& [key, text] : english->KeyToTranslation().pairs()) keys.push_back(key);
    }
    // With no keys the loops below would check nothing and still pass.
    ASSERT_FALSE(keys.empty());
    for (const Language language : {Language::en_US, Language::fr_FR, Language::de_DE}) {
        // HasTranslationInCurrentLanguage is false for a text that comes from the English
        // fallback, so a missing French or German key cannot hide behind its English text.
        manager.SetCurrentLanguage(language);
        for (const std::string& key : keys)
            EXPECT_TRUE(manager.HasTranslationInCurrentLanguage(key)) << LanguageName(language) << " " << key;
    }
    EXPECT_EQ(manager.GetLocalizedText("Standard.Error.Title"), "Fehler");
}

TEST_F(LocalizationManagerTest, ALanguageWithoutFilesFallsBackToEnglish) {
    velm_test::ResourceFolder files({{"en-US.xlf", Xliff("en-US", {Text("Hello", "Hello")})},
                                     {"fr-FR.xlf", Xliff("fr-FR", {Text("Hello", "Bonjour")})}});
    KeyValueStore::SetString("CurrentLanguage", "ja_JP");
    LocalizationManager manager(kAll);
    manager.Init();
    // Falling back changes only where the texts come from; the chosen language stays Japanese.
    EXPECT_EQ(manager.CurrentLanguage(), Language::ja_JP);
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hello");
    EXPECT_FALSE(manager.HasTranslationInCurrentLanguage("Hello")) << "on the fallback";
    EXPECT_TRUE(Warned("No translation file for the language: ja_JP has been found, English (en-US) will be used instead"));
}

TEST_F(LocalizationManagerTest, AMalformedFileIsNamedAndTheOthersStillLoad) {
    // The French file has a readable target-language but unclosed tags, so it is its XML that
    // makes the load fail.
    velm_test::ResourceFolder files({{"de-DE.xlf", Xliff("de-DE", {Text("Hello", "Hallo")})},
                                     {"en-US.xlf", Xliff("en-US", {Text("Hello", "Hello")})},
                                     {"fr-FR.xlf", "<xliff><file target-language=\"fr-FR\"><body>"}});
    LocalizationManager manager(kAll);
    // The language is set before Init, and the choice still holds afterwards: "Hello" is answered
    // in German.
    manager.SetCurrentLanguage(Language::de_DE);
    manager.Init();
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hallo");
    bool named = false;
    // Only the start of the line is compared, because what follows the colon is the detail of the
    // parse error.
    for (const std::string& line : velm_test::Bodies(world.log(), LogType::Error))
        named = named || line.starts_with("[Error][LocalizationManager] The XLIFF file Localization/fr-FR.xlf is not "
                                          "well-formed XML: ");
    EXPECT_TRUE(named);
    manager.SetCurrentLanguage(Language::fr_FR);
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hello") << "the broken language falls back to English";
}

// The order of choice is a saved language first, then the system language, then English. A saved
// text that cannot be read goes straight to English, while a saved "unknown" or no saved value
// moves on to the system language.
TEST_F(LocalizationManagerTest, TheChoiceOfLanguage) {
    velm_test::ResourceFolder files({{"en-US.xlf", Xliff("en-US", {})}});
    {
        // French differs from the saved German and from the default English, so each result shows
        // which source it came from.
        velm_test::SystemLanguage french("fr_FR.UTF-8");
        KeyValueStore::SetString("CurrentLanguage", "de_DE");
        LocalizationManager saved(kAll);
        saved.Init();
        EXPECT_EQ(saved.CurrentLanguage(), Language::de_DE) << "the saved choice wins";
        EXPECT_TRUE(HasBody(world.log(), LogType::Log, "[Info][LocalizationManager] Using saved language preference: de_DE"));

        KeyValueStore::SetString("CurrentLanguage", "german");
        LocalizationManager unreadable(kAll);
        unreadable.Init();
        EXPECT_EQ(unreadable.CurrentLanguage(), Language::en_US) << "not the system language";

        KeyValueStore::SetString("CurrentLanguage", "unknown");
        LocalizationManager none(kAll);
        none.Init();
        EXPECT_EQ(none.CurrentLanguage(), Language::fr_FR) << "a saved \"unknown\" is no saved language";

        // The managers share one store, so the value saved for the previous case has to go before
        // this one can find nothing.
        KeyValueStore::DeleteKey("CurrentLanguage");
        LocalizationManager system(kAll);
        system.Init();
        EXPECT_EQ(system.CurrentLanguage(), Language::fr_FR);
    }
    // The inner block has ended, so the French setting is already undone when this one is made.
    velm_test::SystemLanguage polish("pl_PL.UTF-8");
    // The managers above also wrote to this log; clearing it ties the warnings below to this
    // manager alone.
    world.log().Clear();
    LocalizationManager unsupported(kAll);
    unsupported.Init();
    EXPECT_EQ(unsupported.CurrentLanguage(), Language::en_US);
    EXPECT_TRUE(Warned("No saved language preference found in the preference store"));
    EXPECT_TRUE(Warned("System language is not supported: Polish"));
    EXPECT_TRUE(Warned("Couldn't detect language, falling back on default: en_US"));
    EXPECT_FALSE(KeyValueStore::HasKey("CurrentLanguage")) << "the choice is not saved";
}

TEST_F(LocalizationManagerTest, SettingAnUnsupportedLanguageStoresEnglish) {
    velm_test::ResourceFolder files({{"en-US.xlf", Xliff("en-US", {Text("Hello", "Hello")})},
                                     {"fr-FR.xlf", Xliff("fr-FR", {Text("Hello", "Bonjour")})}});
    // Only English is supported although a French file is present: the list of supported languages
    // decides, not the files found.
    LocalizationManager manager(std::vector<Language>{Language::en_US});
    manager.Init();
    int changes = 0;
    manager.OnLanguageChanged.Add([&](LocalizationManager&) { ++changes; });
    manager.SetCurrentLanguage(Language::fr_FR);
    EXPECT_EQ(manager.CurrentLanguage(), Language::en_US);
    // The language actually used is saved, not the one asked for, so a later start does not ask
    // for French again.
    EXPECT_EQ(KeyValueStore::GetString("CurrentLanguage"), "en_US");
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hello");
    // One call gives one event, even though the request was replaced by the default on the way.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Warned("fr_FR is not part of supported languages (Check CoreApplication > Supported Languages). Fall "
                       "back to default: en_US"));
}

TEST_F(LocalizationManagerTest, SameLanguageFilesMergeAndTheFirstKeepsASharedKey) {
    // Two opposite rules meet here. Between files the first one keeps a shared key, so "premier"
    // beats "second"; inside one file the later unit replaces the earlier, so "b again" beats "b".
    velm_test::ResourceFolder files(
        {{"a-fr.xlf", Xliff("fr-FR", {Text("Shared", "premier"), Text("OnlyA", "a")})},
         {"b-fr.xlf", Xliff("fr-FR", {Text("Shared", "second"), Text("OnlyB", "b"), Text("OnlyB", "b again")})}});
    KeyValueStore::SetString("CurrentLanguage", "fr_FR");
    LocalizationManager manager(kAll);
    manager.Init();
    EXPECT_EQ(manager.GetLocalizedText("Shared"), "premier");
    EXPECT_EQ(manager.GetLocalizedText("OnlyA"), "a");
    EXPECT_EQ(manager.GetLocalizedText("OnlyB"), "b again") << "within one file the later unit wins";
    EXPECT_TRUE(Warned("2 files managing the same \"target-language\" have duplicated keys. Keys are"));
    EXPECT_TRUE(Warned("Shared"));
}

TEST_F(LocalizationManagerTest, LookupsBeforeAndAfterInit) {
    // The English text "Hi" differs from its key "Hello", so a lookup that returns the key can be
    // told from one that found the text.
    velm_test::ResourceFolder files({{"en-US.xlf", Xliff("en-US", {Text("Hello", "Hi"), Text("Empty", "")})}});
    LocalizationManager manager(kAll);
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hello");
    EXPECT_EQ(world.log().Count(LogType::Warning), 0u) << "not ready: the key, without a warning";
    manager.Init();
    EXPECT_EQ(manager.GetLocalizedText("Hello"), "Hi");
    // An empty translation is still a translation: it is returned as it is and not replaced by the
    // key.
    EXPECT_EQ(manager.GetLocalizedText("Empty"), "");
    EXPECT_EQ(manager.GetLocalizedText("Nope"), "Nope");
    EXPECT_TRUE(Warned("The key: \"Nope\" is not defined in the .xliff file and therefore doesn't have any localization"));
}

// Only static functions are called, so no fixture, store or files are needed.
TEST(LocalizationLanguages, FromStringsAndCodes) {
    struct Case {
        std::optional<std::string_view> text;
        Language expected;
    };
    // The underscore form and two-letter codes are read, but the hyphen form "fr-FR" is not and
    // gives English, as do blank, absent and unknown texts. "sv_SE" is accepted although no list
    // of supported languages is involved.
    const Case cases[] = {
        {"fr-FR", Language::en_US}, {"fr_FR", Language::fr_FR}, {"zh", Language::zh_CN},
        {"fr", Language::fr_FR},    {"english", Language::en_US}, {"  ", Language::en_US},
        {std::nullopt, Language::en_US}, {"xx", Language::en_US}, {"sv_SE", Language::sv_SE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::GetLanguageFromString(c.text), c.expected) << (c.text ? *c.text : "(none)");
    // The way back is not exact: zh_CHT shortens to "zh", and "zh" reads as zh_CN.
    EXPECT_EQ(LocalizationManager::GetLanguageCode(Language::zh_CHT), "zh");
    EXPECT_EQ(LanguageHelper::ToXsdLanguage(Language::zh_CHS), "zh-CHS");
    EXPECT_EQ(LanguageHelper::LanguageFromXsdLanguage("pt-PT"), Language::pt_PT);
    // Unlike GetLanguageFromString, this conversion reports an unreadable text as unknown instead
    // of falling back to English.
    EXPECT_EQ(LanguageHelper::LanguageFromXsdLanguage("pt-pt"), Language::unknown) << "case-sensitive";
    EXPECT_EQ(LanguageHelper::LanguageFromXsdLanguage(""), Language::unknown);
    EXPECT_EQ(XliffUtility::GetXliffTargetLangFromXml(Xliff("ko-KR", {})), Language::ko_KR);
    EXPECT_EQ(XliffUtility::GetXliffTargetLangFromXml("<not xml"), Language::unknown);
}

}  // namespace
