#pragma once
// InvestigatorSelectionManager: the wizard's investigator page. Every investigator the owned
// collection provides, as portraits 8 to a page in a horizontal scroll view that snaps to one page,
// above the party row. Tapping a portrait puts it into the first free party slot; tapping it again,
// or its party slot, takes it out. Next is enabled from two investigators on. The move to setup
// rebuilds the pages each time the wizard opens, so each new game starts with an empty party.
// Invariant: the selected count equals the number of filled party slots.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "framework/Common/PageIndicator.h"

class InvestigatorModel;

namespace Qor::Vor {

class InvestigatorPartySlot;
class InvestigatorSelectionSlot;

class InvestigatorSelectionManager : public engine::Behaviour {
public:
    static constexpr int kPortraitsPerPage = 8;

    static void Describe(engine::assets::TypeBuilder<InvestigatorSelectionManager>& t);

    std::vector<engine::Ref<InvestigatorPartySlot>> PartyInvestigators;
    engine::Ref<engine::ui::UITweener> InvestigatorTweenPos;
    engine::Ref<engine::ui::UITweener> PartyTweenPos;  ///< set in the scene; the page does not play it
    engine::Ref<engine::ui::UITweener> PanelTweenAlpha;
    engine::Ref<engine::ui::UIButton> ButtonBack;
    engine::Ref<engine::ui::UIButton> ButtonNext;
    engine::Ref<Common::PageIndicator> InvPageIndicator;
    engine::Ref<engine::GameObject> InvSelectionSlotPrefab;
    engine::Ref<engine::GameObject> InvestigatorPagePrefab;
    engine::Ref<engine::GameObject> InvestigatorGridPrefab;
    engine::Ref<engine::ui::UIScrollView> InvestigatorScrollView;
    engine::Ref<engine::ui::UIButton> ButtonLeft;
    engine::Ref<engine::ui::UIButton> ButtonRight;

    /// Rebuilds the pages from the available investigators and empties the party.
    void SetUpInvestigatorPages();
    void PageNext();
    void PagePrev();
    /// The centring component's callback, swipes included.
    void OnCenter(engine::GameObject* page);
    void OnSelectionSlotSelected(InvestigatorSelectionSlot* portrait);
    void OnPartySlotSelected(InvestigatorPartySlot* slot);
    /// The first party slot holding a portrait of that investigator; null when none.
    InvestigatorPartySlot* GetPartySlot(const InvestigatorModel* model) const;

    engine::Routine CoroutineShow();
    engine::Routine CoroutineHide();
    engine::Routine CoroutineProceedToItems();

    void ResetInvestigatorPages();
    InvestigatorSelectionSlot* SetupInvestigator(InvestigatorModel* model);

    void RegisterPartySlot(InvestigatorPartySlot* slot);
    void UnregisterPartySlot(InvestigatorPartySlot* slot);
    void RegisterSelectionSlot(InvestigatorSelectionSlot* slot);
    void UnregisterSelectionSlot(InvestigatorSelectionSlot* slot);

    int curNumSelected() const { return _curNumSelected; }
    int currentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<engine::GameObject>>& ScrollViewChildren() const { return _scrollViewChildren; }
    const std::vector<engine::Ref<InvestigatorSelectionSlot>>& selectionInvestigators() const {
        return _selectionInvestigators;
    }

    void OnDestroy() override;

private:
    void CenterPage(int index);
    void UnsubscribeCenter();

    std::vector<engine::Ref<InvestigatorSelectionSlot>> _selectionInvestigators;
    int _curNumSelected = 0;
    std::vector<engine::Ref<engine::ui::UIChildContainer>> _investigatorPages;
    std::vector<InvestigatorModel*> _availableInvestigators;
    engine::Ref<engine::ui::UICenterOnChild> _investigatorCenter;
    engine::Ref<engine::ui::UIGrid> _pageGrid;
    std::vector<engine::Ref<engine::GameObject>> _scrollViewChildren;
    int _currentIndex = 0;
};

}  // namespace Qor::Vor
