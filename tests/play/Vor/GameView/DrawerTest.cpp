// The monster and item drawers of the game screen in the sample scenario, from their templates,
// driven by taps on their entries and buttons.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIEventTrigger.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "session/GameController.h"
#include "session/Vor/Vor_Globals.h"
#include "tests/play/Vor/Monsters/MonsterWorld.h"
#include "tests/support/Golden.h"

namespace montest {
namespace {

using MonsterDrawer = Vor_MonsterMenuViewManager;
using ItemDrawer = Vor_ItemMenuViewManager;

// Each test starts a new game, fires the click events of real drawer entries and buttons, steps
// the world so that dialogues and hides can play out, and then checks damage, selection, lock and
// registry counts. Visibility, the lock and selection by code go through the drawer classes'
// static calls, while entries, labels and buttons are read from the live drawer object. A discard
// runs in a fixed order: select an entry, press a button that opens the dialogue, then answer it.
// The outcome depends on the answer, on the damage left against the toughness, and on the game
// phase.
class DrawerTest : public MonsterWorld {
protected:
    /// A new game with the scarecrow (toughness 3) revealed and the monster drawer shown.
    MonsterDrawer* Open() {
        StartNewGame();
        // This scarecrow is the one monster present after Open, so the registry and entry counts
        // in the tests below include it.
        Scarecrow()->Reveal(true, false);
        MonsterDrawer::Show();
        world.StepSeconds(1.0);
        MonsterDrawer* drawer = MonsterDrawer::Live() ? dynamic_cast<MonsterDrawer*>(MonsterDrawer::Live()) : nullptr;
        // EXPECT is used because gtest's ASSERT macros need a void function; without a live drawer
        // the failure is recorded and null goes back to the caller.
        EXPECT_NE(drawer, nullptr);
        return drawer;
    }
    // Invokes the click event directly, so no pointer position or hit test takes part. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    static void Tap(engine::Behaviour* target) {
        ASSERT_NE(target, nullptr);
        auto* trigger = target->GetComponent<engine::ui::UIEventTrigger>();
        ASSERT_NE(trigger, nullptr);
        trigger->onClick.Invoke();
    }
    /// A tap on the monster's entry, and the frame after it (the panel's buttons start then).
    void TapEntry(const MonsterDrawer& drawer, const Vor_NodeMonster* monster) {
        Tap(Entry(drawer, monster));
        world.Step();
    }
    static Qor::Common::MiniViewBase<>* Entry(const MonsterDrawer& drawer, const Vor_NodeMonster* monster) {
        return drawer.FindEntry(monster);
    }
    /// Answers the discard dialogue, after its buttons take taps.
    void Answer(MonsterDrawer& drawer, bool confirm) {
        world.StepSeconds(1.0);
        Vor_MessageButtonController* buttons = drawer.DiscardMonsterMessageView->_buttonController.get();
        Tap(confirm ? buttons->_buttonConfirm.get() : buttons->_buttonCancel.get());
        world.Step();
    }
    static bool DialogueShows(const MonsterDrawer& drawer) { return drawer.DiscardMonsterMessageView->IsVisible(); }
};

// With toughness 3 and damage 2, one increase gives 3, which meets the toughness and opens the
// dialogue. The cancel takes that point back, 3 to 2, and so releases the lock.
TEST_F(DrawerTest, DamageReachingToughnessAsksToDiscardAndACancelLowersItAgain) {
    MonsterDrawer* drawer = Open();
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->SetDamageCount(2);
    TapEntry(*drawer, scarecrow);
    ASSERT_EQ(drawer->SelectedMonster(), scarecrow);
    EXPECT_EQ(drawer->MonsterDamage->text(), "2");
    EXPECT_EQ(drawer->LabelMaxHealth->text(), "3");

    Tap(drawer->DamageIncreaseButton.get());
    EXPECT_EQ(scarecrow->DamageCount(), 3);
    EXPECT_TRUE(DialogueShows(*drawer));
    EXPECT_TRUE(MonsterDrawer::IsLocked());
    // The increase button is off while the dialogue waits, so damage cannot climb further before
    // the answer.
    EXPECT_FALSE(MonsterDrawer::IsButtonEnabled(drawer->DamageIncreaseButton.get()));
    Answer(*drawer, false);
    EXPECT_EQ(scarecrow->DamageCount(), 2);
    EXPECT_FALSE(DialogueShows(*drawer));
    EXPECT_FALSE(MonsterDrawer::IsLocked());
    EXPECT_TRUE(MonsterDrawer::IsButtonEnabled(drawer->DamageIncreaseButton.get()));
    EXPECT_EQ(drawer->SelectedMonster(), scarecrow) << "a cancel keeps the selection";

    // The discard button, cancelled, lowers the damage too (never below 0).
    scarecrow->SetDamageCount(0);
    Tap(drawer->DiscardButton.get());
    EXPECT_TRUE(DialogueShows(*drawer));
    Answer(*drawer, false);
    EXPECT_EQ(scarecrow->DamageCount(), 0);
    // Two cancelled discards have left the scarecrow registered.
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 1);
}

