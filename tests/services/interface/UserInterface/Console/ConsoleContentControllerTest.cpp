/*
 * Drives the console page from log line to visible row. ConsoleWorld wires a console model, a
 * table view, a cell template and the controller together; Line feeds the model, the controller
 * updates its counters and the table, and the tests read the labels, the rows and the listed
 * items. The cell's colours are tested on the template directly, and the key-value page runs in a
 * services world of its own, with no table or console model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "services/foundation/Foundation/Console.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/Console/ConsoleContentController.h"
#include "services/interface/UserInterface/Console/ConsoleTableViewCell.h"
#include "services/interface/UserInterface/TableView/TableView.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::UserInterface;
using VelmoraNet::Foundation::Console;
using Severity = VelmoraNet::Foundation::VelmLogger::Severity;

namespace {

/// The console page on the real console model and table view: a 400 × 300 list whose rows are
/// copies of an inactive cell with a bubble and a message label.
class ConsoleWorld {
public:
    // `consoleSize` is the number of lines the model keeps: with 3, the fourth line pushes out the
    // oldest.
    explicit ConsoleWorld(int consoleSize = 100) : console(consoleSize) {
        CommunityHubLauncher::RegisterWithRoot();  // the cells' references follow their copies
        engine::GameObject* page = ui.Child("Console", {400.0f, 300.0f});
        // The page stays inactive until all references below are assigned, so the controller
        // doesn't become active half wired.
        page->SetActive(false);
        engine::GameObject* view = ui.Child("Table", {400.0f, 300.0f}, {0, 0}, page);
        view->AddComponent<engine::ui::UIPanel>()->setClipping(engine::ui::UIClipping::SoftClip);
        engine::GameObject* content = engine::GameObject::Create("Content", view->transform());
        engine::ui::EnsureRect(content);
        content->AddComponent<engine::ui::VerticalLayoutGroup>()->childForceExpandWidth = true;
        view->AddComponent<engine::ui::UIScrollView>()->content = content->GetComponent<engine::ui::UIRect>();
        table = view->AddComponent<TableView>();

        engine::GameObject* cellObject = ui.Child("Cell", {400.0f, 40.0f}, {0, 0}, page);
        cellObject->SetActive(false);
        cell = cellObject->AddComponent<ConsoleTableViewCell>();
        // Rows that leave the screen are pooled under this name and handed out again by it.
        cell->_reuseIdentifier = "ConsoleCell";
        cell->_bubble = cellObject->AddComponent<engine::ui::UISprite>();
        cell->_messageLabel = ui.Child("Message", {380.0f, 30.0f}, {0, 0}, cellObject)->AddComponent<engine::ui::UILabel>();

        controller = page->AddComponent<ConsoleContentController>();
        controller->_tableView = table;
        controller->_consoleTableViewCellPrefab = cell;
        controller->_messageLabel = ui.Child("Counters", {400.0f, 20.0f}, {0, 0}, page)->AddComponent<engine::ui::UILabel>();
        controller->_detailsLabel = ui.Child("Details", {400.0f, 200.0f}, {0, 0}, page)->AddComponent<engine::ui::UILabel>();
        page->SetActive(true);
        // Bound while the console is still empty, so the rows in these tests arrive through the
        // model's notifications and not through an initial fill.
        controller->SetConsole(&console);
        ui.Step();
    }

    // Writes the line in the logger's own form, [time][severity][tag] message. The engine's log
    // type is Log throughout, so the severities the tests count can only come from the text.
    void Line(Severity severity, const std::string& message) {
        const std::string text = std::string("[12:00:00][") + VelmoraNet::Foundation::VelmLogger::SeverityName(severity) +
                                 "][Test] " + message;
        console.HandleLogMessage({engine::LogType::Log, text, "at Game.Step()"});
    }
    /// The messages of the shown cells, in list order (cell 0 first).
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        // The message is dereferenced without a check. That holds because Line gives each entry
        // the bracketed prefix it is parsed from.
        for (const Console::Item* item : controller->ListedItems()) out.push_back(*item->VelmLoggerMessage);
        return out;
    }

    // Members are destroyed in reverse order, so this one has to stay declared before `ui`.
    Console console;  // outlives the page, which unbinds from it when destroyed
    vor_ui_test::UiWorld ui;
    TableView* table = nullptr;
    ConsoleTableViewCell* cell = nullptr;
    ConsoleContentController* controller = nullptr;
};

}  // namespace

TEST(ConsoleContentControllerTest, CountsEverySeverityAndListsOnlyThoseAtOrAboveTheFilter) {
    ConsoleWorld w;
    const Severity all[] = {Severity::Trace, Severity::Debug, Severity::Info, Severity::Notice,
                            Severity::Warning, Severity::Error, Severity::Fatal};
    // One line for each severity: Trace, Debug, Info and Notice make 4 infos, Warning makes 1,
    // Error and Fatal make 2, which gives the 7 rows expected below.
    for (Severity s : all) w.Line(s, VelmoraNet::Foundation::VelmLogger::SeverityName(s));
    // Notice counts as an info, Fatal as an error.
    EXPECT_EQ(w.controller->InfosCount(), 4);
    EXPECT_EQ(w.controller->WarningsCount(), 1);
    EXPECT_EQ(w.controller->ErrorsCount(), 2);
    EXPECT_EQ(w.controller->_messageLabel->text(),
              "Info: 4  <color=#EA9D00>Warning: 1</color>  <color=#FF2E00>Error: 2</color>");
    EXPECT_EQ(w.table->Rows().size(), 7u);

    // The filter at Warning lists Warning, Error and Fatal (newest first).
    auto* sliderObject = w.ui.Child("Slider", {200.0f, 20.0f});
    auto* s = sliderObject->AddComponent<engine::ui::UISlider>();
    // The slider's value is a place in the severity order counted from zero: Trace is 0, Warning 4
    // and Fatal 6, which is why the range ends at 6.
    s->maxValue = 6.0f;
    s->wholeNumbers = true;
    s->SetValueWithoutNotify(4.0f);
    w.controller->_severitySlider = s;
    // Setting the value without notification calls no handler, so the test calls it itself, once
    // the slider has been assigned.
    w.controller->OnServeritySliderValueChanged();
    EXPECT_EQ(w.Listed(), (std::vector<std::string>{"Fatal", "Error", "Warning"}));
    EXPECT_EQ(w.table->Rows().size(), 3u);
    // The filter decides only what is listed; the counters still cover the hidden lines.
    EXPECT_EQ(w.controller->InfosCount(), 4);

    // A line below the filter changes the counters and inserts no cell; one above inserts one.
    w.Line(Severity::Info, "quiet");
    EXPECT_EQ(w.controller->InfosCount(), 5);
    EXPECT_EQ(w.table->Rows().size(), 3u);
    w.Line(Severity::Error, "loud");
    EXPECT_EQ(w.table->Rows().size(), 4u);
    EXPECT_EQ(w.Listed().front(), "loud");
}

// The list runs newest first, so "oldest" sits at index 2 when the fourth line arrives. Its cell
// has to be removed by the index it had before it left the model; otherwise a different row would
// vanish and the table would no longer match the list.
TEST(ConsoleContentControllerTest, ATrimmedListedLineRemovesItsCellAtItsFormerIndex) {
    ConsoleWorld w(3);
    w.Line(Severity::Info, "oldest");
    w.Line(Severity::Info, "middle");
    w.Line(Severity::Info, "newest");
    ASSERT_EQ(w.table->Rows().size(), 3u);
    w.Line(Severity::Warning, "fourth");
    // The oldest (listed last) went; the table follows with one cell fewer and one more.
    EXPECT_EQ(w.Listed(), (std::vector<std::string>{"fourth", "newest", "middle"}));
    EXPECT_EQ(w.table->Rows().size(), 3u);
    // Trimming lowers the counters too: three infos less the dropped one leaves 2.
    EXPECT_EQ(w.controller->InfosCount(), 2);
    EXPECT_EQ(w.controller->WarningsCount(), 1);
    // Lets the table bring its cells up to date before they are inspected.
    w.ui.Step();
    // A row without a cell is not on screen and has nothing to compare.
    for (const auto& row : w.table->Rows())
        if (row.cell) {
            auto* shown = dynamic_cast<ConsoleTableViewCell*>(row.cell.get());
            ASSERT_TRUE(shown);
            EXPECT_NE(*shown->Item().VelmLoggerMessage, "oldest");
        }
}

TEST(ConsoleContentControllerTest, TheLastMatchingColourSettingWins) {
    ConsoleWorld w;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    // Error appears twice with different colours. The first match would give a red bubble and
    // white text, the last gives blue and red, so the outcome shows which entry was used.
    w.cell->_bubbleColorSettings = {{Severity::Error, red, white}, {Severity::Warning, white, white},
                                    {Severity::Error, blue, red}};
    // The text splits into the time "t", the severity Error, the tag Net and the message "down";
    // the label then shows the tag in bold and leaves out the time and the severity.
    Console::Item item = Console::Item::CreateItem("[t][Error][Net] down", "", engine::LogType::Error);
    w.cell->Setup(item);
    EXPECT_EQ(w.cell->_bubble->color(), blue);
    EXPECT_EQ(w.cell->_messageLabel->color(), red);
    EXPECT_EQ(w.cell->_messageLabel->text(), "<b>[Net]</b> down");
    // No setting for the severity: the defaults.
    w.cell->Setup(Console::Item::CreateItem("plain text", "", engine::LogType::Log));
    EXPECT_EQ(w.cell->_bubble->color(), w.cell->_defaultBubbleColor);
    EXPECT_EQ(w.cell->_messageLabel->text(), "plain text");
}

TEST(ConsoleContentControllerTest, SelectingALineShowsItsDetailsAndClosingReturnsToTheList) {
    ConsoleWorld w;
    w.Line(Severity::Info, "hello");
    // Raises the table's selection event directly in place of a click; index 0 is the only line.
    w.table->OnCellSelected.Invoke(0);
    EXPECT_EQ(w.controller->DisplayedContent(), ConsoleContentController::ContentType::Details);
    // The details hold the full line with its prefix, then a blank line and the stack text that
    // Line passed along.
    EXPECT_EQ(w.controller->_detailsLabel->text(), "\n\n[12:00:00][Info][Test] hello\n\nat Game.Step()");
    w.controller->OnCloseDetailsButtonClicked();
    // Closing empties the label as well as switching the page, so no old details remain for the
    // next opening.
    EXPECT_EQ(w.controller->_detailsLabel->text(), "");
    EXPECT_EQ(w.controller->DisplayedContent(), ConsoleContentController::ContentType::Log);
}

TEST(ConsoleContentControllerTest, TheKeyValuePageGreysKeysNotStoredAndNeverShowsTheTokenOrTheDeviceKey) {
    velm_test::ServicesWorld services;
    auto params = std::make_shared<VelmoraNet::Foundation::DebugToolsParameters>();
    // The page lists the keys recorded while the store is used, so tracking has to be on before
    // the first access below.
    params->trackKeyValueStoreUsage = true;
    services.MakeRoot({.debugTools = params});
    using VelmoraNet::Foundation::KeyValueStore;
    KeyValueStore::SetInt("Volume", 7);
    // A mere read is enough to get a key listed. As nothing was stored under it, the page shows it
    // in grey with the empty default as its value.
    KeyValueStore::GetString("NeverStored", "");
    // The token's key may appear, but with *** in place of its value; the value stored under "key"
    // must not appear at all.
    KeyValueStore::SetString("RefreshToken", "cipher-of-the-refresh-token");
    KeyValueStore::SetString("key", "the-device-key");

    engine::GameObject* page = engine::GameObject::Create("Console");
    auto* controller = page->AddComponent<ConsoleContentController>();
    // The label is the only reference this page needs, since the button handler writes its whole
    // text there.
    controller->_detailsLabel = page->AddComponent<engine::ui::UILabel>();
    controller->OnDisplayPlayerPrefButtonClicked();
    const std::string text = controller->_detailsLabel->text();
    EXPECT_EQ(controller->DisplayedContent(), ConsoleContentController::ContentType::Details);
    EXPECT_NE(text.find("\n[ <b>Volume</b> = 7 <i>(int)</i> ]"), std::string::npos) << text;
    EXPECT_NE(text.find("\n<color=#808080FF>[ <b>NeverStored</b> =  <i>(string)</i> ]</color>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[ <b>RefreshToken</b> = *** <i>(string)</i> ]"), std::string::npos) << text;
    // Searching the whole text for the stored values finds a leak wherever it appears, not only in
    // the entry of that key.
    EXPECT_EQ(text.find("cipher-of-the-refresh-token"), std::string::npos) << text;
    EXPECT_EQ(text.find("the-device-key"), std::string::npos) << text;
}
