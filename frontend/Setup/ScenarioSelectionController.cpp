/*
 * Shows one scenario at a time as a card and lets the player page through the list, pick a variant
 * and see which product a locked scenario needs. Enabling the object reads the scenarios and opens
 * one; paging and reordering also end in LoadScenario, which fills the card and brings the index
 * in line. _scenarios points either at the controller's own list or at one handed in through
 * UpdateScenarioOrder, and _currentIndex is a place in whichever is in use. The popup and the
 * slides run as coroutines, and the input blocker covers the popup while it moves.
 */
#include "frontend/Setup/ScenarioSelectionController.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILocalize.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/SetupViewController.h"
#include "session/Models/ProductModel.h"
#include "session/Models/Scenario.h"
#include "session/Models/VorDBManager.h"

using Qor::Common::AudioController;
using Qor::Common::PersistantGameObject;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
// The time the popup gets to play back before it is hidden and its picture is released.
constexpr float kCloseSeconds = 1.0f;

/// The other product a required product comes with, by its code; "" when none.
std::string OtherProductCode(const std::string& code) {
    if (code == "QUV01") return "QUV21";
    if (code == "QUV06" || code == "QUV09") return "QUV22";
    return "";
}

/// The label shows the packet's text: through its localizer when it has one.
void ShowPacket(engine::ui::UILabel* label, const LocalizationPacket& packet) {
    if (!label) return;
    if (auto* localize = label->GetComponent<engine::ui::UILocalize>()) localize->setKey(packet.KeyOrEmpty());
    else label->setText(packet.LocalizedText());
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Null when the widget or its material is missing, so callers need one check before setting shader
// values.
engine::Material* MaterialOf(engine::ui::UITexture* texture) {
    return texture && texture->material() ? texture->material().get() : nullptr;
}
}  // namespace

void ScenarioSelectionController::Describe(engine::assets::TypeBuilder<ScenarioSelectionController>& t) {
    using C = ScenarioSelectionController;
    t.Field("Tweeners", &C::Tweeners)
        .Field("ScenarioTitle", &C::ScenarioTitle)
        .Field("ScenarioDescription", &C::ScenarioDescription)
        .Field("ScenarioTimeLength", &C::ScenarioTimeLength)
        .Field("DifficultySprites", &C::DifficultySprites)
        .Field("FrameScaleChange", &C::FrameScaleChange)
        .Field("ExpansionIcon", &C::ExpansionIcon)
        .Field("DescriptionClamp", &C::DescriptionClamp)
        .Field("InputBlocker", &C::InputBlocker)
        .Field("VariantParent", &C::VariantParent)
        .Field("VariantSelection", &C::VariantSelection)
        .Field("SelectedVariantLabel", &C::SelectedVariantLabel)
        .Field("ViewController", &C::ViewController)
        .Field("LockIcon", &C::LockIcon)
        .Field("ProductRequiredTween", &C::ProductRequiredTween)
        .Field("LabelRequired_1", &C::LabelRequired_1)
        .Field("RequiredProductImage", &C::RequiredProductImage)
        .Field("ButtonRequiredProduct", &C::ButtonRequiredProduct)
        .Field("RequiredProductMarker", &C::RequiredProductMarker)
        .Field("ButtonContinue", &C::ButtonContinue)
        .Field("ScenarioMirror", &C::ScenarioMirror)
        .Field("ScenarioBrokenMirror", &C::ScenarioBrokenMirror)
        .Field("ScenarioPageIndicator", &C::ScenarioPageIndicator)
        .Field("LabelLanguageWarning", &C::LabelLanguageWarning)
        .Method("PageNext", &C::PageNext)
        .Method("PagePrev", &C::PagePrev)
        .Method("OnPopupVariantChanged", &C::OnPopupVariantChanged)
        .Method("ShowRequiredProductPopup", &C::ShowRequiredProductPopup)
        .Method("CloseRequiredProductPopup", &C::CloseRequiredProductPopup);
}

ScenarioSelectionController::ScenarioSelectionController() = default;
ScenarioSelectionController::~ScenarioSelectionController() = default;

// Runs at each enabling, so the scenarios are read afresh while _currentIndex carries over from
// the last visit.
void ScenarioSelectionController::OnEnable() { Initialize(); }

