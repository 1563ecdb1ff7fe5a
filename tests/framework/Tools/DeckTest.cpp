/*
 * Checks the order, events and randomness of a card pile, and of a paired draw and discard pile.
 * The front of the list is the top card, positions outside the list are pulled to its nearest end,
 * and drawing with no cards left gives a default value. The insert and shuffle tests seed the
 * generator first, so their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "framework/Tools/DiscardDeckGeneric.h"

namespace {

using Deck = DeckGeneric<std::string>;

TEST(DeckTest, InsertionDrawPeekAndEvents) {
    Deck deck;
    int becameEmpty = 0, empty = 0;
    deck.BecameEmpty.Add([&] { ++becameEmpty; });
    deck.Empty.Add([&] { ++empty; });
    deck.RemoveCard("ghost");  // an empty pile reports BecameEmpty even for a missing card
    EXPECT_EQ(becameEmpty, 1);
    deck.AddCards({"a", "b", "c", "d"});
    deck.AddCardAtIndex(-3, "top");
    deck.AddCardAtIndex(99, "bottom");
    EXPECT_EQ(deck.GetAllCards(), (std::vector<std::string>{"top", "a", "b", "c", "d", "bottom"}));
    // Peeking one past the last card gives an empty string and, unlike drawing from an empty pile,
    // does not raise Empty.
    EXPECT_EQ(deck.PeekNextCard(deck.Count()), "");
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(deck.DrawCard(), "top");
    deck.RemoveAll();
    EXPECT_EQ(deck.DrawCard(), "");
    EXPECT_EQ(empty, 1);
    deck.AddCard("A");
    deck.AddCard("B");
    EXPECT_EQ(deck.ToString(), "A\nB\n");
}

TEST(DeckTest, RandomInsertNeverGoesToTheBottom) {
    engine::Random::InitState(1);
    for (int i = 0; i < 20; ++i) {
        Deck deck;
        deck.AddCard("only");
        // With one card in the pile the only place that is not the bottom is the top, so "new"
        // must be in front in all 20 rounds.
        deck.AddCardRandomlyInDeck("new");
        EXPECT_EQ(deck.cards.front(), "new");
    }
}

TEST(DeckTest, ShuffleIsUniform) {
    engine::Random::InitState(5);
    std::map<std::string, int> orders;
    for (int i = 0; i < 6000; ++i) {
        Deck deck;
        deck.AddCards({"a", "b", "c"});
        deck.Shuffle();
        auto c = deck.cards;
        ++orders[c[0] + c[1] + c[2]];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Three cards have 3! = 6 orders, so 6000 shuffles should give about 1000 of each. The
    // standard deviation is about 29, which makes 120 roughly four of them.
    for (auto& [order, n] : orders) EXPECT_NEAR(n, 1000, 120) << order;
}

TEST(DiscardDeckTest, RefillAtNextDrawNotWhenEmptied) {
    DiscardDeckGeneric<std::string> deck({"x"}, {"p", "q", "r"});
    EXPECT_EQ(deck.DrawCard(), "x");
    EXPECT_EQ(deck.GetDrawCount(), 0);  // emptied, not yet refilled
    EXPECT_EQ(deck.GetDiscardCount(), 3);
    // This draw first moves the three discarded cards over and then takes one, which leaves 2 and
    // 0. Any of the three may come up.
    std::string drawn = deck.DrawCard();
    EXPECT_TRUE(drawn == "p" || drawn == "q" || drawn == "r");
    EXPECT_EQ(deck.GetDrawCount(), 2);
    EXPECT_EQ(deck.GetDiscardCount(), 0);
    deck.ClearDeck();
    EXPECT_EQ(deck.DrawCard(), "");
}

TEST(DiscardDeckTest, ConstructionAndMoves) {
    engine::Random::InitState(2);
    DiscardDeckGeneric<int> shuffled(std::vector<int>{1, 2, 3, 4, 5});
    EXPECT_EQ(shuffled.GetDrawCount(), 5);
    EXPECT_EQ(shuffled.GetDiscardCount(), 0);
    DiscardDeckGeneric<int> restored({3, 1, 2}, {9, 8});
    EXPECT_EQ(restored.GetDrawCards(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(restored.GetDiscardCards(), (std::vector<int>{9, 8}));
    restored.MoveCardFromDrawToDiscard(1, 0);
    // The first argument is the card itself, not its position, as 8 is no valid index here. The
    // position 99 becomes the end, so draw goes from {3, 2} to {3, 2, 8}.
    restored.MoveCardFromDiscardToDraw(8, 99);
    restored.MoveCardFromDrawToDiscard(42, 0);  // not there: nothing
    EXPECT_EQ(restored.GetDrawCards(), (std::vector<int>{3, 2, 8}));
    EXPECT_EQ(restored.GetDiscardCards(), (std::vector<int>{1, 9}));
}

}  // namespace
