// The item registry and its nodes in the sample scenario: the items offered at random, the four
// options, interactions, and what leaving the registry does to a generated item.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "tests/play/Vor/Monsters/MonsterWorld.h"

namespace montest {
namespace {

class ItemRegistryTest : public MonsterWorld {
protected:
    static bool Offered(const ItemModel* model) {
        const auto valid = Vor_ItemManager::GetAllValidItems();
        return valid && std::find(valid->begin(), valid->end(), model) != valid->end();
    }
};

TEST_F(ItemRegistryTest, AnItemOnTheBoardIsNotOfferedAndLeavingKeepsItsCopy) {
    StartNewGame();
    ItemModel* hook = Item("Item_PruningHook");
    ASSERT_TRUE(Offered(hook));
    Vor_NodeItem* item = Vor_ItemManager::SpawnItem(hook);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Vor_ItemManager::CurrentItem(), item);
    EXPECT_TRUE(Vor_ItemManager::IsItemInPlay(hook));
    EXPECT_FALSE(Offered(hook)) << "its copy is on the board";
    const int free = Free(hook);

    const engine::Ref<engine::GameObject> object(item->gameObject());
    Manager<Vor_NodeItem>::RemoveItem(item);
    world.Step();
    EXPECT_FALSE(object) << "a generated item goes with its registration";
    EXPECT_EQ(Free(hook), free) << "its copy stays taken";
    EXPECT_FALSE(Vor_ItemManager::IsItemInPlay(hook));
}

TEST_F(ItemRegistryTest, OptionIndexesClampAndInteractionsNeedTheDrawerAndAnEvent) {
    StartNewGame();
    Vor_NodeItem* ledger = Ledger();
    ASSERT_TRUE(ledger->Interactions());
    ledger->SetInteractionOption(7, std::make_shared<LocalizationPacket>("OPT_LAST"), "LAST");
    ledger->SetInteractionOption(-2, std::make_shared<LocalizationPacket>("OPT_FIRST"), "FIRST");
    const auto& options = *ledger->Interactions();
    EXPECT_EQ(options[3].EventName, "LAST");
    EXPECT_EQ(options[0].EventName, "FIRST");
    EXPECT_EQ(options[0].Localization->Key, "OPT_FIRST");

    // While the drawer is hidden nothing happens; shown, an option without an event warns.
    ledger->Interact(2);
    EXPECT_FALSE(log.Contains("No event associated with index"));
    Vor_ItemMenuViewManager::Show();
    world.StepSeconds(1.0);
    ledger->Interact(2);
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "No event associated with index: 2"));
    ledger->Interact(9);  // clamped to the last option, which has an event
    EXPECT_FALSE(log.Contains("index: 3"));

    // An item without a model has no options and ignores everything.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Vor_NodeItem>();
    bare->SetInteractionOption(1, nullptr, "X");
    EXPECT_FALSE(bare->Interactions());
    bare->Interact(1);
    EXPECT_EQ(bare->ItemName(), nullptr);
}

}  // namespace
}  // namespace montest
