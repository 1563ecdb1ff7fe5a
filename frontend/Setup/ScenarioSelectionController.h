#pragma once
// ScenarioSelectionController: the wizard's scenario page. One scenario card at a time (title,
// description, length, difficulty, expansion icon, the art in a mirror), a pager that wraps round,
// a variant pop-up, and for a scenario the collection does not allow, a cracked mirror, a lock and
// a button naming the product it needs in place of Continue. It initialises itself each time it
// becomes active, in database order, keeping the index of the previous visit.

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/LabelClampHeight.h"
#include "framework/Common/PageIndicator.h"
#include "framework/Common/Qor_UIPopupList.h"

class Scenario;
class ScenarioVariant;

namespace Qor::Vor {

class SetupViewController;

class ScenarioSelectionController : public engine::Behaviour {
public:
    static constexpr const char* kScenarioMatProperty = "_BGArt";
    static constexpr const char* kScenarioMatBrokenProperty = "_MainTex";
    static constexpr const char* kScenarioMatPropertyFadeEffect = "_Fade";
    static constexpr float kCrackedFade = 0.25f;
    static constexpr const char* kPrefShowDlcFirst = "PREF_SHOWDLCFIRST";

    static void Describe(engine::assets::TypeBuilder<ScenarioSelectionController>& t);

    ScenarioSelectionController();
    ~ScenarioSelectionController() override;

    std::vector<engine::Ref<engine::ui::UITweener>> Tweeners;  ///< backwards: shown; forwards: hidden
    engine::Ref<engine::ui::UILabel> ScenarioTitle;
    engine::Ref<engine::ui::UILabel> ScenarioDescription;
    engine::Ref<engine::ui::UILabel> ScenarioTimeLength;
    std::vector<engine::Ref<engine::ui::UIWidget>> DifficultySprites;
    engine::Ref<engine::ui::UITweener> FrameScaleChange;
    engine::Ref<engine::ui::UILabel> ExpansionIcon;
    engine::Ref<Common::LabelClampHeight> DescriptionClamp;
    engine::Ref<engine::GameObject> InputBlocker;
    engine::Ref<engine::GameObject> VariantParent;
    engine::Ref<Common::Qor_UIPopupList> VariantSelection;
    engine::Ref<engine::ui::UILabel> SelectedVariantLabel;
    engine::Ref<SetupViewController> ViewController;
    engine::Ref<engine::ui::UIWidget> LockIcon;
    engine::Ref<engine::ui::UITweener> ProductRequiredTween;
    engine::Ref<engine::ui::UILabel> LabelRequired_1;
    engine::Ref<engine::ui::UITexture> RequiredProductImage;
    engine::Ref<engine::GameObject> ButtonRequiredProduct;
    engine::Ref<engine::ui::UITweener> RequiredProductMarker;  ///< its fade, put fully opaque when shown
    engine::Ref<engine::GameObject> ButtonContinue;            ///< hidden while a locked scenario shows
    engine::Ref<engine::ui::UITexture> ScenarioMirror;
    engine::Ref<engine::ui::UITexture> ScenarioBrokenMirror;
    engine::Ref<Common::PageIndicator> ScenarioPageIndicator;
    engine::Ref<engine::ui::UILabel> LabelLanguageWarning;

    /// Each time the page becomes active: every scenario in database order, the kept index.
    void Initialize();
    /// `_scenarios[_currentIndex]`; null without a list.
    Scenario* SelectedScenario() const;
    void LoadScenario(Scenario* scenario);
    void PageNext();
    void PagePrev();
    /// Adopts the grid's list (shared with it, not copied) and follows the current card into it.
    void UpdateScenarioOrder(std::vector<Scenario*>* newOrder);
    /// "Random Variant" and every variant the collection allows, into the drop-down.
    void PopulateVariants(Scenario* scenario);
    void OnPopupVariantChanged();
    /// The required-product button: the product a locked scenario needs, in a pop-up.
    void ShowRequiredProductPopup();
    void CloseRequiredProductPopup();

    engine::Routine CoroutineShow();
    engine::Routine CoroutineHide();

    int currentIndex() const { return _currentIndex; }
    const std::vector<Scenario*>& scenarios() const { return *_scenarios; }
    Scenario* curScenario() const { return _curScenario; }

    void OnEnable() override;

private:
    void PageBy(int step);
    void ReleaseCurrentArt();
    void SetInputBlocked(bool blocked);
    engine::Routine CoroutineOpenRequiredProduct();
    engine::Routine CoroutineCloseRequiredProduct();

    /// The page's order: its own list, or the grid's while the grid's order is followed.
    std::vector<Scenario*>* _scenarios = nullptr;
    std::vector<Scenario*> _ownScenarios;
    int _currentIndex = 0;
    Scenario* _curScenario = nullptr;
    engine::assets::Asset<engine::Texture> _productImage;
    std::unique_ptr<ScenarioVariant> _randomVariant;
};

}  // namespace Qor::Vor
