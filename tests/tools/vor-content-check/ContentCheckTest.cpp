/*
 * Runs the content check over two pairs of folders, built-in resources and content, and compares
 * what it reports as lines of text. The project's own folders must give no line at all, while a
 * deliberately broken pair must give an exact list. Both tests turn the problems into text with
 * the same helper and compare whole vectors, so wording, order and number of reports all count. A
 * change to a message or to the order of the checks therefore has to be followed in the expected
 * list.
 */
#include <gtest/gtest.h>

#include "tools/vor-content-check/ContentCheck.h"

namespace {

// Keeps the order and drops nothing, so a problem reported twice shows up as an extra line.
// Comparing texts also lets a failed test print the messages themselves.
std::vector<std::string> Lines(const std::vector<ContentCheck::Problem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

// Runs on the source tree itself, so an edit to the resources or the content can fail this test
// without any change to the code.
TEST(ContentCheckTest, TheSampleContentPasses) {
    // Comparing with an empty vector, rather than asking for empty(), makes a failure list the
    // problems found. VOR_SOURCE_DIR must be a string literal, as the folder names are joined to
    // it by the compiler.
    EXPECT_EQ(Lines(ContentCheck::Run(VOR_SOURCE_DIR "/resources", VOR_SOURCE_DIR "/content")), std::vector<std::string>{});
}

// The fixture holds one fault of each kind; each is reported once, where it is.
TEST(ContentCheckTest, EachFaultOfABrokenFolderIsReported) {
    // A line reads file, object, member, message, with "-" where no object or member applies. This
    // is the file part for faults found in the database.
    const std::string db = "Database/VorDatabase.json: ";
    // The order is part of the expectation: a new check needs its lines at the place where it
    // reports, not at the end. One fault in the data can give several lines: 'Room_Hall' is
    // reported once for its lower-case letters and once for each of the two localization files
    // that lack it. Neighbouring literals without a comma between them form one entry, which is
    // how the long messages are split.
    const std::vector<std::string> expected = {
        db + "Box: Investigators[0]: unknown InvestigatorModel 'Inv_Ghost'",
        db + "-: _products: no product has the core box's code \"QUV20\"",
        db + "R0: _id: room ids must be above 0, not 0",
        db + "R1: Name: room key 'Room_Hall' must be upper case",
        db + "Sc: _variants[0].name: variant name 'Broken-1' may hold only letters, digits and '_'",
        db + "Sc: _variants[1].name: no scene scenarios/Missing_v1.scene.json in the content folder",
        db + "R1: Name: text key 'Room_Hall' is not in localization/main/Localization_en.csv",
        db + "Sc: Name: text key 'SCENARIO_BROKEN' is not in localization/main/Localization_en.csv",
        db + "R1: Name: text key 'Room_Hall' is not in localization/main/Localization_fr.csv",
        db + "Inv_A: name: no portrait 'Textures/Investigators/OvalPortraits/Oval_Inv_A' in the built-in resources",
        db + "Inv_A: name: no portrait 'Textures/Investigators/CirclePortraits/Circle_Inv_A' in the built-in resources",
        db + "Mon_A: _attack: no machine template 'Templates/Attack' in the built-in resources",
        db + "Box: ProductCode: no product picture 'Textures/CollectionManager/Product_BoardGame/BOX' in the built-in "
             "resources",
        db + "Sc: _id: no language-support asset localization/languages/SCENARIO_5_LANGUAGE_SUPPORT.json in the content "
             "folder",
        db + "Sc: Name: no scenario text file localization/broken/SCENARIO_BROKEN_en.csv in the content folder",
        "MachineGlobals.json: -: variables: the game's global int 'Round' is declared as bool",
        "MachineGlobals.json: -: variables: the game's global int 'Aggression' is not declared",
        "scenarios/Broken.scene.json: Hall: components[0]: unknown component type 'NoSuchComponent'",
        // Machines see the globals that vor declares at start, and only those.
        "scenarios/Broken.scene.json: Door: StateMachine.machine.Door.states[Open].actions[1:SetIntValue].intVariable: "
        "undeclared global variable 'DoorsOpened'",
        // The actions' own authoring checks.
        "scenarios/Broken.scene.json: Gate: Gate.states[Shut].actions[0:ShowMenuMessageChallenge]: Atleast 1 result pair "
        "is required.",
        "scenarios/Broken.scene.json: Gate: Gate.states[Shut].actions[1:DisplayMessage]: Invalid Index detected. Index "
        "must be less than 5",
        // A variant's scenes together: its own and its companions.
        "scenarios/Broken.scene.json: -: -: the variant Broken has 2 Vor_ScenarioController objects; it needs exactly one",
        "scenarios/Broken.Loft.scene.json: Story: -: the story object has no state machine",
        "scenarios/Broken.Loft.scene.json: Map/Lamp: -: the node has no state machine",
        "scenarios/Broken.Loft.scene.json: Map/Tile/Crate/Deep: -: the spawn point's parent is not a map tile",
        "Cutscenes/All_InvestigatorDeath.template.json: -: -: no template for the cutscene All_InvestigatorDeath",
        "Cutscenes/GHO_Prologue.template.json: -: -: no template for the cutscene GHO_Prologue",
        "Cutscenes/GHO_GoodEnding.template.json: -: -: no template for the cutscene GHO_GoodEnding",
        "Cutscenes/GHO_BadEnding.template.json: GHO_BadEnding(Clone): CutsceneAudioName: no English narration "
        "audio/gho/en/GHO_BadEnding_EN in the content folder",
        // Keys the message log could not store.
        "localization/main/Localization_en.csv: row 6: key: text key '(NOT_A_KEY' begins with \"(\", which the message "
        "log reads as a placeholder",
        "localization/main/Localization_en.csv: row 7: key: text key 'GATE|OPEN' holds \"|\", \"]\" or a line break, "
        "which break a message log line",
        db + "Lock_VerticalKey: PuzzlePieces: the layout cannot be played: the key (block 0) is not a horizontal two-cell "
             "block on row 3",
        db + "Lock_Overlap: PuzzlePieces: the layout cannot be played: block 1 overlaps another at (1,3)",
    };
    // Both folders come from the test data, so edits to the project's real content leave this list
    // alone.
    EXPECT_EQ(Lines(ContentCheck::Run(VOR_TEST_DATA "/broken/resources", VOR_TEST_DATA "/broken/content")), expected);
}

}  // namespace
