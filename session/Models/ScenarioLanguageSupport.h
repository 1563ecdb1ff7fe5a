#pragma once
// ScenarioLanguageSupport: the languages of one scenario's texts and narration, delivered in the
// "localization/languages" bundle as "SCENARIO_{id}_LANGUAGE_SUPPORT", so that language support
// can change without a new content database.

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "session/Models/Scenario.h"

class ScenarioLanguageSupport : public engine::assets::DataAsset {
public:
    static void Describe(engine::assets::TypeBuilder<ScenarioLanguageSupport>& t) {
        t.Field("ScenarioId", &ScenarioLanguageSupport::ScenarioId)
            .Field("TextLanguagesSupported", &ScenarioLanguageSupport::TextLanguagesSupported)
            .Field("AudioLanguagesSupported", &ScenarioLanguageSupport::AudioLanguagesSupported);
    }

    int ScenarioId = 0;
    Scenario::LanguageSupport TextLanguagesSupported;
    Scenario::LanguageSupport AudioLanguagesSupported;
};
