/*
 * Builds the pages of investigator portraits and keeps the party in step with the taps on them. A
 * rebuild makes the row, the pages and the portraits, empties the party and then subscribes to the
 * events of both kinds of slot. From there on control comes back through events: a portrait tap
 * fills or empties a party slot, a party slot tap empties it, and the centring component reports
 * the page in view. The page buttons only ask for a move, and the index follows when OnCenter is
 * called. The coroutines slide the page in and out and switch its buttons around the movement.
 */
#include "frontend/Setup/InvestigatorSelectionManager.h"

#include <algorithm>

#include "engine/ui/UIPanel.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/InvestigatorPartySlot.h"
#include "frontend/Setup/InvestigatorSelectionSlot.h"
#include "session/Models/VorDBManager.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
// Alpha stays at 1, so a chosen portrait is greyed but not see-through;
// InvestigatorPartySlot::Unload sets white again.
const engine::Color kChosenTint{0.3f, 0.3f, 0.3f, 1.0f};

// This helper and the two below accept null, so a widget that is not set in the scene is skipped.
void Reposition(engine::ui::UIChildContainer* container) {
    if (container) container->Reposition();
}
void SetEnabled(engine::ui::UIButton* button, bool enabled) {
    if (button) button->setIsEnabled(enabled);
}
void Show(engine::ui::UIButton* button, bool visible) {
    if (button) button->gameObject()->SetActive(visible);
}
}  // namespace

void InvestigatorSelectionManager::Describe(engine::assets::TypeBuilder<InvestigatorSelectionManager>& t) {
    t.Field("PartyInvestigators", &InvestigatorSelectionManager::PartyInvestigators)
        .Field("InvestigatorTweenPos", &InvestigatorSelectionManager::InvestigatorTweenPos)
        .Field("PartyTweenPos", &InvestigatorSelectionManager::PartyTweenPos)
        .Field("PanelTweenAlpha", &InvestigatorSelectionManager::PanelTweenAlpha)
        .Field("ButtonBack", &InvestigatorSelectionManager::ButtonBack)
        .Field("ButtonNext", &InvestigatorSelectionManager::ButtonNext)
        .Field("InvPageIndicator", &InvestigatorSelectionManager::InvPageIndicator)
        .Field("InvSelectionSlotPrefab", &InvestigatorSelectionManager::InvSelectionSlotPrefab)
        .Field("InvestigatorPagePrefab", &InvestigatorSelectionManager::InvestigatorPagePrefab)
        .Field("InvestigatorGridPrefab", &InvestigatorSelectionManager::InvestigatorGridPrefab)
        .Field("InvestigatorScrollView", &InvestigatorSelectionManager::InvestigatorScrollView)
        .Field("ButtonLeft", &InvestigatorSelectionManager::ButtonLeft)
        .Field("ButtonRight", &InvestigatorSelectionManager::ButtonRight)
        .Method("PageNext", &InvestigatorSelectionManager::PageNext)
        .Method("PagePrev", &InvestigatorSelectionManager::PagePrev);
}

void InvestigatorSelectionManager::UnsubscribeCenter() {
    if (engine::ui::UICenterOnChild* center = _investigatorCenter.get())
        center->onCenter.Remove(this, &InvestigatorSelectionManager::OnCenter);
}

// Destroys the old row and clears the lists and the index that referred to it, then reads the
// available investigators anew. Without a database that list is empty, and the rebuild gives a row
// with no pages.
void InvestigatorSelectionManager::ResetInvestigatorPages() {
    if (_pageGrid) {
        // The listener is removed first, because the centring component sits on the row and goes
        // with it.
        UnsubscribeCenter();
        engine::DestroyImmediate(_pageGrid->gameObject());
    }
    _pageGrid = nullptr;
    _investigatorCenter = nullptr;
    _currentIndex = 0;
    _scrollViewChildren.clear();
    _selectionInvestigators.clear();
    _investigatorPages.clear();
    VorDatabase* db = VorDBManager::DB();
    _availableInvestigators = db ? db->GetAvailableInvestigators() : std::vector<InvestigatorModel*>{};
}

