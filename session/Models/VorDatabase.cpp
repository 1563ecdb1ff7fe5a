#include "session/Models/VorDatabase.h"

#include "engine/assets/TypeBuilder.h"

void Scenario::LanguageSupport::Describe(engine::assets::TypeBuilder<LanguageSupport>& t) {
    t.Field("Spanish", &LanguageSupport::Spanish)
        .Field("French", &LanguageSupport::French)
        .Field("German", &LanguageSupport::German)
        .Field("Italian", &LanguageSupport::Italian)
        .Field("Portuguese", &LanguageSupport::Portuguese)
        .Field("Polish", &LanguageSupport::Polish)
        .Field("Japanese", &LanguageSupport::Japanese)
        .Field("Chinese", &LanguageSupport::Chinese)
        .Field("Czech", &LanguageSupport::Czech)
        .Field("Russian", &LanguageSupport::Russian)
        .Field("Korean", &LanguageSupport::Korean)
        .Field("Thai", &LanguageSupport::Thai)
        .Field("Ukrainian", &LanguageSupport::Ukrainian)
        .Field("Hungarian", &LanguageSupport::Hungarian);
}

void Scenario::Describe(engine::assets::TypeBuilder<Scenario>& t) {
    t.Field("_id", &Scenario::_id)
        .Field("Name", &Scenario::Name)
        .Field("_languageSupport", &Scenario::_languageSupport)
        .Field("_languageAudioSupport", &Scenario::_languageAudioSupport);
}

void VorDatabase::Describe(engine::assets::TypeBuilder<VorDatabase>& t) { t.Field("_scenarios", &VorDatabase::_scenarios); }

std::vector<Scenario*> VorDatabase::GetAvailableScenarios(bool ownedOnly) {
    std::vector<Scenario*> scenarios;
    if (ownedOnly) return scenarios;
    for (Scenario& scenario : _scenarios) scenarios.push_back(&scenario);
    return scenarios;
}

Scenario* VorDatabase::GetScenario(int id) {
    for (Scenario& scenario : _scenarios)
        if (scenario.Id() == id) return &scenario;
    return nullptr;
}
