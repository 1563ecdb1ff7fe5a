#pragma once
// Vor_InvestigatorManager: the party of the running session, in the chosen order, and the random
// picks of an investigator for the story texts, weighted so that over many picks every member is
// named about equally often. Static: the party outlives scenes. Main thread only.

#include <vector>

class InvestigatorModel;

class Vor_InvestigatorManager {
public:
    /// Share of the chosen member's weight that a balanced pick hands to the others.
    static constexpr float kPickedWeightShare = 0.84f;

    /// The party; read directly by the game's parts.
    inline static std::vector<InvestigatorModel*> Investigators;

    /// A new party: each weight 1/count, the "PlayerCount" global the count. An empty or missing
    /// list logs "No investigators provided" and leaves an empty party.
    static void SetInvestigators(const std::vector<InvestigatorModel*>* models);
    /// The first member with that id; null when none.
    static InvestigatorModel* GetInvestigator(int investigatorId);
    /// A random member (null without a party). Balanced: by weight, moving most of the chosen
    /// member's weight to the others; otherwise uniform, weights unchanged.
    static InvestigatorModel* GetRandomInvestigator(bool isWeightedTowardBalance);

    /// The weights, same order as the party (tests and diagnostics).
    static const std::vector<float>& RandomSelectionWeights() { return s_randomSelectionWeights; }

private:
    inline static std::vector<float> s_randomSelectionWeights;
};
