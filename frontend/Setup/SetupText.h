#pragma once
// The texts the wizard's pages share: the one order of localized names (the scenario grid's sorts
// and the starting items use it) and the text form of a scenario in log lines.

#include <string>

class LocalizationPacket;
class Scenario;

namespace Qor::Vor::SetupText {

/// <0, 0 or >0 as the text of `a` sorts before, with or after that of `b` in the current
/// language: the language's collation, case-sensitive.
int CompareLocalizedNames(const LocalizationPacket& a, const LocalizationPacket& b);
/// "Scenario_Greyhallow (Scenario)"; "null" for none.
std::string ScenarioText(const Scenario* scenario);

}  // namespace Qor::Vor::SetupText