// Makes one portrait from the prefab and fills it from the model; placing it on a page is left to
// the caller. An instance without the slot component is destroyed at once, so no stray object
// stays in the scene, and the result is null.
InvestigatorSelectionSlot* InvestigatorSelectionManager::SetupInvestigator(InvestigatorModel* model) {
    engine::GameObject* go = InvSelectionSlotPrefab ? engine::Instantiate(InvSelectionSlotPrefab.get()) : nullptr;
    InvestigatorSelectionSlot* portrait = go ? go->GetComponent<InvestigatorSelectionSlot>() : nullptr;
    if (!portrait) {
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    go->SetActive(true);
    portrait->Initialize(model);
    return portrait;
}

void InvestigatorSelectionManager::SetUpInvestigatorPages() {
    // 1-2. A new page row.
    ResetInvestigatorPages();
    engine::GameObject* row = InvestigatorGridPrefab
                                  ? engine::Instantiate(InvestigatorGridPrefab.get(),
                                                        InvestigatorScrollView ? InvestigatorScrollView->transform() : nullptr)
                                  : nullptr;
    if (!row) return;
    row->SetActive(true);
    auto* grid = row->GetComponent<engine::ui::UIGrid>();
    auto* center = row->GetComponent<engine::ui::UICenterOnChild>();
    _pageGrid = grid;  // kept even when incomplete, so the next rebuild removes the row
    if (!grid || !center) return;
    _investigatorCenter = center;
    center->onCenter.Remove(this, &InvestigatorSelectionManager::OnCenter);
    center->onCenter.Add(this, &InvestigatorSelectionManager::OnCenter);

    // 3. Pages of eight portraits.
    engine::ui::UIChildContainer* page = nullptr;
    int onPage = 0;
    for (InvestigatorModel* model : _availableInvestigators) {
        // A new page starts for the first portrait and whenever the current page holds eight, so
        // 20 investigators give pages of 8, 8 and 4. The full page is laid out here before the
        // next one replaces it; the last page gets its layout after the loop.
        if (!page || onPage == kPortraitsPerPage) {
            Reposition(page);
            engine::GameObject* pageObject =
                InvestigatorPagePrefab ? engine::Instantiate(InvestigatorPagePrefab.get(), grid->transform()) : nullptr;
            page = pageObject ? pageObject->GetComponent<engine::ui::UIChildContainer>() : nullptr;
            // Without a usable page there is nowhere to put further portraits, so building stops
            // and the pages made so far are kept.
            if (!page) {
                if (pageObject) engine::DestroyImmediate(pageObject);
                break;
            }
            pageObject->SetActive(true);
            _investigatorPages.emplace_back(page);
            _scrollViewChildren.emplace_back(pageObject);
            pageObject->transform()->setLocalScale(glm::vec3(1.0f));
            onPage = 0;
        }
        InvestigatorSelectionSlot* portrait = SetupInvestigator(model);
        // A portrait that could not be made takes no place: onPage counts only those put on the
        // page.
        if (!portrait) continue;
        _selectionInvestigators.emplace_back(portrait);
        portrait->transform()->SetParent(page->transform(), false);
        portrait->transform()->setLocalScale(glm::vec3(1.0f));
        ++onPage;
    }

    // 4. The scroll view is put at its start once the row has its size, so the first page shows.
    Reposition(page);
    grid->Reposition();
    if (engine::ui::UIScrollView* sv = InvestigatorScrollView.get()) sv->ResetPosition();
    if (Common::PageIndicator* indicator = InvPageIndicator.get())
        indicator->Initialize(static_cast<int>(_scrollViewChildren.size()));
    // The view starts on page 0, so nothing lies to the left, and the right arrow needs at least
    // two pages.
    Show(ButtonLeft.get(), false);
    Show(ButtonRight.get(), _scrollViewChildren.size() > 1);

    // 5. An empty party.
    for (auto& slot : PartyInvestigators)
        if (slot) slot->Unload();
    // Set directly, because the loop above empties the slots without going through
    // OnPartySlotSelected, which does the counting down.
    _curNumSelected = 0;
    SetEnabled(ButtonNext.get(), false);
    for (auto& slot : PartyInvestigators) RegisterPartySlot(slot.get());
    for (auto& portrait : _selectionInvestigators) RegisterSelectionSlot(portrait.get());
}

// Works as a toggle. An investigator already in the party goes out through OnPartySlotSelected,
// which handles the sound and the count; otherwise the first free slot takes the portrait. The
// party is searched by model.
void InvestigatorSelectionManager::OnSelectionSlotSelected(InvestigatorSelectionSlot* portrait) {
    if (!portrait) return;
    if (InvestigatorPartySlot* slot = GetPartySlot(portrait->Model())) {
        OnPartySlotSelected(slot);
        return;
    }
    AudioController::PlaySound(SoundID::UI_Button2);
    const auto free = std::find_if(PartyInvestigators.begin(), PartyInvestigators.end(),
                                   [](const engine::Ref<InvestigatorPartySlot>& s) { return s && !s->isSelected(); });
    // With no free slot the tap makes its sound and changes nothing else.
    if (free == PartyInvestigators.end()) return;  // the party is full
    (*free)->Load(portrait);
    portrait->SetTint(kChosenTint);
    ++_curNumSelected;
    // The first pick gives a count of 1 and Next stays off; the second gives 2 and turns it on.
    SetEnabled(ButtonNext.get(), _curNumSelected > 1);
}

// Reached from a tap on the party slot and from a second tap on a chosen portrait. Unload takes
// care of the portrait's button and tint, so only the count and Next are left to do here.
void InvestigatorSelectionManager::OnPartySlotSelected(InvestigatorPartySlot* slot) {
    if (!slot) return;
    AudioController::PlaySound(SoundID::UI_SoftButton);
    // Only a filled slot counts down, so the count always equals the filled slots.
    const bool wasFilled = slot->isSelected();
    // Unload clears the selected flag, so wasFilled has to be read before this call.
    slot->Unload();
    if (wasFilled) --_curNumSelected;
    // Going from 3 to 2 leaves Next as it is; going from 2 to 1 turns it off.
    if (_curNumSelected <= 1) SetEnabled(ButtonNext.get(), false);
}

// Empty slots are passed over before the comparison, so a null model does not match them.
InvestigatorPartySlot* InvestigatorSelectionManager::GetPartySlot(const InvestigatorModel* model) const {
    for (const auto& slot : PartyInvestigators)
        if (slot && slot->myInvestigator() && slot->myInvestigator()->Model() == model) return slot.get();
    return nullptr;
}

void InvestigatorSelectionManager::PageNext() {
    // The size becomes an int before the subtraction, so an empty list gives -1 and the method
    // returns; in unsigned arithmetic 0 - 1 would be a huge number. On the last page the call ends
    // here too, without a sound or a wrap to the first page.
    if (_currentIndex >= static_cast<int>(_scrollViewChildren.size()) - 1) return;
    CenterPage(_currentIndex + 1);
    AudioController::PlaySound(SoundID::UI_Button1);
}

void InvestigatorSelectionManager::PagePrev() {
    if (_currentIndex <= 0) return;
    CenterPage(_currentIndex - 1);
    AudioController::PlaySound(SoundID::UI_Button1);
}

// The index must lie inside _scrollViewChildren, since operator[] does not check it; PageNext and
// PagePrev test their limits before calling. _currentIndex is left alone, because OnCenter sets
// it.
void InvestigatorSelectionManager::CenterPage(int index) {
    engine::GameObject* page = _scrollViewChildren[static_cast<std::size_t>(index)].get();
    if (engine::ui::UICenterOnChild* center = _investigatorCenter.get(); center && page) center->CenterOn(page->transform());
}

// The one place that moves _currentIndex to another page, together with the indicator and both
// arrows, so buttons and swipes give the same result. An object that is not one of the current
// pages is ignored.
void InvestigatorSelectionManager::OnCenter(engine::GameObject* page) {
    const auto it = std::find(_scrollViewChildren.begin(), _scrollViewChildren.end(), page);
    if (it == _scrollViewChildren.end()) return;
    _currentIndex = static_cast<int>(it - _scrollViewChildren.begin());
    if (Common::PageIndicator* indicator = InvPageIndicator.get()) indicator->UpdatePageHighlight(_currentIndex);
    Show(ButtonLeft.get(), _currentIndex > 0);
    Show(ButtonRight.get(), _currentIndex < static_cast<int>(_scrollViewChildren.size()) - 1);
}

engine::Routine InvestigatorSelectionManager::CoroutineShow() {
    // Full alpha is set on each showing, however the panel was left the last time.
    if (auto* panel = GetComponent<engine::ui::UIPanel>()) panel->setAlpha(1.0f);
    SetEnabled(ButtonNext.get(), _curNumSelected > 1);
    gameObject()->SetActive(true);
    // Lays out the indicator's table after the page object is active, and only while
    // isRepositioned is false, so later showings keep the highlight that OnCenter set.
    if (Common::PageIndicator* indicator = InvPageIndicator.get(); indicator && !indicator->isRepositioned) {
        Reposition(indicator->IndicatorTable.get());
        indicator->UpdatePageHighlight(0);
        indicator->isRepositioned = true;
    }
    if (InvestigatorTweenPos) InvestigatorTweenPos->PlayForward();
    co_await engine::WaitForSeconds{0.4f};
    AudioController::PlaySound(SoundID::UI_UISlideIn);
    co_await engine::WaitForSeconds{0.6f};
    // Back comes on only after both waits, 0.4 + 0.6 = 1 second, so the player cannot leave while
    // the page is still sliding in.
    SetEnabled(ButtonBack.get(), true);
}

// Both buttons go off first, so no tap on them can start another step during the slide. The object
// is switched off last, after a fixed wait, so that the movement can be seen.
engine::Routine InvestigatorSelectionManager::CoroutineHide() {
    SetEnabled(ButtonBack.get(), false);
    SetEnabled(ButtonNext.get(), false);
    if (InvestigatorTweenPos) InvestigatorTweenPos->PlayReverse();
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    co_await engine::WaitForSeconds{1.6f};
    gameObject()->SetActive(false);
}

// Leaves the page like CoroutineHide, but also plays PanelTweenAlpha and waits for the slide tween
// itself instead of a fixed time.
engine::Routine InvestigatorSelectionManager::CoroutineProceedToItems() {
    SetEnabled(ButtonBack.get(), false);
    SetEnabled(ButtonNext.get(), false);
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    if (PanelTweenAlpha) PanelTweenAlpha->PlayForward();
    co_await QorTools::CoroutinePlayReverse(InvestigatorTweenPos);
    gameObject()->SetActive(false);
}

// The party slots are not part of the page row, so each rebuild registers the same objects again.
// Without the Remove, one tap would call the handler once for every rebuild so far.
void InvestigatorSelectionManager::RegisterPartySlot(InvestigatorPartySlot* slot) {
    if (!slot) return;
    slot->Selected.Remove(this, &InvestigatorSelectionManager::OnPartySlotSelected);
    slot->Selected.Add(this, &InvestigatorSelectionManager::OnPartySlotSelected);
}

void InvestigatorSelectionManager::UnregisterPartySlot(InvestigatorPartySlot* slot) {
    if (slot) slot->Selected.Remove(this, &InvestigatorSelectionManager::OnPartySlotSelected);
}

void InvestigatorSelectionManager::RegisterSelectionSlot(InvestigatorSelectionSlot* slot) {
    if (!slot) return;
    slot->Selected.Remove(this, &InvestigatorSelectionManager::OnSelectionSlotSelected);
    slot->Selected.Add(this, &InvestigatorSelectionManager::OnSelectionSlotSelected);
}

void InvestigatorSelectionManager::UnregisterSelectionSlot(InvestigatorSelectionSlot* slot) {
    if (slot) slot->Selected.Remove(this, &InvestigatorSelectionManager::OnSelectionSlotSelected);
}

// The slots and portraits are separate objects and may still raise Selected; removing the
// listeners keeps them from calling into a destroyed manager.
void InvestigatorSelectionManager::OnDestroy() {
    for (auto& slot : PartyInvestigators) UnregisterPartySlot(slot.get());
    for (auto& portrait : _selectionInvestigators) UnregisterSelectionSlot(portrait.get());
    UnsubscribeCenter();
}

}  // namespace Qor::Vor
