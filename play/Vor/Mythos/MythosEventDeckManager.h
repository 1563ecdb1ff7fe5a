#pragma once
// Stands for the mythos deck until the mythos events land: the draw and discard piles of the
// scenario's mythos events, built from the scenario and rebuilt from saved ids. Picking the event
// that fits the game comes with the mythos events.

#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/Tools/DiscardDeckGeneric.h"

class MythosEventModel;
class Scenario;

class MythosEventDeckManager : public engine::Behaviour {
public:
    using Deck = DiscardDeckGeneric<MythosEventModel*>;

    /// The scenario's mythos events in the draw pile, shuffled; empty without a scenario.
    void Initialize(const Scenario* scenario);
    /// Both piles from saved ids, in their order, unshuffled; unknown ids are skipped.
    void Initialize(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds);

    Deck& MythosEventDeck() { return _mythosEventDeck; }
    std::vector<MythosEventModel*> GetDrawCards() const { return _mythosEventDeck.GetDrawCards(); }
    std::vector<MythosEventModel*> GetDiscardCards() const { return _mythosEventDeck.GetDiscardCards(); }

private:
    Deck _mythosEventDeck;
};
