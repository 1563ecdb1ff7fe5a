#pragma once
// SetupStartingItems: the wizard's last page. Once the party is chosen it generates the scenario's
// starting items for that party (from a fresh count of the free components), sorts them (type,
// then localized name) and lays them out as cards; its show routine deals them one every 0.15 s,
// shows the starting clue tokens and enables Continue, which the scene binds to the loading screen.

#include <optional>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"

class InvestigatorModel;
class ItemModel;
class Scenario;

namespace Qor::Vor {

class StartingItem;

class SetupStartingItems : public engine::Behaviour {
public:
    static constexpr float kPanelFadeSeconds = 0.8f;
    static constexpr float kCardSeconds = 0.15f;
    static constexpr float kClueTokenSeconds = 0.75f;

    static void Describe(engine::assets::TypeBuilder<SetupStartingItems>& t);

    engine::Ref<engine::ui::UITweener> PanelAlpha;
    engine::Ref<engine::ui::UITweener> ClueTokenAlpha;
    engine::Ref<engine::GameObject> StartingItemPrefab;
    engine::Ref<engine::ui::UIChildContainer> ItemsGrid;
    engine::Ref<engine::ui::UILabel> StartingClueTokens;
    engine::Ref<engine::ui::UIButton> ContinueButton;

    /// Generates and lays out the cards; called by the wizard before the session record is set.
    /// A scenario without starting items gets an empty card list (no cards; Continue still comes).
    void Initialize(Scenario* scenario, const std::vector<InvestigatorModel*>& party);
    /// Fades the page in, deals the cards, shows the clue tokens, then enables Continue.
    engine::Routine CoroutineShow();
    /// Fades the page out and deactivates it.
    engine::Routine CoroutineHide();

    /// Null after every item; by type (Common, Spell, Unique); unnamed after named; then the
    /// localized names in the current language (case-sensitive).
    static int ComparisonStartingItems(const ItemModel* a, const ItemModel* b);

    const std::vector<ItemModel*>& items() const { return _items; }
    /// The cards in item order; none before the first Initialize.
    const std::optional<std::vector<engine::Ref<StartingItem>>>& cards() const { return _startingItems; }

private:
    void ClearCards();

    std::vector<ItemModel*> _items;
    std::optional<std::vector<engine::Ref<StartingItem>>> _startingItems;
};

}  // namespace Qor::Vor
