/*
 * Picks one list of active flags and applies it to _gameObjects index by index. ApplyStrategy
 * selects the display-mode entries, directly or through the nearer aspect entry, and Apply then
 * chooses among them for the current mode. If either choice finds nothing, the objects keep their
 * state.
 */
#include "services/interface/UserInterface/GameObjectModifier.h"

#include "engine/assets/TypeBuilder.h"
#include "services/interface/UserInterface/DisplayModeChoice.h"
#include "services/interface/UserInterface/DisplayModeNames.h"

namespace VelmoraNet::UserInterface {

void GameObjectModifier::GameObjectSpecification::Describe(
    engine::assets::TypeBuilder<GameObjectSpecification>& t) {
    t.Field("active", &GameObjectSpecification::active);
}

void GameObjectModifier::DisplayModeSpecification::Describe(
    engine::assets::TypeBuilder<DisplayModeSpecification>& t) {
    t.Field("displayMode", &DisplayModeSpecification::displayMode)
        .Field("specifications", &DisplayModeSpecification::specifications);
}

void GameObjectModifier::AspectSpecification::Describe(engine::assets::TypeBuilder<AspectSpecification>& t) {
    t.Field("aspect", &AspectSpecification::aspect)
        .Field("displayModeSpecifications", &AspectSpecification::displayModeSpecifications);
}

void GameObjectModifier::Describe(engine::assets::TypeBuilder<GameObjectModifier>& t) {
    t.Field("_gameObjects", &GameObjectModifier::_gameObjects)
        .Field("strategy", &GameObjectModifier::strategy)
        .Field("reference", &GameObjectModifier::reference)
        .Field("aspectSpecifications", &GameObjectModifier::aspectSpecifications)
        .Field("displayModeSpecifications", &GameObjectModifier::displayModeSpecifications);
}

// The entry type belongs to this class, so the sort is done in this override.
void GameObjectModifier::SortAspects() { SortByAspect(aspectSpecifications); }

void GameObjectModifier::ApplyStrategy() {
    if (strategy == Strategy::PerDisplayMode) return Apply(displayModeSpecifications);
    // A t of exactly 0.5 goes to the upper entry; without an upper one the lower is used whatever
    // t is.
    const auto b = BracketAspect(aspectSpecifications, AspectValue());
    if (!b.lower) return;
    // Between two entries the nearer one wins.
    Apply((b.upper && b.t >= 0.5f ? b.upper : b.lower)->displayModeSpecifications);
}

void GameObjectModifier::Apply(const std::vector<DisplayModeSpecification>& entries) {
    const DisplayModeSpecification* entry = ChooseForDisplayMode(entries, CurrentDisplayMode());
    if (!entry) return;
    // Stops at the shorter of the two lists: three objects with two flags leave the third as it
    // is. An empty reference is skipped but keeps its index, so later flags still meet their own
    // objects.
    for (std::size_t i = 0; i < _gameObjects.size() && i < entry->specifications.size(); ++i)
        if (engine::GameObject* go = _gameObjects[i].get()) go->SetActive(entry->specifications[i].active);
}

}  // namespace VelmoraNet::UserInterface
