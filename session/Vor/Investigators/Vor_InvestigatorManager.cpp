/*
 * Keeps the session's party and picks from it at random. SetInvestigators fills the party and the
 * weights together, so index i means the same member in both vectors; GetRandomInvestigator relies
 * on this, and code that changes the public list directly would break the pairing.
 */
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"

#include <numeric>

#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Vor/GameData.h"

void Vor_InvestigatorManager::SetInvestigators(const std::vector<InvestigatorModel*>* models) {
    Investigators.clear();
    s_randomSelectionWeights.clear();
    if (!models || models->empty()) {
        DebugBehaviour::LogError("No investigators provided");
        // Resets the count too, so it does not keep the size of an earlier party.
        GameData::SetPlayerCount(0);
        return;
    }
    Investigators = *models;
    s_randomSelectionWeights.assign(Investigators.size(), 1.0f / static_cast<float>(Investigators.size()));
    GameData::SetPlayerCount(static_cast<int>(Investigators.size()));
}

InvestigatorModel* Vor_InvestigatorManager::GetInvestigator(int investigatorId) {
    for (InvestigatorModel* investigator : Investigators)
        if (investigator && investigator->Id() == investigatorId) return investigator;
    return nullptr;
}

InvestigatorModel* Vor_InvestigatorManager::GetRandomInvestigator(bool isWeightedTowardBalance) {
    if (Investigators.empty()) return nullptr;
    const float total = std::accumulate(s_randomSelectionWeights.begin(), s_randomSelectionWeights.end(), 0.0f);
    // Weights all spent (only a party of one gets there): the uniform pick.
    if (isWeightedTowardBalance && total > 0.0f) {
        const int index = QorTools::GetRandomWeightedIndex(&s_randomSelectionWeights);
        const auto count = Investigators.size();
        // An index outside the party falls through to the uniform pick below.
        if (index >= 0 && static_cast<std::size_t>(index) < count) {
            float& chosen = s_randomSelectionWeights[static_cast<std::size_t>(index)];
            // With three members at 1/3 each, the chosen one gives away 0.28 and keeps about
            // 0.053, and the other two gain 0.14 each, reaching about 0.473. The total stays 1,
            // and an immediate repeat becomes unlikely but not impossible.
            const float given = kPickedWeightShare * chosen;
            chosen -= given;
            // A party of one has no one to share with: the weight only shrinks.
            if (count > 1)
                for (std::size_t i = 0; i < count; ++i)
                    if (i != static_cast<std::size_t>(index))
                        s_randomSelectionWeights[i] += given / static_cast<float>(count - 1);
            return Investigators[static_cast<std::size_t>(index)];
        }
    }
    return QorTools::GetRandomElement(&Investigators);
}
