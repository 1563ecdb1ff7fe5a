/*
 * Compares names by the text they localize to, not by their keys, so the order follows the current
 * language, and describes scenarios for log lines, null included.
 */
#include "frontend/Setup/SetupText.h"

#include "session/Models/LocalizationPacket.h"
#include "session/Models/ProductModel.h"  // before Scenario.h, which names its products
#include "session/Models/Scenario.h"
#include "session/Models/TextRules.h"

namespace Qor::Vor::SetupText {

int CompareLocalizedNames(const LocalizationPacket& a, const LocalizationPacket& b) {
    return TextRules::CompareLocalized(a.LocalizedText(), b.LocalizedText());
}

std::string ScenarioText(const Scenario* scenario) { return scenario ? scenario->name() + " (Scenario)" : "null"; }

}  // namespace Qor::Vor::SetupText
