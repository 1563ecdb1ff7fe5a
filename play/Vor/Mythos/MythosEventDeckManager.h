#pragma once
// MythosEventDeckManager: the scenario's deck of mythos events (draw and discard piles) and the
// choice of the event that fits the game: a valid threat event first, else a valid passive one,
// else any passive one. A picked event goes to the discard pile; the discards never come back.

#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/Tools/DiscardDeckGeneric.h"

class MythosEventModel;
class MythosEventTypeModel;
class Scenario;

class MythosEventDeckManager : public engine::Behaviour {
public:
    using Deck = DiscardDeckGeneric<MythosEventModel*>;

    /// Events of this cost or more are threat events; the cheaper ones are passive.
    static constexpr int kThreatEventCost = 3;

    /// The events of the scenario's types in the draw pile, shuffled, its blacklisted ones moved
    /// to the discard pile; an empty deck (with a warning) without a scenario.
    void Initialize(const Scenario* scenario);
    /// Both piles from saved ids, in their order, unshuffled; unknown ids are skipped.
    void Initialize(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds);
    /// The event for this Mythos phase, moved to the top of the discard pile; null when none.
    MythosEventModel* PickEvent();
    /// Adds the type's events to the draw pile and shuffles it; a known type changes nothing.
    /// The types scripts add are not saved, so after a load a type may come again: events in
    /// either pile already are not added twice.
    void AddMythosEventType(const MythosEventTypeModel* type);

    /// Every test: threat and aggression, round, products, monsters, rooms, items and flags.
    static bool IsMythosEventModelValid(const MythosEventModel* model);
    /// The tests from the round on (no threat or aggression test).
    static bool IsPassiveMythosEventValid(const MythosEventModel* model);
    static bool HasProductRequirements(const MythosEventModel* model);
    static bool HasMonsterRequirements(const MythosEventModel* model);
    static bool HasRoomRequirements(const MythosEventModel* model);

    Deck& MythosEventDeck() { return _mythosEventDeck; }
    std::vector<MythosEventModel*> GetDrawCards() const { return _mythosEventDeck.GetDrawCards(); }
    std::vector<MythosEventModel*> GetDiscardCards() const { return _mythosEventDeck.GetDiscardCards(); }

private:
    std::vector<const MythosEventTypeModel*> _mythosEventTypes;
    Deck _mythosEventDeck;
};
