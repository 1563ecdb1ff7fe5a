/*
 * Builds the starting-item cards in one step and reveals them in another. Initialize has the
 * scenario generate the items, sorts them, and instantiates one card for each under the grid,
 * leaving Continue disabled and the clue label transparent. CoroutineShow then deals those cards
 * with timed waits and enables Continue at its end, so it needs an earlier Initialize. It also
 * reads the scenario from GameData, which has to be set before it starts.
 */
#include "frontend/Setup/SetupStartingItems.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/SetupText.h"
#include "frontend/Setup/StartingItem.h"
#include "session/Models/ItemModel.h"
#include "session/Models/Scenario.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameData.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
constexpr const char* kClueTokenKey = "SETUP_STARTING_CLUETOKEN";
}  // namespace

void SetupStartingItems::Describe(engine::assets::TypeBuilder<SetupStartingItems>& t) {
    t.Field("PanelAlpha", &SetupStartingItems::PanelAlpha)
        .Field("ClueTokenAlpha", &SetupStartingItems::ClueTokenAlpha)
        .Field("StartingItemPrefab", &SetupStartingItems::StartingItemPrefab)
        .Field("ItemsGrid", &SetupStartingItems::ItemsGrid)
        .Field("StartingClueTokens", &SetupStartingItems::StartingClueTokens)
        .Field("ContinueButton", &SetupStartingItems::ContinueButton);
}

int SetupStartingItems::ComparisonStartingItems(const ItemModel* a, const ItemModel* b) {
    // With one null the sum gives its place: a null and b set make 0 + 1 = 1, so b goes first; two
    // nulls make 0. The test on missing name keys below works the same way.
    if (!a || !b) return (a ? -1 : 0) + (b ? 1 : 0);
    if (a->Type != b->Type) return a->Type < b->Type ? -1 : 1;
    const bool namedA = a->Name.Key.has_value(), namedB = b->Name.Key.has_value();
    if (!namedA || !namedB) return (namedA ? -1 : 0) + (namedB ? 1 : 0);
    return SetupText::CompareLocalizedNames(a->Name, b->Name);
}

void SetupStartingItems::ClearCards() {
    if (!_startingItems) return;
    // The objects go at once, not at the end of the frame, so the old cards are gone before the
    // new ones are laid out in the same grid.
    for (auto& card : *_startingItems)
        if (card) engine::DestroyImmediate(card->gameObject());
    _startingItems.reset();
}

void SetupStartingItems::Initialize(Scenario* scenario, const std::vector<InvestigatorModel*>& party) {
    if (!scenario) {
        DebugBehaviour::LogError("Cannot initialize null scenario");
        return;
    }
    // A fresh count of the free components, so each generation draws from the whole collection.
    if (AvailableComponentsManager* pool = VorDBManager::CollectionManager()) pool->Reset();
    _items = scenario->GenerateStartingItems(party);
    ClearCards();
    // Created before the test for no items: an empty list means nothing to deal, while an unset
    // one makes CoroutineShow log an error and stop before Continue is enabled.
    _startingItems.emplace();
    if (engine::ui::UIButton* button = ContinueButton.get()) button->setIsEnabled(false);
    if (engine::ui::UILabel* label = StartingClueTokens.get()) label->setAlpha(0.0f);
    if (_items.empty()) {
        // Logged as it always was; the empty card list lets the game start all the same.
        DebugBehaviour::LogError("No starting items for scenario: " + SetupText::ScenarioText(scenario));
        return;
    }
    // Sorted in place, so items() and the cards built from it share one order.
    std::sort(_items.begin(), _items.end(),
              [](const ItemModel* a, const ItemModel* b) { return ComparisonStartingItems(a, b) < 0; });
    engine::ui::UIChildContainer* grid = ItemsGrid.get();
    for (ItemModel* item : _items) {
        engine::GameObject* go = StartingItemPrefab
                                     ? engine::Instantiate(StartingItemPrefab.get(), grid ? grid->transform() : nullptr)
                                     : nullptr;
        StartingItem* card = go ? go->GetComponent<StartingItem>() : nullptr;
        // An item whose card cannot be made is skipped, so cards() can be shorter than items().
        if (!card) continue;
        go->SetActive(true);
        _startingItems->emplace_back(card);
        go->transform()->setLocalScale(glm::vec3(1.0f));
        card->Initialize(item);
    }
    // Laid out once, after the last card has been added.
    if (grid) grid->Reposition();
}

engine::Routine SetupStartingItems::CoroutineShow() {
    // 1. The clue tokens of the session's scenario.
    if (const Scenario* scenario = GameData::Scenario()) {
        if (engine::ui::UILabel* label = StartingClueTokens.get()) {
            // A label with a localization widget gets its text and count through that widget; a
            // plain label has the formatted text written directly.
            if (auto* widget = label->GetComponent<Common::LocalizedTextWidget>()) {
                const LocalizationPacket packet(kClueTokenKey);
                widget->UpdateLocalization(&packet, scenario->StartingClueTokens);
            } else {
                label->setText(engine::ui::Localization::FormatArgs(kClueTokenKey, scenario->StartingClueTokens));
            }
        }
    }
    // 2.
    if (!_startingItems) {
        DebugBehaviour::LogError("No starting items");
        co_return;
    }
    // 3. The waits do not wait for the tweens.
    gameObject()->SetActive(true);
    if (PanelAlpha) PanelAlpha->PlayForward();
    co_await engine::WaitForSeconds{kPanelFadeSeconds};
    // 4-5.
    if (_startingItems->empty()) DebugBehaviour::Log("Item List is EMPTY");
    // The loop suspends between cards, and an Initialize during a wait would reset the member
    // list. Iterating over a copy keeps the loop valid.
    const std::vector<engine::Ref<StartingItem>> cards = *_startingItems;
    for (const engine::Ref<StartingItem>& card : cards) {
        AudioController::PlaySound(SoundID::UI_PaperSlideIn);
        if (card) card->ShowItem();
        // Each card adds its own wait: with six cards Continue comes after 0.8 + 6 x 0.15 + 0.75 =
        // 2.45 seconds.
        co_await engine::WaitForSeconds{kCardSeconds};
    }
    // 6-7.
    if (ClueTokenAlpha) ClueTokenAlpha->PlayForward();
    co_await engine::WaitForSeconds{kClueTokenSeconds};
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    if (engine::ui::UIButton* button = ContinueButton.get()) button->setIsEnabled(true);
}

engine::Routine SetupStartingItems::CoroutineHide() {
    // Awaited, unlike the tweens of the show routine: deactivating the object first would cut the
    // fade short.
    co_await QorTools::CoroutinePlayReverse(PanelAlpha);
    gameObject()->SetActive(false);
}

}  // namespace Qor::Vor
