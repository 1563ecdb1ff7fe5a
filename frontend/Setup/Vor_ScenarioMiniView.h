#pragma once
// Vor_ScenarioMiniView: one tile of the scenario grid: the scenario's art (tinted and locked when
// the collection does not allow it) and, by the grid's sort, its name, its length or its
// difficulty. The tile keeps its own hold on the art, so the page releasing the scenario's art
// leaves the tile's picture intact.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frontend/Setup/ScenarioSort.h"

class Scenario;

namespace Qor::Vor {

class Vor_ScenarioMiniView : public engine::Behaviour {
public:
    using ScenarioMiniviewSelected = engine::Event<Vor_ScenarioMiniView*>;

    static void Describe(engine::assets::TypeBuilder<Vor_ScenarioMiniView>& t);

    engine::Ref<engine::GameObject> LockedImage;
    engine::Ref<engine::ui::UITexture> ScenarioImage;
    engine::Ref<engine::ui::UILabel> LabelScenarioTitle;
    engine::Ref<engine::ui::UILabel> LabelTimeLength;
    std::vector<engine::Ref<engine::ui::UIWidget>> SpritesDifficulty;
    engine::Ref<engine::ui::UIChildContainer> TableDifficulty;
    engine::Color CrackedColor{0.45f, 0.45f, 0.5f, 1.0f};

    ScenarioMiniviewSelected Selected;

    void LoadView(SortFilter filter, Scenario* scenario);
    /// Bound to the tile's button.
    void OnClicked();

    Scenario* Model() const { return _model; }
    const engine::TexturePtr& scenarioImage() const { return _scenarioImage; }

    void OnDestroy() override;

private:
    Scenario* _model = nullptr;
    engine::TexturePtr _scenarioImage;
};

}  // namespace Qor::Vor
