// The mythos deck: which events are valid for the game, the three tiers of the pick, the
// blacklist, exhaustion, restoring from ids and adding types; the queue and stuck events.

#include <algorithm>
#include <functional>

#include "tests/play/Vor/Mythos/MythosWorld.h"

#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Vor_Globals.h"

namespace mythos_test {
namespace {

class MythosDeckTest : public MythosWorld {
protected:
    void SetUp() override {
        StartNewGame();
        // Aggression 4 is the base for the expectations below: costs 3, 4 and 5 fit it, cost 6
        // does not.
        GameData::SetAggression(4);
    }
};

TEST_F(MythosDeckTest, ValidityAtAggressionFour) {
    const VorDatabase* db = VorDBManager::DB();
    struct Case {
        const char* event;
        bool valid;
        std::function<void()> meet;  ///< what makes an invalid event valid
    };
    // The order matters, since whatever `meet` changes stays in place for later rows. T_RoomCount
    // comes before T_Cellar because a room added earlier could already meet its minimum of 1 and
    // spoil the expected refusal.
    const Case cases[] = {
        {"T_Cost3", true, nullptr},
        {"T_Cost4", true, nullptr},
        {"T_Cost5", true, nullptr},
        {"T_Cost6", false, [] { GameData::SetAggression(5); }},
        {"T_Negative", false, [] { GameData::SetAggression(1); }},  // counts as cost 0
        {"T_TotalThreat", false, [] { GameData::AddThreat(5); }},
        {"T_Round", false, [] { GameData::SetRound(3, true); }},
        {"T_RoomCount", false, [db] { Vor_RoomManager::AddRoom(db->GetRoomById(4), false); }},
        {"T_Cellar", false, [db] { Vor_RoomManager::AddRoom(db->GetRoomById(2), false); }},
        {"T_Flag", false, [] { Vor_Globals::SetIsHorrorStep(true); }},
        {"T_Monster", false, [] { Spawn("Monster_Blightcrow"); }},
        {"T_FreeCopy", false, nullptr},  // refused while the monster has a free copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Undoes what earlier rows did to aggression. T_Negative leaves it at 1, where
        // T_TotalThreat with its cost of 4 would be refused even after its threat is added.
        GameData::SetAggression(4);
        EXPECT_EQ(MythosEventDeckManager::IsMythosEventModelValid(Event(c.event)), c.valid);
        if (!c.meet) continue;
        c.meet();
        EXPECT_TRUE(MythosEventDeckManager::IsMythosEventModelValid(Event(c.event)));
    }
    // Backs up the T_FreeCopy row: its refusal means something only if a copy of the husk is
    // really free here.
    EXPECT_GT(Free(Monster("Monster_RootHusk")), 0);
    EXPECT_FALSE(MythosEventDeckManager::IsMythosEventModelValid(nullptr));
    // The passive test leaves out threat and aggression only.
    EXPECT_TRUE(MythosEventDeckManager::IsPassiveMythosEventValid(Event("T_Cost6")));
    // T_Item has a fitting cost but needs Item_Shotgun. The passive test still looks at such
    // requirements, while T_Cost6 fails on cost alone.
    EXPECT_FALSE(MythosEventDeckManager::IsPassiveMythosEventValid(Event("T_Item")));
}

TEST_F(MythosDeckTest, PickPrefersValidThreatThenValidPassiveThenAnyPassive) {
    struct Case {
        std::initializer_list<const char*> deck;
        const char* picked;  ///< null: nothing
    };
    // At aggression 4 in round 1, T_Cost6 is too dear, T_PassiveLate waits for round 9 and T_Item
    // lacks its item. So row one gives T_Cost4 although T_PassiveLate lies ahead of it, row two
    // gives T_Banned as the only event that passes, and in row three, where all fail, only the
    // passive one may still be taken.
    const Case cases[] = {
        {{"T_PassiveLate", "T_Cost6", "T_Banned", "T_Cost4"}, "T_Cost4"},
        {{"T_PassiveLate", "T_Cost6", "T_Banned"}, "T_Banned"},        // a valid passive one
        {{"T_Cost6", "T_PassiveLate", "T_Item"}, "T_PassiveLate"},    // a failed passive one as fallback
        {{"T_Cost6", "T_Round"}, nullptr},                            // a failed threat event never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked ? c.picked : "none");
        // DeckOf fills the draw pile directly, so T_Banned can be picked here in spite of the
        // blacklist.
        DeckOf(c.deck);
        MythosEventModel* picked = Deck()->PickEvent();
        EXPECT_EQ(picked, c.picked ? Event(c.picked) : nullptr);
        if (!picked) continue;
        EXPECT_EQ(Deck()->GetDiscardCards().front(), picked);
        const auto draw = Deck()->GetDrawCards();
        EXPECT_EQ(std::count(draw.begin(), draw.end(), picked), 0);
    }
}

TEST_F(MythosDeckTest, BlacklistedEventStartsDiscardedAndTheDeckRunsOutForGood) {
    EXPECT_EQ(Ids(Deck()->GetDiscardCards()), std::vector<int>{Event("T_Banned")->Id()});
    EXPECT_TRUE(log.Has(engine::LogType::Log, "Removing blacklisted Mythos Event: Banned"));
    const auto draw = Deck()->GetDrawCards();
    EXPECT_EQ(std::count(draw.begin(), draw.end(), Event("T_Extra")), 0);  // not a type of the scenario

    // Each pick takes one event out of the draw pile and nothing comes back, so the loop ends once
    // no event left there may be picked.
    std::vector<MythosEventModel*> picked;
    while (MythosEventModel* e = Vor_MythosManager::GetRandomMythos()) picked.push_back(e);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), Event("T_Banned")), 0);
    // Only the threat events that fail stay; the discards never come back.
    for (MythosEventModel* left : Deck()->GetDrawCards()) EXPECT_GE(left->ThreatCost, 3) << left->Name;
    EXPECT_EQ(Vor_MythosManager::GetRandomMythos(), nullptr);
}

