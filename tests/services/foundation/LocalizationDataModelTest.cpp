/*
 * Exercises the model that turns an XLIFF document into an ordered list of key and translation
 * pairs. Documents are built in memory from Unit entries, parsed, edited and then compared. Since
 * the model keeps a document beside its pairs, edits are checked twice: in the pairs, and in a
 * fresh parse of the saved file. Refused entries and edits show up as warnings in the log that the
 * fixture's world collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "services/foundation/Foundation/Localization/LocalizationDataModel.h"
#include "tests/services/foundation/LocalizationTestSupport.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using velm_test::Text;
using velm_test::Unit;
using velm_test::Xliff;

namespace {

class LocalizationDataModelTest : public ::testing::Test {
protected:
    // Callers pass only the message; the severity and module that head a log line are added here.
    bool Warned(const std::string& message) {
        return velm_test::HasBody(world.log(), LogType::Warning, "[Warning][LocalizationDataModel] " + message);
    }
    // The keys come in the order of the pairs, unsorted, so a test can compare positions as well
    // as contents.
    std::vector<std::string> Keys(const LocalizationDataModel& model) const {
        std::vector<std::string> keys;
        for (const auto& [key, text] : model.KeyToTranslation().pairs()) keys.push_back(key);
        return keys;
    }
    /// The keys in document order, as a fresh parse of the saved file gives them.
    std::vector<std::string> SavedKeys(LocalizationDataModel& model) {
        // The name is the same on each call, so a later call overwrites the file and a test can
        // open the latest result itself.
        const auto file = dir.path() / "saved.xlf";
        EXPECT_TRUE(model.SaveModification(file));
        auto reread = LocalizationDataModel::CreateModelFromTextFile(file);
        // A failed parse gives an empty list, so the caller's comparison fails instead of a null
        // model being read.
        return reread ? Keys(*reread) : std::vector<std::string>{};
    }

    engine::testing::HeadlessWorld world;
    velm_test::LoggerGuard logger;
    engine::testing::TempDir dir;
};

TEST_F(LocalizationDataModelTest, EntriesLeftOutAreEachNamedInAWarning) {
    // Each unit is one case of the parse. "Waiting" and "Foreign" both hold en-US text in an fr-FR
    // file and differ only in their state, which decides the warning they get. An empty language
    // string makes Xliff write the file's own language, so "Stated" is accepted in spite of its
    // state.
    auto model = LocalizationDataModel::CreateModelFromString(Xliff(
        "fr-FR", {Text("Kept", "Gardé"),
                  Unit{"NoTarget", std::nullopt, std::nullopt, ""},
                  Unit{"NoLang", "texte", std::nullopt, ""},
                  Unit{"Waiting", "text", "en-US", "needs-review-translation"},
                  Unit{"Foreign", "text", "en-US", "translated"},
                  Unit{"Stated", "texte", std::string(), "needs-translation"},  // its own language: state not read
                  Text("Twice", "un"), Text("Twice", "deux")}));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->TargetLanguage(), Language::fr_FR);
    // "Twice" is listed once although two units carry it, and the later text "deux" is the one
    // kept.
    EXPECT_EQ(Keys(*model), (std::vector<std::string>{"Kept", "Stated", "Twice"}));
    EXPECT_EQ(*model->KeyToTranslation().Find("Twice"), "deux");
    EXPECT_TRUE(Warned("No traduction have been found for the key: 'NoTarget' for the language: 'fr_FR'. Key will be "
                       "ignored at runtime.\nFile: "));
    EXPECT_TRUE(Warned("The key: 'NoLang' has a translation but not a target language associated. Key will be ignored "
                       "at runtime\nFile: "));
    EXPECT_TRUE(Warned("The key: 'Waiting' is still waiting for being translated. Key will be ignored at runtime\nFile: "));
    EXPECT_TRUE(Warned("The key: 'Foreign' is defined for the following language: 'en-US' which does not match the "
                       "target language of the file : 'fr_FR'. Key will be ignored at runtime\nFile: "));
    EXPECT_TRUE(Warned("The key: Twice is present more than one time in the file. The previous translation will be "
                       "overridden."));
}

TEST_F(LocalizationDataModelTest, ATranslationToolKeepsWaitingKeys) {
    auto model = LocalizationDataModel::CreateModelFromString(
        Xliff("fr-FR", {Unit{"Waiting", "text", "en-US", "needs-translation"}}));
    // The model was already parsed with the flag off, which drops waiting keys, so Parse has to
    // run again to pick them up.
    model->isTranslationTool = true;
    auto table = model->Parse();
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->Contains("Waiting"));
    EXPECT_EQ(model->KeyNeedingTranslation(), std::vector<std::string>{"Waiting"});
    // The update names the file's language, fr_FR, although the unit's target was marked en-US
    // until now.
    EXPECT_TRUE(model->UpdateTargetLangTranslation(Language::fr_FR, "Waiting", "traduit"));
    EXPECT_TRUE(model->KeyNeedingTranslation().empty()) << "an edit takes the key off the list";
}

TEST_F(LocalizationDataModelTest, UnsupportedLanguageOrBrokenXmlGivesNoModel) {
    EXPECT_EQ(LocalizationDataModel::CreateModelFromString(Xliff("xx-YY", {})), nullptr);
    EXPECT_TRUE(velm_test::HasBody(world.log(), LogType::Error,
                                   "[Error][LocalizationDataModel] target-language xx-YY is not supported. Unable to "
                                   "use this file: "));
    // Malformed XML and a missing file both come back as a null model, so callers test the pointer
    // and need no catch.
    EXPECT_EQ(LocalizationDataModel::CreateModelFromString("<xliff><file"), nullptr);
    EXPECT_EQ(LocalizationDataModel::CreateModelFromTextFile(dir.path() / "missing.xlf"), nullptr);
}

TEST_F(LocalizationDataModelTest, EditsChangeBothTheDocumentAndThePairs) {
    // "c" has no target, so it is in the document but not among the pairs. That is why adding "c"
    // below succeeds while adding "b" is refused as a duplicate.
    auto model = LocalizationDataModel::CreateModelFromString(
        Xliff("de-DE", {Text("b", "B"), Text("A", "a"), Unit{"c", std::nullopt, std::nullopt, ""}}));
    ASSERT_NE(model, nullptr);

    EXPECT_FALSE(model->AddTranslation(Language::fr_FR, "x", "X"));
    EXPECT_TRUE(Warned("Unable to create the translation for the keyword: \"x\": the chosen _targetLang does not match "
                       "with the file target lang"));
    EXPECT_FALSE(model->AddTranslation(Language::de_DE, "b", "again"));
    EXPECT_TRUE(Warned("Unable to create the translation for the keyword : \"b\" : this keyword already exists"));
    EXPECT_TRUE(model->AddTranslation(Language::de_DE, "c", "C"));  // the unit without a target gets one
    EXPECT_TRUE(model->AddTranslation(Language::de_DE, "d", "D"));  // a new unit
    // Saved and parsed again, "c" now has a target and counts as a key, and the new unit "d" comes
    // after the existing ones.
    EXPECT_EQ(SavedKeys(*model), (std::vector<std::string>{"b", "A", "c", "d"}));

    EXPECT_FALSE(model->UpdateTargetLangTranslation(Language::de_DE, "zz", "Z"));
    EXPECT_TRUE(Warned("Unable to update the translation for the keyword : \"zz\" : this keyword does not exist yet"));
    EXPECT_TRUE(model->UpdateTargetLangTranslation(Language::de_DE, "A", "neu"));
    // Renaming keeps the entry's place: "e" stands last, where "d" was.
    EXPECT_TRUE(model->UpdateKey("d", "e"));
    EXPECT_FALSE(model->RemoveTranslation("zz"));
    EXPECT_TRUE(Warned("Unable to remove the translation associated with the keyword : \"zz\" : this keyword does not exist"));
    EXPECT_TRUE(model->RemoveTranslation("c"));
    // The pairs and the saved document are compared with the same list, so an edit that reached
    // only one of them would fail here.
    EXPECT_EQ(Keys(*model), (std::vector<std::string>{"b", "A", "e"}));
    EXPECT_EQ(SavedKeys(*model), (std::vector<std::string>{"b", "A", "e"}));
    // This opens the file that the SavedKeys call just above wrote, to check the text as well as
    // the keys.
    auto saved = LocalizationDataModel::CreateModelFromTextFile(dir.path() / "saved.xlf");
    EXPECT_EQ(*saved->KeyToTranslation().Find("A"), "neu");
}

TEST_F(LocalizationDataModelTest, MovesAndSortingKeepTheDocumentInTheListsOrder) {
    auto model = LocalizationDataModel::CreateModelFromString(
        Xliff("en-US", {Text("c", "3"), Text("a", "1"), Text("B", "2")}));
    // "c" changes places with its lower neighbour, so c, a, B becomes a, c, B. The warning checked
    // below names the two indices and keys of that swap.
    model->MoveKeyDown("c");
    EXPECT_EQ(Keys(*model), (std::vector<std::string>{"a", "c", "B"}));
    EXPECT_EQ(SavedKeys(*model), Keys(*model)) << "moving down moves the unit too";
    EXPECT_TRUE(Warned("0 c - 1 a"));
    // "a" is at index 0 by now, so moving up would need index -1. The move is refused with a
    // warning that gives the valid range.
    model->MoveKeyUp("a");
    EXPECT_TRUE(Warned("Index out of bounds sourceIdx: 0 destinationIdx: -1 [0..2]"));
    model->SortKeys();
    // Plain byte order would give B, a, c, as capitals come before small letters there.
    EXPECT_EQ(Keys(*model), (std::vector<std::string>{"a", "B", "c"})) << "case-insensitive";
    EXPECT_EQ(SavedKeys(*model), Keys(*model));
}

TEST_F(LocalizationDataModelTest, ExportAndMerge) {
    auto model = LocalizationDataModel::CreateModelFromString(
        Xliff("en-US", {Text("Hello", "Hello"), Text("Bye", "Bye"), Unit{"Bare", std::nullopt, std::nullopt, ""}}));
    const auto exported = dir.path() / "fr.xlf";
    // The map covers "Hello" and "Bare" but not "Bye", so the export shows both a translated unit
    // and one left to do.
    ASSERT_TRUE(model->ExportFile(exported, Language::fr_FR, {{"Hello", "Bonjour"}, {"Bare", "Nu"}}));
    auto french = LocalizationDataModel::CreateModelFromTextFile(exported);
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->TargetLanguage(), Language::fr_FR);
    EXPECT_EQ(*french->KeyToTranslation().Find("Hello"), "Bonjour");
    // "Bare" had no target in the source document, so the export had to create one for the given
    // text.
    EXPECT_EQ(*french->KeyToTranslation().Find("Bare"), "Nu");
    // Left to translate: marked, and still in the export language, so a parse takes its old text.
    EXPECT_EQ(*french->KeyToTranslation().Find("Bye"), "Bye");
    // The raw text is searched because the pairs do not show the state: the target is in the
    // file's own language, and then a parse does not read it.
    const std::string text = engine::files::ReadText(exported).value();
    EXPECT_NE(text.find("<target xml:lang=\"fr-FR\" state=\"needs-translation\">Bye</target>"), std::string::npos) << text;

    const auto previous = dir.path() / "previous.xlf";
    ASSERT_TRUE(engine::files::WriteFileAtomic(previous, Xliff("fr-FR", {Text("Hello", "Salut"), Text("Old", "Ancien")})));
    // The order of the arguments matters. "Hello" is in both files, as "Bonjour" and "Salut", and
    // the first file's text is kept; "Old" is only in the second and is carried over.
    auto merged = LocalizationDataModel::CreateModelByMerging2Files(exported, previous);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(*merged->KeyToTranslation().Find("Hello"), "Bonjour") << "the imported file wins";
    EXPECT_EQ(*merged->KeyToTranslation().Find("Old"), "Ancien");
    const auto english = dir.path() / "en.xlf";
    ASSERT_TRUE(engine::files::WriteFileAtomic(english, Xliff("en-US", {})));
    // An fr-FR file cannot be merged with an en-US one, even an empty one, and the result is null.
    EXPECT_EQ(LocalizationDataModel::CreateModelByMerging2Files(exported, english), nullptr) << "languages differ";
}

}  // namespace