void ScenarioSelectionController::Initialize() {
    // 1.
    VorDatabase* db = VorDBManager::DB();
    _ownScenarios = db ? db->GetAvailableScenarios(false) : std::vector<Scenario*>{};
    // Null entries go out before counting, so the indicator shows no page without a card and
    // paging cannot land on one.
    std::erase(_ownScenarios, nullptr);
    // Points at the member itself and so replaces a list that UpdateScenarioOrder set earlier.
    _scenarios = &_ownScenarios;
    // 2-3.
    if (engine::Material* cracked = MaterialOf(ScenarioBrokenMirror.get()))
        cracked->SetFloat(kScenarioMatPropertyFadeEffect, kCrackedFade);
    const int count = static_cast<int>(_scenarios->size());
    if (Common::PageIndicator* indicator = ScenarioPageIndicator.get()) indicator->Initialize(count);
    // Nothing to show. Returning here also keeps std::clamp below from an upper bound of -1, which
    // would lie under its lower bound of 0 and is not allowed.
    if (count == 0) return;
    // 4-5. The very first visit of an installation opens on the newest scenario.
    _currentIndex = std::clamp(_currentIndex, 0, count - 1);
    // An unset preference counts as true. With 6 scenarios the first visit opens index 5 and
    // stores false; after that the clamped index decides.
    if (QorPlayerPrefs::GetBool(kPrefShowDlcFirst, true)) {
        _currentIndex = count - 1;
        QorPlayerPrefs::SetBool(kPrefShowDlcFirst, false);
    }
    // 6.
    LoadScenario((*_scenarios)[static_cast<std::size_t>(_currentIndex)]);
}

// Goes by the index, not by _curScenario, and gives null when there is no list or the index lies
// outside it, as with an empty list.
Scenario* ScenarioSelectionController::SelectedScenario() const {
    if (!_scenarios || _currentIndex < 0 || _currentIndex >= static_cast<int>(_scenarios->size())) return nullptr;
    return (*_scenarios)[static_cast<std::size_t>(_currentIndex)];
}

// Fills the whole card from one scenario and then looks up its place in the list, so a caller may
// pass a scenario whose position has changed. Null leaves the card and the index untouched.
void ScenarioSelectionController::LoadScenario(Scenario* scenario) {
    if (!scenario) return;
    // 1-5. The card.
    _curScenario = scenario;
    if (FrameScaleChange) QorTools::ResetPlayForward(FrameScaleChange.get());
    ShowPacket(ScenarioTitle.get(), scenario->Name);
    ShowPacket(ScenarioDescription.get(), scenario->Description);
    if (engine::ui::UILabel* time = ScenarioTimeLength.get())
        time->setText(engine::ui::Localization::FormatArgs("SETUP_TIME_ESTIMATE", scenario->MinDuration, scenario->MaxDuration));
    // Sprite i is visible when i is below the level: level 3 shows sprites 0, 1 and 2 and makes
    // the rest transparent.
    for (std::size_t i = 0; i < DifficultySprites.size(); ++i)
        if (engine::ui::UIWidget* pip = DifficultySprites[i].get())
            pip->setAlpha(static_cast<int>(i) < scenario->DifficultyLevel ? 1.0f : 0.0f);
    if (engine::ui::UILabel* icon = ExpansionIcon.get()) icon->setText(scenario->IconKey().LocalizedText());
    // 6.
    if (engine::ui::UILabel* warning = LabelLanguageWarning.get()) {
        const std::string language =
            QorPlayerPrefs::GetString(PersistantGameObject::kPrefLanguage, PersistantGameObject::kDefaultLanguage);
        warning->gameObject()->SetActive(!scenario->IsLanguageTextSupported(language));
    }
    // 7. The art in both mirrors.
    engine::Texture* art = scenario->Image.Asset();
    // Both mirrors share one texture, and a scenario without art gives both of them null.
    const engine::TexturePtr shared = art ? art->shared_from_this() : nullptr;
    if (engine::Material* mirror = MaterialOf(ScenarioMirror.get())) mirror->SetTexture(kScenarioMatProperty, shared);
    if (engine::Material* cracked = MaterialOf(ScenarioBrokenMirror.get()))
        cracked->SetTexture(kScenarioMatBrokenProperty, shared);
    // 8-9. A locked scenario: cracked mirror, lock, and the required-product button in place of Continue.
    const bool available = scenario->IsAvailable();
    if (ScenarioBrokenMirror) SetActive(ScenarioBrokenMirror->gameObject(), !available);
    if (LockIcon) SetActive(LockIcon->gameObject(), !available);
    // The plain mirror hides only when the broken one is really showing, so a scene without a
    // broken mirror keeps the plain one even for a locked scenario. This has to come after the
    // broken mirror was switched above.
    if (ScenarioMirror)
        SetActive(ScenarioMirror->gameObject(), !(ScenarioBrokenMirror && ScenarioBrokenMirror->gameObject()->activeSelf()));
    SetActive(ButtonRequiredProduct.get(), !available);
    if (RequiredProductMarker) {
        SetActive(RequiredProductMarker->gameObject(), !available);
        // Puts the marker's tween straight at its end state instead of playing it.
        if (!available) RequiredProductMarker->Sample(1.0f, true);
    }
    SetActive(ButtonContinue.get(), available);
    // 10-12.
    if (_scenarios) {
        const auto it = std::find(_scenarios->begin(), _scenarios->end(), scenario);
        // A scenario that is not in the list leaves the index as it was.
        if (it != _scenarios->end()) _currentIndex = static_cast<int>(it - _scenarios->begin());
    }
    if (Common::PageIndicator* indicator = ScenarioPageIndicator.get()) indicator->UpdatePageHighlight(_currentIndex);
    // The height is fitted only now, when the new description is already in its label.
    if (Common::LabelClampHeight* clamp = DescriptionClamp.get()) clamp->ResizeHeight();
    SetActive(VariantParent.get(), false);
}

