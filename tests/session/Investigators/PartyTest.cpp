/*
 * Checks how Vor_InvestigatorManager takes in a party, weights its random picks and finds members
 * by id. Each test hands over a party with SetInvestigators, which evens out the weights, and then
 * picks from it. A pick with true shifts weight away from the chosen member, while one with false
 * leaves the weights as they are. The manager's state is static and outlives a test, so a test
 * must set its own party before it asserts anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "engine/fsm/Globals.h"
#include "engine/testing/HeadlessWorld.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"

namespace {

/// The machines' "PlayerCount", which a new party writes; -99 when it is not declared.
int PlayerCountGlobal() { return engine::fsm::Globals::Get<int>("PlayerCount", -99); }

// Owns the models and lists raw pointers to them in the same order, with ids counting up from 10.
// The unique_ptr elements keep each address stable while the vector grows, so a Party must outlive
// the use of its pointers.
struct Party {
    explicit Party(int count) {
        for (int i = 0; i < count; ++i) {
            members.push_back(std::make_unique<InvestigatorModel>());
            members.back()->SetId(10 + i);
            models.push_back(members.back().get());
        }
    }
    std::vector<std::unique_ptr<InvestigatorModel>> members;
    std::vector<InvestigatorModel*> models;
};

// After one balanced pick the chosen member keeps 16 % of its weight and the others share the rest.
TEST(PartyTest, BalancedPicksMoveWeightAwayFromTheChosen) {
    engine::testing::HeadlessWorld world;
    engine::fsm::Globals::Declare<int>("PlayerCount", 0);
    struct Case {
        int count;
        float chosen;  ///< the chosen member's weight after the pick
        float other;   ///< each other member's
    };
    // With four members each starts at 0.25: the chosen one drops to 0.25 * 0.16 = 0.04 and the
    // others get 0.96 / 3 = 0.32. With two it is 0.08 and 0.92. A lone member has nobody to pass
    // weight to, so the sum falls to 0.16.
    for (const Case c : {Case{4, 0.04f, 0.32f}, Case{2, 0.08f, 0.92f}, Case{1, 0.16f, 0.0f}}) {
        Party party(c.count);
        engine::Random::InitState(7);
        Vor_InvestigatorManager::SetInvestigators(&party.models);
        EXPECT_EQ(PlayerCountGlobal(), c.count);
        // This reference shows the weights as they change, so the checks after the pick read the
        // new values; the later comparison needs a real copy.
        const auto& weights = Vor_InvestigatorManager::RandomSelectionWeights();
        ASSERT_EQ(weights.size(), static_cast<std::size_t>(c.count));
        for (float w : weights) EXPECT_FLOAT_EQ(w, 1.0f / static_cast<float>(c.count));

        InvestigatorModel* picked = Vor_InvestigatorManager::GetRandomInvestigator(true);
        ASSERT_NE(picked, nullptr);
        const auto at = static_cast<std::size_t>(std::find(party.models.begin(), party.models.end(), picked) - party.models.begin());
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], i == at ? c.chosen : c.other, 1e-6f) << c.count << " members, slot " << i;
        // The uniform pick leaves the weights alone.
        const auto before = weights;
        EXPECT_NE(Vor_InvestigatorManager::GetRandomInvestigator(false), nullptr);
        EXPECT_EQ(weights, before);
    }
}

TEST(PartyTest, ALoneInvestigatorIsAlwaysPickedEvenOnceItsWeightIsSpent) {
    engine::testing::HeadlessWorld world;
    Party party(1);
    Vor_InvestigatorManager::SetInvestigators(&party.models);
    // Each pick multiplies the only weight by 0.16, so a float reaches zero after roughly sixty
    // rounds and the remaining picks run with no weight at all.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Vor_InvestigatorManager::GetRandomInvestigator(true), party.models[0]);
    EXPECT_EQ(Vor_InvestigatorManager::RandomSelectionWeights()[0], 0.0f);  // underflowed: the uniform pick
}

TEST(PartyTest, ANewPartyResetsTheWeightsAndNoPartyPicksNothing) {
    engine::testing::HeadlessWorld world;
    engine::fsm::Globals::Declare<int>("PlayerCount", 0);
    Party four(4);
    Vor_InvestigatorManager::SetInvestigators(&four.models);
    for (int i = 0; i < 5; ++i) Vor_InvestigatorManager::GetRandomInvestigator(true);
    // Five balanced picks have skewed the weights; handing over the same party again must restore
    // 1/4 each.
    Vor_InvestigatorManager::SetInvestigators(&four.models);
    for (float w : Vor_InvestigatorManager::RandomSelectionWeights()) EXPECT_FLOAT_EQ(w, 0.25f);
    // Ids start at 10, so 12 is the third member.
    EXPECT_EQ(Vor_InvestigatorManager::GetInvestigator(12), four.models[2]);
    EXPECT_EQ(Vor_InvestigatorManager::GetInvestigator(99), nullptr);

    const std::vector<InvestigatorModel*> none;
    // An empty list and a null one must behave alike. The log is cleared each round so that the
    // second cannot pass on the error of the first.
    for (const auto* models : {&none, static_cast<const std::vector<InvestigatorModel*>*>(nullptr)}) {
        world.log().Clear();
        Vor_InvestigatorManager::SetInvestigators(models);
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, "No investigators provided"));
        EXPECT_TRUE(Vor_InvestigatorManager::Investigators.empty());
        EXPECT_TRUE(Vor_InvestigatorManager::RandomSelectionWeights().empty());
        // The 4 written for the earlier party must be replaced, not left standing.
        EXPECT_EQ(PlayerCountGlobal(), 0);
        EXPECT_EQ(Vor_InvestigatorManager::GetRandomInvestigator(true), nullptr);
        EXPECT_EQ(Vor_InvestigatorManager::GetRandomInvestigator(false), nullptr);
        EXPECT_EQ(Vor_InvestigatorManager::GetInvestigator(12), nullptr);
    }
}

}  // namespace
