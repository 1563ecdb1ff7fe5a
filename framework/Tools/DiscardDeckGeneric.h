#pragma once
// DiscardDeckGeneric<T>: a draw pile and a discard pile; drawing from an empty draw pile first
// shuffles the discards back into it. Not copyable: the draw pile's refill handler is bound to it.

#include <vector>

#include "framework/Tools/DeckGeneric.h"

template <class T>
class DiscardDeckGeneric {
public:
    DiscardDeckGeneric() { Subscribe(); }
    /// The starting cards go to the draw pile, which is shuffled.
    explicit DiscardDeckGeneric(const std::vector<T>& startingDeck) {
        Subscribe();
        drawCards.AddCards(startingDeck);
        drawCards.Shuffle();
    }
    /// Restores a saved deck exactly: both piles in their given order, no shuffle.
    DiscardDeckGeneric(const std::vector<T>& drawDeck, const std::vector<T>& discardDeck) {
        Subscribe();
        drawCards.AddCards(drawDeck);
        discardCards.AddCards(discardDeck);
    }
    DiscardDeckGeneric(const DiscardDeckGeneric&) = delete;
    DiscardDeckGeneric& operator=(const DiscardDeckGeneric&) = delete;

    DeckGeneric<T> drawCards;
    DeckGeneric<T> discardCards;

    void AddDrawCards(const std::vector<T>& cardsToAdd) { drawCards.AddCards(cardsToAdd); }
    void AddDiscardCards(const std::vector<T>& cardsToAdd) { discardCards.AddCards(cardsToAdd); }
    /// The drawn card goes nowhere by itself: the caller discards it when it wants to.
    T DrawCard() { return drawCards.DrawCard(); }
    void DiscardCard(const T& toDiscard) { discardCards.AddCard(toDiscard); }
    std::vector<T> GetDrawCards() const { return drawCards.GetAllCards(); }
    std::vector<T> GetDiscardCards() const { return discardCards.GetAllCards(); }
    T GetDrawCardAtIndex(int index) { return drawCards.PeekNextCard(index); }
    T GetDiscardCardAtIndex(int index) { return discardCards.PeekNextCard(index); }
    int GetDrawCount() const { return drawCards.Count(); }
    int GetDiscardCount() const { return discardCards.Count(); }
    void ShuffleDraw() { drawCards.Shuffle(); }
    void ClearDeck() {
        drawCards.RemoveAll();
        discardCards.RemoveAll();
    }
    void MoveCardFromDrawToDiscard(const T& toMove, int newIndex) { Move(drawCards, discardCards, toMove, newIndex); }
    void MoveCardFromDiscardToDraw(const T& toMove, int newIndex) { Move(discardCards, drawCards, toMove, newIndex); }

private:
    void Subscribe() { drawCards.Empty.Add(this, &DiscardDeckGeneric::HandleDrawDeckEmpty); }

    void HandleDrawDeckEmpty() {
        drawCards.AddCards(discardCards.GetAllCards());
        discardCards.RemoveAll();
        drawCards.Shuffle();
    }

    static void Move(DeckGeneric<T>& from, DeckGeneric<T>& to, const T& card, int newIndex) {
        if (!from.Contains(card)) return;
        from.RemoveCard(card);
        to.AddCardAtIndex(newIndex, card);
    }
};