// Gives back the art of the scenario on the card. PageBy calls it before moving on, so images do
// not pile up while the player browses; the next LoadScenario asks its scenario for the art anew.
void ScenarioSelectionController::ReleaseCurrentArt() {
    if (_curScenario) _curScenario->Image.Unload();
}

void ScenarioSelectionController::PageBy(int step) {
    AudioController::PlaySound(SoundID::UI_Button1);
    const int count = _scenarios ? static_cast<int>(_scenarios->size()) : 0;
    if (count == 0) return;
    ReleaseCurrentArt();
    // Wraps in both directions. In C++ the remainder keeps the sign of the left side, so count is
    // added once more: with 5 scenarios, one step back from 0 gives -1 % 5 = -1, then (-1 + 5) % 5
    // = 4. One step on from 4 gives 5 % 5 = 0, and the second remainder turns 0 + 5 into 0 again.
    _currentIndex = ((_currentIndex + step) % count + count) % count;
    LoadScenario((*_scenarios)[static_cast<std::size_t>(_currentIndex)]);
}

void ScenarioSelectionController::PageNext() { PageBy(1); }
void ScenarioSelectionController::PagePrev() { PageBy(-1); }

// Keeps the pointer and not a copy, so the caller's vector must stay alive while this controller
// uses it. The card stays on the same scenario and LoadScenario corrects the index: a scenario
// that moved from place 0 to place 3 gives 3. A null order keeps the present list.
void ScenarioSelectionController::UpdateScenarioOrder(std::vector<Scenario*>* newOrder) {
    if (newOrder) _scenarios = newOrder;
    if (Common::PageIndicator* indicator = ScenarioPageIndicator.get()) indicator->UpdatePageHighlight(_currentIndex);
    LoadScenario(_curScenario);
    AudioController::PlaySound(SoundID::UI_Button2);
}

// Fills two parallel lists for the popup, the names to show and the variants to hand back. The
// same position must mean the same variant in both, and the random entry comes first in each.
void ScenarioSelectionController::PopulateVariants(Scenario* scenario) {
    if (!scenario) {
        QorDebug::LogError("Null scenario selected");
        return;
    }
    // Made once and owned here, because the popup's data holds only a raw pointer to it.
    if (!_randomVariant) _randomVariant = std::make_unique<ScenarioVariant>(SetupViewController::kRandomVariantName);
    std::vector<std::any> data{_randomVariant.get()};
    std::vector<std::string> texts{_randomVariant->name()};
    for (ScenarioVariant* variant : SetupViewController::FindPossibleVariants(scenario)) {
        // The stored type must be exactly ScenarioVariant*, since any_cast in
        // OnPopupVariantChanged makes no pointer conversions.
        data.emplace_back(variant);
        texts.push_back(variant->name());
    }
    if (Common::Qor_UIPopupList* list = VariantSelection.get()) {
        list->itemData = std::move(data);
        list->items = std::move(texts);
    }
}

void ScenarioSelectionController::OnPopupVariantChanged() {
    Common::Qor_UIPopupList* list = VariantSelection.get();
    const std::any data = list ? list->data() : std::any{};
    // The pointer form of any_cast gives null instead of throwing when the popup is missing or its
    // data is empty or of another type. The wizard then gets no variant and the label is emptied.
    auto* const* variant = std::any_cast<ScenarioVariant*>(&data);
    ScenarioVariant* chosen = variant ? *variant : nullptr;
    if (SetupViewController* wizard = ViewController.get()) wizard->SelectedVariant = chosen;
    if (engine::ui::UILabel* label = SelectedVariantLabel.get()) label->setText(chosen ? chosen->name() : "");
}

