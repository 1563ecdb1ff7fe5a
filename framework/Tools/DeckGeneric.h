#pragma once
// DeckGeneric<T>: an ordered pile of cards whose first element is the top card.

#include <algorithm>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace detail_deck {
template <class T>
std::string CardText(const T& card) {
    if constexpr (std::is_pointer_v<T>) {
        if (!card) return "null";
        if constexpr (requires { card->ToString(); }) return card->ToString();
        else return "card";
    } else if constexpr (requires { card.ToString(); }) {
        return card.ToString();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(card);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(card);
    } else {
        return "card";
    }
}
}  // namespace detail_deck

template <class T>
class DeckGeneric {
public:
    using DeckEventHandler = engine::Event<>;

    DeckGeneric() { RemoveEventListeners(); }

    std::vector<T> cards;
    /// A draw or removal left the pile without cards.
    DeckEventHandler BecameEmpty;
    /// A draw or peek found the pile without cards.
    DeckEventHandler Empty;

    void AddCard(const T& toAdd) { cards.push_back(toAdd); }
    void AddCards(const std::vector<T>& cardsToAdd) { cards.insert(cards.end(), cardsToAdd.begin(), cardsToAdd.end()); }
    /// Inserts at the index clamped to 0..Count() (0 is the new top, Count() the new bottom).
    void AddCardAtIndex(int insertIndex, const T& toAdd) {
        const int at = std::clamp(insertIndex, 0, Count());
        cards.insert(cards.begin() + at, toAdd);
    }
    /// Anywhere from the top to just above the bottom card (index 0 .. Count() - 1).
    void AddCardRandomlyInDeck(const T& toAdd) { AddCardAtIndex(engine::Random::Range(0, Count()), toAdd); }
    void RemoveCard(const T& toRemove) {
        auto it = std::find(cards.begin(), cards.end(), toRemove);
        if (it != cards.end()) cards.erase(it);
        if (cards.empty()) FireBecameEmptyEvent();
    }
    void RemoveAll() { cards.clear(); }
    bool Contains(const T& card) const { return std::find(cards.begin(), cards.end(), card) != cards.end(); }

    /// Insertion shuffle: each card, top first, goes to a random place of the new pile.
    void Shuffle() {
        std::vector<T> shuffled;
        shuffled.reserve(cards.size());
        for (const T& card : cards) {
            const int at = engine::Random::Range(0, static_cast<int>(shuffled.size()) + 1);
            shuffled.insert(shuffled.begin() + at, card);
        }
        cards = std::move(shuffled);
    }

    T DrawCard() {
        if (cards.empty()) {
            FireEmptyEvent();
            if (cards.empty()) return T{};
        }
        T top = cards.front();
        cards.erase(cards.begin());
        if (cards.empty()) FireBecameEmptyEvent();
        return top;
    }

    /// The card `skipQty` places below the top without removing it; T{} when there is none.
    T PeekNextCard(int skipQty) {
        if (cards.empty()) {
            FireEmptyEvent();
            if (cards.empty()) return T{};
        }
        if (skipQty < 0 || skipQty >= Count()) return T{};
        return cards[static_cast<std::size_t>(skipQty)];
    }

    int Count() const { return static_cast<int>(cards.size()); }
    std::vector<T> GetAllCards() const { return cards; }
    void FireEmptyEvent() { Empty.Invoke(); }
    void FireBecameEmptyEvent() { BecameEmpty.Invoke(); }
    void RemoveEventListeners() {
        BecameEmpty.Clear();
        Empty.Clear();
        BecameEmpty.Add([] {});
        Empty.Add([] {});
    }

    std::string ToString() const {
        std::string out;
        for (const T& card : cards) out += detail_deck::CardText(card) + "\n";
        return out;
    }
};
