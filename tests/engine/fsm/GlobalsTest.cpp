// Global variables: declared by a data asset, shared by the machines of a scene, reset to their
// authored values.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::Globals;
using engine::fsm::VariableType;

class GlobalsTest : public FsmTest {
protected:
    // The base SetUp runs first because it sets the root from which the asset is loaded. Globals
    // belong to a world and each test has its own, so all four must be declared anew here.
    void SetUp() override {
        FsmTest::SetUp();
        auto asset = engine::assets::Resources::Load<engine::fsm::GlobalsAsset>("Globals/Machines");
        ASSERT_TRUE(asset);
        ASSERT_EQ(Globals::DeclareAll(*asset), 4u);
    }
};

TEST_F(GlobalsTest, TwoMachinesShareAGlobal) {
    Load("Globals");
    auto& reader = MachineAt("Reader");
    auto& writer = MachineAt("Writer");
    // Three uneventful frames show that the reader stays in Watch until the value changes.
    world.Step(3);
    EXPECT_EQ(reader.activeStateName(), "Watch");

    writer.SendEvent(Ev("WRITE"));
    // The write takes effect during SendEvent, but the reader moves on only in its next frame.
    EXPECT_EQ(Globals::Get<int>("Round"), 4);
    world.Step();
    EXPECT_EQ(reader.activeStateName(), "Match");
}

TEST_F(GlobalsTest, ListsFindsGetsSetsAndResets) {
    std::vector<std::string> ints;
    for (auto* v : Globals::List(VariableType::Int)) ints.push_back(v->name());
    EXPECT_EQ(ints, std::vector<std::string>{"Round"});
    ASSERT_NE(Globals::Find(VariableType::Bool, "IsHorrorStep"), nullptr);
    EXPECT_EQ(Globals::Find(VariableType::Int, "IsHorrorStep"), nullptr);  // by kind and name
    EXPECT_EQ(Globals::Get<std::string>("Scenario"), "none");
    EXPECT_EQ(Globals::Get<int>("Missing", -1), -1);
    // Setting an unknown name fails and does not declare it.
    EXPECT_FALSE(Globals::Set<int>("Missing", 3));

    EXPECT_TRUE(Globals::Set<int>("Round", 7));
    EXPECT_TRUE(Globals::Set<bool>("IsHorrorStep", true));
    EXPECT_TRUE(Globals::Set<float>("Speed", 2.0f));
    Globals::ResetToAuthored();
    EXPECT_EQ(Globals::Get<int>("Round"), 1);
    EXPECT_FALSE(Globals::Get<bool>("IsHorrorStep"));
    EXPECT_FLOAT_EQ(Globals::Get<float>("Speed"), 0.5f);
}

TEST_F(GlobalsTest, DeclaringAgainKeepsTheValueAndAnotherKindIsRefused) {
    Globals::Set<int>("Round", 9);
    // A second declaration returns the existing variable and ignores its initial value, so Round
    // stays 9 and does not become 1.
    EXPECT_EQ(Globals::Declare<int>("Round", 1), Globals::Find("Round"));
    EXPECT_EQ(Globals::Get<int>("Round"), 9);
    EXPECT_EQ(Globals::Declare<bool>("Round", true), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Global variable Round is declared as int and as bool"});
}

TEST_F(GlobalsTest, GlobalsGoWithTheirWorld) {
    EXPECT_EQ(Globals::Count(), 4u);
    {
        engine::testing::HeadlessWorld other;
        // The fixture's world is still alive with its four globals, yet none of them shows while
        // the newer world exists.
        EXPECT_EQ(Globals::Count(), 0u);
    }
}

}  // namespace
}  // namespace fsm_test
