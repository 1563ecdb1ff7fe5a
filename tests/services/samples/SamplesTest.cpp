/*
 * Exercises archive extraction, cloud storage calls made without an identity, and the selectable
 * rows of a newsletter list. The archive tests build a real zip in a temporary directory, extract
 * it and then look at the disk as well as at the returned result. The other tests run in a
 * ServicesWorld, where components are created, stepped and then driven by direct calls. For the
 * list, the prefab and scroll content are wired while the screen is inactive, and activation plus
 * one step come before the first query.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/Zip.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "services/samples/GameManagerSample.h"
#include "services/samples/Item.h"
#include "services/samples/NewsletterList.h"
#include "services/samples/Samples.h"
#include "tests/services/foundation/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Owns a directory for the lifetime of the object. The path uses the name of the running test, so
// an instance must be created inside a test body, where current_test_info() is not null.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("vor-samples-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Without shuffling the GoogleTest seed is 0, so runs repeat the same path. Leftovers of
        // an interrupted run would upset the file counts, hence the removal first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

fs::path WriteArchive(const fs::path& where, const std::vector<std::pair<std::string, std::string>>& entries) {
    auto bytes = engine::bundles::WriteZip(entries);
    EXPECT_TRUE(bytes) << (bytes ? "" : bytes.error().message);
    // Building the string from a range keeps the zero bytes that zip data contains; a C string
    // would stop at the first one.
    const std::string data(bytes->begin(), bytes->end());
    EXPECT_TRUE(engine::files::WriteFileAtomic(where, data));
    return where;
}

// Counts regular files at every depth. Directories don't count, so the empty target folder adds
// nothing to the total.
std::size_t FilesUnder(const fs::path& root) {
    std::size_t n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) ++n;
    return n;
}

}  // namespace

TEST(SamplesTest, AnArchiveWithAHostileEntryIsRefusedWholeAndWritesNothing) {
    // Each name leaves the target folder or breaks the path rules differently: a parent step, an
    // absolute path, a backslash, parent steps behind an ordinary folder, and a drive letter.
    const std::string hostile[] = {"../escaped.txt", "/tmp/absolute.txt", "saves\\back.txt", "a/../../escaped.txt",
                                   "C:/drive.txt"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path folder = dir.path() / "saves" / "save.zip";
        fs::create_directories(folder);
        // The ordinary entry comes first on purpose: an extractor that checked names only while
        // writing would already have left lyrics.txt behind, and the count below would be 2.
        const fs::path archive =
            WriteArchive(dir.path() / "download.zip", {{"lyrics.txt", "la la"}, {name, "gotcha"}});
        auto written = GameManagerSample::ExtractArchive(archive, folder);
        EXPECT_FALSE(written);
        EXPECT_EQ(FilesUnder(dir.path()), 1u);  // the archive alone
        // Both parent-step names end up here if followed: a/../../escaped.txt reduces to
        // ../escaped.txt, which from saves/save.zip is saves/escaped.txt. The next check covers
        // one level higher.
        EXPECT_FALSE(fs::exists(dir.path() / "saves" / "escaped.txt"));
        EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    }
}

TEST(SamplesTest, AnOrdinaryArchiveExtractsIntoItsFolder) {
    TempDir dir;
    const fs::path folder = dir.path() / "saves" / "save.zip";
    fs::create_directories(folder);
    // The art folder does not exist beforehand, so extraction has to create it for the second
    // entry.
    const fs::path archive =
        WriteArchive(dir.path() / "download.zip", {{"lyrics.txt", "la la"}, {"art/cover.jpg", "not really"}});
    auto written = GameManagerSample::ExtractArchive(archive, folder);
    ASSERT_TRUE(written) << written.error().message;
    ASSERT_EQ(written->size(), 2u);
    EXPECT_EQ(engine::files::ReadText(folder / "lyrics.txt").value(), "la la");
    EXPECT_EQ(engine::files::ReadText(folder / "art" / "cover.jpg").value(), "not really");
}

TEST(SamplesTest, StorageCallsDoNothingWithoutACloudIdentity) {
    velm_test::ServicesWorld services;
    services.MakeRoot();
    services.Step();
    auto* sample = engine::GameObject::Create("Sample")->AddComponent<GameManagerSample>();
    services.Step();
    sample->WriteSaveFile();
    sample->ReadSaveFile();
    sample->DeleteSaveFile();
    sample->ListSaveFiles();
    // Extra frames give deferred work time to log before the entries are searched.
    services.Step(3);
    for (const auto& entry : services.log().entries())
        EXPECT_EQ(entry.message.find("Game Manager Sample"), std::string::npos) << entry.message;
}

TEST(SamplesTest, ListRowsAreFoundSelectedAndReadBack) {
    velm_test::ServicesWorld services;
    RegisterServicesSamples();  // the rows' references follow their copies
    engine::GameObject* screen = engine::GameObject::Create("Newsletters");
    screen->SetActive(false);
    engine::ui::EnsureRect(screen);
    engine::GameObject* content = engine::GameObject::Create("Content", screen->transform());
    engine::ui::EnsureRect(content)->SetSize({300.0f, 400.0f});
    screen->AddComponent<engine::ui::UIScrollView>()->content = content->GetComponent<engine::ui::UIRect>();
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->SetActive(false);
    engine::ui::EnsureRect(row)->SetSize({300.0f, 40.0f});
    auto* item = row->AddComponent<Item>();
    item->m_Toggle = row->AddComponent<engine::ui::UIToggle>();
    item->m_Label = row->AddComponent<engine::ui::UILabel>();
    auto* list = screen->AddComponent<NewsletterList>();
    list->SetItemPrefab(row);
    screen->SetActive(true);
    services.Step();

    EXPECT_EQ(list->FindItemByName("Monthly"), -1);
    EXPECT_TRUE(list->SelectedList().empty());

    std::vector<NewsletterList::Subscription> offer = {{7, "monthly", "Monthly"}, {9, "events", "Events"}};
    // The first field of an offer is its value and the third its displayed name; both lookups
    // return the row's index, or -1 as seen above.
    list->InitList(offer);
    ASSERT_EQ(list->m_Items.size(), 2u);
    EXPECT_FLOAT_EQ(list->m_RowHeight, 40.0f);
    EXPECT_EQ(list->FindItemByName("Events"), 1);
    EXPECT_EQ(list->FindItemByValue(7), 0);
    EXPECT_TRUE(list->SelectedList().empty());
    list->SetSelected(2, true);  // one past the end: nothing
    EXPECT_TRUE(list->SelectedList().empty());
    int changes = 0;
    list->m_OnSelectionChanged.Add([&changes] { ++changes; });
    list->SetSelected(1, true);
    // The selection holds values, not indices: row 1 carries 9.
    EXPECT_EQ(list->SelectedList(), (std::vector<int>{9}));
    EXPECT_EQ(changes, 0);  // from code: no notification
    // The UI path notifies once. The result follows row order, so 7 precedes 9 although 9 was
    // selected first.
    list->m_Items[0]->SetSelectedByUI(true);
    EXPECT_EQ(list->SelectedList(), (std::vector<int>{7, 9}));
    EXPECT_EQ(changes, 1);
    list->SetSelectedAll(false);
    EXPECT_TRUE(list->SelectedList().empty());
}