// Takes the product from the first variant and its first additional requirement. If either is
// missing, the tap makes its sound and no popup opens.
void ScenarioSelectionController::ShowRequiredProductPopup() {
    Scenario* scenario = SelectedScenario();
    if (!scenario) {
        QorDebug::LogError("Selected scenario is null");
        return;
    }
    AudioController::PlaySound(SoundID::UI_Button2);
    if (scenario->Variants().empty() || !scenario->Variants().front()) return;
    const auto& required = scenario->Variants().front()->RequiredAdditionalProducts();
    const ProductModel* product = required.empty() ? nullptr : required.front().get();
    if (!product) return;
    // A product that comes with another: both named, and the other's picture. Without the other
    // product in the database, the product's own text and picture.
    const std::string otherCode = OtherProductCode(product->ProductCode);
    VorDatabase* db = VorDBManager::DB();
    const ProductModel* other = otherCode.empty() || !db ? nullptr : db->GetProductByCode(otherCode);
    const std::string text = other ? engine::ui::Localization::FormatArgs("UI_PROD_REQ_2", product->ProductName(), other->ProductName())
                                   : engine::ui::Localization::FormatArgs("UI_PROD_REQ_1", product->ProductName());
    if (engine::ui::UILabel* label = LabelRequired_1.get()) label->setText(text);
    // The earlier picture is released first, so two openings in a row do not hold two images. A
    // product without an image path leaves the handle empty, and the widget is then given null.
    _productImage.Release();
    if (const auto path = (other ? other : product)->ImagePath())
        _productImage = engine::assets::Resources::Load<engine::Texture>(*path);
    if (engine::ui::UITexture* picture = RequiredProductImage.get())
        picture->setMainTexture(_productImage ? _productImage->shared_from_this() : nullptr);
    // Closing switches this object off, so it has to be active again before the coroutine plays
    // its tween.
    if (ProductRequiredTween) SetActive(ProductRequiredTween->gameObject(), true);
    StartCoroutine(CoroutineOpenRequiredProduct());
}

void ScenarioSelectionController::SetInputBlocked(bool blocked) { SetActive(InputBlocker.get(), blocked); }

// Input stays blocked until the tween has finished, so a tap cannot start the closing halfway
// through.
engine::Routine ScenarioSelectionController::CoroutineOpenRequiredProduct() {
    SetInputBlocked(true);
    co_await QorTools::CoroutinePlayForward(ProductRequiredTween);
    SetInputBlocked(false);
}

void ScenarioSelectionController::CloseRequiredProductPopup() {
    // Blocked before the coroutine is started, so a second tap cannot start another closing.
    SetInputBlocked(true);
    StartCoroutine(CoroutineCloseRequiredProduct());
}

engine::Routine ScenarioSelectionController::CoroutineCloseRequiredProduct() {
    AudioController::PlaySound(SoundID::UI_Button2);
    if (ProductRequiredTween) ProductRequiredTween->PlayReverse();
    co_await engine::WaitForSeconds{kCloseSeconds};
    if (ProductRequiredTween) SetActive(ProductRequiredTween->gameObject(), false);
    SetInputBlocked(false);
    // The widget drops the picture before the handle releases it, and both happen once the popup
    // is hidden, so it does not go blank in view.
    if (engine::ui::UITexture* picture = RequiredProductImage.get()) picture->setMainTexture(nullptr);
    _productImage.Release();
}

// The tweeners play backwards to bring the page in and forwards to take it out, so their starting
// state is the page in place. The routine lasts 0.3 + 0.5 = 0.8 seconds, with the sound between
// the two waits.
engine::Routine ScenarioSelectionController::CoroutineShow() {
    gameObject()->SetActive(true);
    for (auto& tween : Tweeners)
        if (tween) tween->PlayReverse();
    co_await engine::WaitForSeconds{0.3f};
    AudioController::PlaySound(SoundID::UI_UISlideIn);
    co_await engine::WaitForSeconds{0.5f};
}

engine::Routine ScenarioSelectionController::CoroutineHide() {
    for (auto& tween : Tweeners)
        if (tween) tween->PlayForward();
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    co_await engine::WaitForSeconds{1.0f};
    // The art is released only after the one-second wait, so the mirrors keep their image during
    // the slide.
    ReleaseCurrentArt();
    gameObject()->SetActive(false);
}

}  // namespace Qor::Vor