TEST_F(MythosDeckTest, RestoredFromIdsInOrderUnknownOnesSkipped) {
    // Ids 999 and -5 belong to no event. The draw ids are out of numerical order, so a load that
    // sorted them would fail the check.
    const std::vector<int> draw{103, 999, 101, 102}, discard{104, -5};
    Vor_MythosManager::LoadMythosDeck(&draw, &discard);
    EXPECT_EQ(Ids(Deck()->GetDrawCards()), (std::vector<int>{103, 101, 102}));
    EXPECT_EQ(Ids(Deck()->GetDiscardCards()), std::vector<int>{104});
    // Null lists count as empty ones: the load still clears the piles filled by the call before.
    Vor_MythosManager::LoadMythosDeck(nullptr, nullptr);
    EXPECT_EQ(Deck()->MythosEventDeck().GetDrawCount() + Deck()->MythosEventDeck().GetDiscardCount(), 0);
}

TEST_F(MythosDeckTest, AddingATypeAgainAfterALoadAddsNoEventTwice) {
    MythosEventTypeModel* extra = Record(VorDBManager::DB()->MythosEventTypes(), "MythosType_Extra");
    Vor_MythosManager::AddMythosEventTypes(extra);
    std::vector<int> draw = Ids(Deck()->GetDrawCards());
    EXPECT_EQ(std::count(draw.begin(), draw.end(), 115), 1);
    Vor_MythosManager::AddMythosEventTypes(extra);  // a known type changes nothing
    EXPECT_EQ(Ids(Deck()->GetDrawCards()).size(), draw.size());

    // A load makes a new deck from the scenario (which does not name the type), then its piles.
    Vor_MythosManager::SetScenario(GameData::Scenario());
    const std::vector<int> discard{115};
    // Id 115 now stands only among the discards, as if the event had been drawn before the save.
    // Adding the type must look there too, or the event would return to the draw pile.
    draw.erase(std::remove(draw.begin(), draw.end(), 115), draw.end());
    Vor_MythosManager::LoadMythosDeck(&draw, &discard);
    Vor_MythosManager::AddMythosEventTypes(extra);
    const auto all = Ids(Deck()->GetDrawCards());
    EXPECT_EQ(std::count(all.begin(), all.end(), 115), 0);
    EXPECT_EQ(Ids(Deck()->GetDiscardCards()), std::vector<int>{115});
}