// Each cancel lowers the damage by one and the toughness check runs again, so a monster well past
// its toughness needs several cancels before the drawer is free.
TEST_F(DrawerTest, ACancelThatLeavesTheDamageAtToughnessAsksAgainAndKeepsTheLock) {
    MonsterDrawer* drawer = Open();
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->SetDamageCount(5);  // a script's damage, past its toughness of 3
    TapEntry(*drawer, scarecrow);
    Tap(drawer->DiscardButton.get());
    Answer(*drawer, false);
    EXPECT_EQ(scarecrow->DamageCount(), 4);
    EXPECT_TRUE(DialogueShows(*drawer)) << "4 is still at least 3";
    EXPECT_TRUE(MonsterDrawer::IsLocked()) << "the new dialogue holds the drawer";
    EXPECT_FALSE(MonsterDrawer::IsButtonEnabled(drawer->DamageIncreaseButton.get()));
    // Two more cancels are needed: 4 becomes 3, which still equals the toughness and asks again,
    // then 3 becomes 2 and the dialogue stays away.
    Answer(*drawer, false);
    Answer(*drawer, false);
    EXPECT_EQ(scarecrow->DamageCount(), 2);
    EXPECT_FALSE(DialogueShows(*drawer));
    EXPECT_FALSE(MonsterDrawer::IsLocked());
}

TEST_F(DrawerTest, AConfirmedDiscardRemovesNowOrWaitsForTheMonsterTurn) {
    MonsterDrawer* drawer = Open();
    Vor_NodeMonster* scarecrow = Scarecrow();
    Vor_NodeMonster* crow = Spawn("Monster_Blightcrow");
    // The crow was spawned after the drawer opened, so this also shows that the list follows the
    // registry while the drawer is on screen.
    EXPECT_EQ(drawer->items().size(), 2u);

    // The Investigator phase: at once.
    TapEntry(*drawer, crow);
    Tap(drawer->DiscardButton.get());
    Answer(*drawer, true);
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 1);
    EXPECT_EQ(drawer->items().size(), 1u);
    EXPECT_FALSE(MonsterDrawer::IsLocked());
    EXPECT_TRUE(MonsterDrawer::IsVisible()) << "a monster is left";

    // The Mythos phase: queued, still listed; a second discard queues it once.
    GameController::EndCurrentPhase(false);
    ASSERT_EQ(GameController::CurrentPhase(), GamePhase::Mythos);
    // During the horror step a tap on an entry runs the horror test instead of selecting, so the
    // flag must be off for the discards below.
    Vor_Globals::SetIsHorrorStep(false);
    MonsterDrawer::Show();
    world.StepSeconds(1.0);
    for (int i = 0; i < 2; ++i) {
        TapEntry(*drawer, scarecrow);
        // A tap on the selected entry unselects it. If the scarecrow is still selected from the
        // first pass, the first tap clears it and this one selects it again.
        if (drawer->SelectedMonster() != scarecrow) TapEntry(*drawer, scarecrow);
        Tap(drawer->DiscardButton.get());
        Answer(*drawer, true);
    }
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 1);
    EXPECT_EQ(drawer->items().size(), 1u);
    // The first dequeue yields the scarecrow and the next one null, which proves that two
    // confirmed discards made a single queue entry.
    EXPECT_EQ(Vor_MonsterManager::DequeuePendingDeath(), scarecrow);
    EXPECT_EQ(Vor_MonsterManager::DequeuePendingDeath(), nullptr);
}

