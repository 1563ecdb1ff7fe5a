/*
 * Fills one grid tile for a scenario and reports taps on it. LoadView first hides the title, the
 * time and the difficulty table, then shows the one that suits the sort, so a tile can be loaded
 * again with another scenario or sort. A tap raises Selected with the tile itself, and the grid
 * reads the scenario back through Model().
 */
#include "frontend/Setup/Vor_ScenarioMiniView.h"

#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "session/Models/ProductModel.h"  // before Scenario.h, which names its products
#include "session/Models/Scenario.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
void Show(engine::ui::UIWidget* widget, bool visible) {
    if (widget) widget->gameObject()->SetActive(visible);
}
}  // namespace

void Vor_ScenarioMiniView::Describe(engine::assets::TypeBuilder<Vor_ScenarioMiniView>& t) {
    t.Field("LockedImage", &Vor_ScenarioMiniView::LockedImage)
        .Field("ScenarioImage", &Vor_ScenarioMiniView::ScenarioImage)
        .Field("LabelScenarioTitle", &Vor_ScenarioMiniView::LabelScenarioTitle)
        .Field("LabelTimeLength", &Vor_ScenarioMiniView::LabelTimeLength)
        .Field("SpritesDifficulty", &Vor_ScenarioMiniView::SpritesDifficulty)
        .Field("TableDifficulty", &Vor_ScenarioMiniView::TableDifficulty)
        .Field("CrackedColor", &Vor_ScenarioMiniView::CrackedColor)
        .Method("OnClicked", &Vor_ScenarioMiniView::OnClicked);
}

void Vor_ScenarioMiniView::LoadView(SortFilter filter, Scenario* scenario) {
    // 1.
    _model = scenario;
    Show(LabelScenarioTitle.get(), false);
    Show(LabelTimeLength.get(), false);
    if (TableDifficulty) TableDifficulty->gameObject()->SetActive(false);
    // With a null scenario the captions stay hidden and Model() gives null, while picture and lock
    // keep their last state.
    if (!scenario) return;
    // 2-3.
    const bool available = scenario->IsAvailable();
    if (LockedImage) LockedImage->SetActive(!available);
    engine::Texture* art = scenario->Image.Asset();
    // Turns the raw pointer into a shared owner; this needs a texture that a shared_ptr already
    // holds.
    _scenarioImage = art ? art->shared_from_this() : nullptr;
    if (engine::ui::UITexture* image = ScenarioImage.get()) {
        // Both colours are set explicitly, because the tile may have shown a locked scenario
        // before and would otherwise stay tinted.
        image->setColor(available ? engine::Color::white() : CrackedColor);
        image->setMainTexture(_scenarioImage);
    }
    // 4. What the sort is about.
    switch (filter) {
        case SortFilter::Release:
        case SortFilter::Alphabetical:
            if (engine::ui::UILabel* title = LabelScenarioTitle.get()) {
                title->setText(scenario->Name.LocalizedText());
                Show(title, true);
            }
            break;
        case SortFilter::DifficultyHighFirst:
        case SortFilter::DifficultyLowFirst:
            // A level of 3 lights pips 0, 1 and 2; a level above the number of pips lights them
            // all. The cast keeps the comparison signed, so a negative level lights none.
            for (std::size_t i = 0; i < SpritesDifficulty.size(); ++i)
                if (engine::ui::UIWidget* pip = SpritesDifficulty[i].get())
                    pip->gameObject()->SetActive(static_cast<int>(i) < scenario->DifficultyLevel);
            if (engine::ui::UIChildContainer* table = TableDifficulty.get()) {
                table->gameObject()->SetActive(true);
                // Comes after the pips are switched, so the layout can follow the ones now
                // showing.
                table->Reposition();
            }
            break;
        case SortFilter::TimeHighFirst:
        case SortFilter::TimeLowFirst:
            if (engine::ui::UILabel* time = LabelTimeLength.get()) {
                time->setText(engine::ui::Localization::FormatArgs("UI_TIME_ESTIMATE", scenario->MinDuration,
                                                                   scenario->MaxDuration));
                Show(time, true);
            }
            break;
    }
}

void Vor_ScenarioMiniView::OnClicked() {
    // A tile without listeners makes no sound either.
    if (!Selected.HasListeners()) return;
    Selected(this);
    AudioController::PlaySound(SoundID::UI_Button2);
}

void Vor_ScenarioMiniView::OnDestroy() {
    // The widget lets go of the art before the tile drops its own reference.
    if (engine::ui::UITexture* image = ScenarioImage.get()) image->setMainTexture(nullptr);
    _scenarioImage.reset();
}

}  // namespace Qor::Vor