// A story event: a machine that waits in `state` (with or without a way out) and its component.
Vor_MythosEvent* StoryEvent(const std::string& name, int priority, const std::string& state = "Waiting",
                            bool withTransition = true) {
    auto* go = engine::GameObject::Create(name);
    auto& machine = go->AddComponent<engine::fsm::MachineComponent>()->machine();
    auto& s = machine.AddState(state);
    // The transition leads back to the same state: it counts as a way out, yet BEGIN_MYTHOS leaves
    // the machine where it is.
    if (withTransition) s.AddTransition(engine::fsm::EventId::Get("BEGIN_MYTHOS"), s);
    auto* event = go->AddComponent<Vor_MythosEvent>();
    event->Priority = priority;
    machine.Start();
    return event;
}

TEST_F(MythosDeckTest, QueueRunsHighestPriorityFirstAndTakesAnEventOnce) {
    Vor_MythosManager::ClearStoryQueue();
    Vor_MythosEvent* low = StoryEvent("Low", 1);
    Vor_MythosEvent* high = StoryEvent("High", 5);
    Vor_MythosManager::AddEvent(low);
    Vor_MythosManager::AddEvent(high);
    Vor_MythosManager::AddEvent(low);
    EXPECT_EQ(Vor_MythosManager::Count(), 2);
    EXPECT_TRUE(Vor_MythosManager::CanAddMythosEvent());
    high->BlocksMythosEvents = true;
    EXPECT_FALSE(Vor_MythosManager::CanAddMythosEvent());
    // Taking the next event also removes it from the queue. Otherwise the last call, made after
    // `low` is removed by hand, would return `high` again instead of null.
    EXPECT_EQ(Vor_MythosManager::GetNextEvent(), high);
    Vor_MythosManager::RemoveEvent(low);
    EXPECT_EQ(Vor_MythosManager::GetNextEvent(), nullptr);
}

TEST_F(MythosDeckTest, StuckWhenTheActiveStateIsAFinishOrHasNoWayOut) {
    struct Case {
        const char* state;
        bool withTransition;
        bool stuck;
    };
    // A state name containing "finish" in upper or lower case, as in WaitForFinishing, means stuck
    // even with a transition present. The last row has an ordinary name and is stuck only for want
    // of transitions.
    const Case cases[] = {{"Waiting", true, false}, {"Finish", true, true}, {"finished", true, true},
                          {"WaitForFinishing", true, true}, {"Waiting", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.withTransition ? "" : " without transitions"));
        Vor_MythosEvent* event = StoryEvent("Story", 0, c.state, c.withTransition);
        // Even a stuck event counts as running until CheckForError looks at its state; that call
        // both marks the error and ends the run.
        EXPECT_TRUE(event->IsRunning());
        event->CheckForError();
        EXPECT_EQ(event->ErrorOccurred, c.stuck);
        EXPECT_EQ(event->IsRunning(), !c.stuck);
        if (c.stuck) EXPECT_EQ(event->ErrorMessage, std::string("An error occurred. Skipping event... Fsm: Story, ActiveState: ") + c.state);
        event->ExecuteEvent();  // a new run clears the mark
        EXPECT_FALSE(event->ErrorOccurred);
    }
}

}  // namespace
}  // namespace mythos_test