TEST_F(DrawerTest, DiscardingTheLastMonsterHidesTheDrawer) {
    MonsterDrawer* drawer = Open();
    TapEntry(*drawer, Scarecrow());
    Tap(drawer->DiscardButton.get());
    Answer(*drawer, true);
    // The hide takes time to play out, so visibility is checked only after this wait.
    world.StepSeconds(1.0);
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 0);
    EXPECT_FALSE(MonsterDrawer::IsVisible());
}

TEST_F(DrawerTest, TapsOnEntriesSelectToggleAndAreRefusedWhileLockedOrDuringTheHorrorStep) {
    MonsterDrawer* drawer = Open();
    Vor_NodeMonster* scarecrow = Scarecrow();
    Vor_NodeMonster* crow = Spawn("Monster_Blightcrow");

    TapEntry(*drawer, scarecrow);
    EXPECT_EQ(drawer->SelectedMonster(), scarecrow);
    EXPECT_TRUE(MonsterDrawer::IsItemSelected());
    TapEntry(*drawer, scarecrow);
    EXPECT_EQ(drawer->SelectedMonster(), nullptr) << "the selected entry unselects";

    MonsterDrawer::SetIsLocked(true);
    TapEntry(*drawer, crow);
    EXPECT_EQ(drawer->SelectedMonster(), nullptr) << "locked";
    MonsterDrawer::SetIsLocked(false);

    MonsterDrawer::Select(crow);
    EXPECT_EQ(drawer->SelectedMonster(), crow);
    Vor_NodeMonster* stranger = Wraith();  // not registered: no entry
    // Selecting a monster that has no entry leaves the crow selected, whereas the null at the end
    // of the test clears the selection.
    MonsterDrawer::Select(stranger);
    EXPECT_EQ(drawer->SelectedMonster(), crow);

    // The horror step: a tap runs the horror test on the monster and selects nothing.
    Vor_Globals::SetIsHorrorStep(true);
    TapEntry(*drawer, scarecrow);
    EXPECT_EQ(drawer->SelectedMonster(), crow);
    // The selection did not move, so the most recent monster is the sign that the tap reached the
    // scarecrow.
    EXPECT_EQ(Vor_MonsterManager::MostRecentMonster(), scarecrow);
    Vor_Globals::SetIsHorrorStep(false);

    MonsterDrawer::Select(nullptr);
    EXPECT_EQ(drawer->SelectedMonster(), nullptr);
}

TEST_F(DrawerTest, AnAnsweredDrawerMessageLeavesAndOneThatFollowsAtOnceStays) {
    MonsterDrawer* drawer = Open();
    ASSERT_NE(drawer, nullptr);
    int answers = 0;
    auto next = [&] {
        world.StepSeconds(1.0);  // the buttons take taps a moment after the message appears
        Tap(drawer->MessageView->_buttonController->_buttonNext.get());
    };
    // Two messages in a row, as two monsters' attacks in the monster turn: the second is shown
    // from the first one's answer, while the first one's hide has only begun.
    MonsterDrawer::ShowMessage(LocalizationPacket("UI_NEXT"), [&] {
        ++answers;
        MonsterDrawer::ShowMessage(LocalizationPacket("UI_NEXT"), [&] { ++answers; });
    });
    next();
    world.StepSeconds(1.0);
    // Exactly one answer so far: the second message is up but its callback has not run.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(drawer->IsShowingMessage()) << "the second message stays";
    next();
    world.StepSeconds(1.0);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(drawer->IsShowingMessage()) << "answered, the view leaves the drawer";
    // The view's own object is switched off too, beyond the drawer reporting that no message is
    // showing.
    EXPECT_FALSE(drawer->MessageView->gameObject()->activeSelf());
}

