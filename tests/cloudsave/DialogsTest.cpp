// The title screen's dialogs: the conflict dialog's names and dates in the player's language, the
// no-connection notice's way in and out.

#include <unicode/timezone.h>

#include "framework/Tools/QorPlayerPrefs.h"
#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

// 2027-01-06 15:09:05 as the save layer stamps it.
constexpr std::int64_t kTicks = 639348449450000000;

TEST_F(CloudSaveTest, TheConflictDialogWritesBothDatesInThePlayersLanguage) {
    auto& dialog = *holder()->SaveSlotConflictDialog;
    dialog.Reset();
    EXPECT_EQ(dialog.LabelLocalLastModified->text(), "9999999999999999999");
    EXPECT_EQ(dialog.LabelRemoteLastModified->text(), "9999999999999999999");
    EXPECT_EQ(dialog.LabelLocalScenarioName->text(), "Local Scenario");

    // Whatever zone the machine is in.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    // Auckland is 13 hours ahead of UTC in January, so ticks shifted from UTC to local time would
    // print 4:09:05 on January 7. The expected texts keep 15:09:05 on January 6, so the ticks must
    // be written as they stand.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Pacific/Auckland"));
    struct Case {
        const char* language;
        std::int64_t local, cloud;
        std::string localText, cloudText;
    };
    // ICU puts a narrow no-break space (U+202F) before PM; an ordinary space here would fail the
    // comparison.
    const std::string en = "Wednesday, January 6, 2027 at 3:09:05\u202fPM";
    const std::string cs = "st\u0159eda 6. ledna 2027 v 15:09:05";
    // On a tie the device's copy is called newer; the cloud's must be strictly later. A single
    // tick is enough to swap the labels, yet too small to change the printed second.
    const Case cases[] = {
        {"en", kTicks, kTicks, "Last modified - [b]Newer[/b]\n" + en, "Last modified - [b]Older[/b]\n" + en},
        {"en", kTicks, kTicks + 1, "Last modified - [b]Older[/b]\n" + en, "Last modified - [b]Newer[/b]\n" + en},
        {"cz", kTicks + 1, kTicks, "Last modified - [b]Newer[/b]\n" + cs, "Last modified - [b]Older[/b]\n" + cs},
    };
    for (const Case& c : cases) {
        // Set before the fill, since the dialog is not rebuilt between cases and each fill must
        // pick up the current language.
        QorPlayerPrefs::SetString("PREF_LANGUAGE", c.language);
        dialog.FillConflictUI(0, "Greyhallow Orchard", "Another Night", c.local, c.cloud);
        EXPECT_EQ(dialog.LabelLocalLastModified->text(), c.localText) << c.language;
        EXPECT_EQ(dialog.LabelRemoteLastModified->text(), c.cloudText) << c.language;
        EXPECT_EQ(dialog.LabelCloudScenarioName->text(), "Another Night");
    }
    // The default zone is process-wide, so it is put back for later tests; release() hands over
    // ownership, as adoptDefault deletes the zone itself.
    icu::TimeZone::adoptDefault(zone.release());
}

TEST_F(CloudSaveTest, TheNoConnectionNoticeComesAndGoesThroughItsTween) {
    auto& notice = *holder()->VelmConnectNoConnection;
    notice.Show();
    EXPECT_TRUE(notice.PanelNoConnection->gameObject()->activeSelf());
    // The panel is active as soon as Show returns, but the tween needs frames to reach 1; closing
    // likewise gets 30 steps before the panel is checked.
    services.world->Step(30);
    EXPECT_EQ(notice.PanelNoConnection->tweenFactor(), 1.0f);
    notice.OnContinueClicked();
    services.world->Step(30);
    EXPECT_FALSE(notice.PanelNoConnection->gameObject()->activeSelf());
}

}  // namespace
}  // namespace cloudsave_test