// Checked in both directions, since either drawer must give way to the other.
TEST_F(DrawerTest, OpeningOneDrawerHidesTheOther) {
    Open();
    EXPECT_TRUE(MonsterDrawer::IsVisible());
    ItemDrawer::Show();
    world.StepSeconds(1.0);
    EXPECT_TRUE(ItemDrawer::IsVisible());
    EXPECT_FALSE(MonsterDrawer::IsVisible());
    MonsterDrawer::Show();
    world.StepSeconds(1.0);
    EXPECT_TRUE(MonsterDrawer::IsVisible());
    EXPECT_FALSE(ItemDrawer::IsVisible());
}

TEST_F(DrawerTest, OnlyPlacedItemsGetAnEntryAndATapActivatesTheItem) {
    StartNewGame();
    auto* drawer = dynamic_cast<ItemDrawer*>(ItemDrawer::Live());
    ASSERT_NE(drawer, nullptr);
    // Counts are compared with this baseline, so entries present at the start do not matter. The
    // drawer is still hidden here, yet its list already follows the items.
    const std::size_t before = drawer->items().size();
    Vor_NodeItem* hook = Vor_ItemManager::SpawnItem(Item("Item_PruningHook"));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(drawer->items().size(), before) << "a spawned item gets none";
    Vor_NodeItem* ledger = Ledger();
    ledger->Reveal(true, false);
    // The repeated reveal checks that an item already listed does not get a second entry.
    ledger->Reveal(true, false);
    EXPECT_EQ(drawer->items().size(), before + 1) << "a revealed placed one does, once";
    ItemDrawer::Show();
    world.StepSeconds(1.0);
    Tap(drawer->FindEntry(ledger));
    EXPECT_FALSE(ItemDrawer::IsItemSelected()) << "an entry never stays selected";
    Manager<Vor_NodeItem>::RemoveItem(ledger);
    EXPECT_EQ(drawer->items().size(), before);
}

TEST_F(DrawerTest, GoldenTheDrawerWithThreeMonstersTwoOfOneFigureAndOneSelected) {
    vor_test::OffscreenRender offscreen(world.world(), {960, 540});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    // The game's own English texts are loaded before the drawer opens so that the picture shows
    // real wording.
    auto texts = engine::files::ReadText(VOR_SOURCE_DIR "/content/localization/main/Localization_en.csv");
    ASSERT_TRUE(texts);
    ASSERT_TRUE(engine::ui::Localization::LoadCsv(texts.value(), "Localization_en.csv"));
    MonsterDrawer* drawer = Open();
    world.StepSeconds(4.0);  // the phase banner goes
    Spawn("Monster_Blightcrow");
    Vor_NodeMonster* second = Spawn("Monster_Blightcrow");
    // Both crows share one figure; the copy number 1 marks the second, which is the one damaged
    // and selected for the picture.
    ASSERT_EQ(second->CopyID(), 1);
    second->SetDamageCount(1);
    TapEntry(*drawer, second);
    world.StepSeconds(1.0);
    auto image = offscreen.render->Capture();
    ASSERT_TRUE(image) << image.error().message;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "monster_drawer.png");
    // The text table is static and would otherwise carry over into tests that run later in the
    // same process.
    engine::ui::Localization::Reset();
}

}  // namespace
}  // namespace montest
