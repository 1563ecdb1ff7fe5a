/*
 * Pins down the edge behaviour of static helpers for preferences, logging, names, components,
 * random draws, enums, animation and files. GoogleTest builds a new fixture, and with it a new
 * headless world, for each test, and the world's log shows what the helpers reported. Bad input is
 * answered by an exception, by a logged error with a fallback result, or by a quiet fallback, and
 * the tests keep these apart.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/testing/HeadlessWorld.h"
#include "framework/Tools/IOUtility.h"
#include "framework/Tools/ObjectFactory.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTools.h"
#include "framework/Tools/RandomPermutation.h"

namespace {

enum class Phase { Invalid = 0, Setup = 1, Investigator = 2 };

class Marker : public engine::Behaviour {};
class SpecialMarker : public Marker {};

}  // namespace

// Gives the enum parser the names of Phase. A specialization must stand in a namespace that
// encloses the template's, so the unnamed namespace is closed around it, and it has to come before
// the first use with Phase.
template <>
struct engine::EnumNames<Phase> {
    static constexpr std::pair<Phase, std::string_view> entries[] = {
        {Phase::Invalid, "Invalid"}, {Phase::Setup, "Setup"}, {Phase::Investigator, "Investigator"}};
};

namespace {

class QorToolsTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld world;
};

// Booleans share storage with integers: true is stored as 1, and a stored 2 reads as false even
// with a default of true, since the default is for a missing key, not for an odd value.
TEST_F(QorToolsTest, PlayerPrefsKeysAndBooleans) {
    EXPECT_TRUE(QorPlayerPrefs::SetInt("flag", 2));
    EXPECT_FALSE(QorPlayerPrefs::GetBool("flag", true));
    QorPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(QorPlayerPrefs::GetInt("flag"), 1);
    EXPECT_TRUE(QorPlayerPrefs::GetBool("missing", true));
    // An empty key gives 0, not the default 7, and logs an error. With the refused SetString this
    // makes the two errors counted below; HasKey answers false without adding a third.
    EXPECT_EQ(QorPlayerPrefs::GetInt("", 7), 0);
    EXPECT_FALSE(QorPlayerPrefs::SetString("", "x"));
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Key cannot be null/empty"));
    EXPECT_FALSE(QorPlayerPrefs::HasKey(""));
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 2u);
}

// A plain Log or LogWarning is dropped unless it has both a context object and a stack trace
// setting; the error format call is written with neither.
TEST_F(QorToolsTest, QorDebugWritesPlainOnlyWithContextAndSetting) {
    auto* go = engine::GameObject::Create("ctx");
    QorDebug::Log("quiet");
    QorDebug::Log("quiet", go);
    QorDebug::LogWarning("quiet", engine::StackTraceLogType::None);
    QorDebug::Log("loud", go, engine::StackTraceLogType::None);
    QorDebug::LogWarningFormat(go, engine::StackTraceLogType::None, "w{0}", 1);
    QorDebug::LogErrorFormat("e{0}", 2);
    auto entries = world.log().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "loud");
    EXPECT_EQ(entries[1].message, "w1");
    EXPECT_EQ(entries[2].message, "e2");
    // The None passed to single calls must not stick: the global setting for logs still reads
    // ScriptOnly.
    EXPECT_EQ(engine::Log::GetStackTraceLogType(engine::LogType::Log), engine::StackTraceLogType::ScriptOnly);
}

TEST_F(QorToolsTest, FullAndUniqueNames) {
    auto* root = engine::GameObject::Create("Board");
    auto* mid = engine::GameObject::Create("Nodes", root->transform());
    auto* leaf = engine::GameObject::Create("Door", mid->transform());
    EXPECT_EQ(QorTools::GetFullName(leaf), "Board/Nodes/Door");
    EXPECT_EQ(QorTools::GetFullName(root), "Board");
    EXPECT_THROW(QorTools::GetFullName(nullptr), std::invalid_argument);

    auto* a = engine::GameObject::Create("ghoul");
    auto* b = engine::GameObject::Create("Ghoul (1)");
    std::vector<engine::GameObject*> siblings{a, nullptr, b};
    // Names compare without regard to case, so ghoul takes the bare name and Ghoul (1) the first
    // suffix, leaving 2. The null entry is skipped.
    EXPECT_EQ(QorTools::GetUniqueName("Ghoul", &siblings, 0), "Ghoul (2)");
    EXPECT_EQ(QorTools::GetUniqueName("Ghoul", nullptr, 0), "Ghoul");
    EXPECT_EQ(QorTools::GetUniqueName("Cultist", &siblings, 0), "Cultist");
}

TEST_F(QorToolsTest, ComponentHelpers) {
    auto* go = engine::GameObject::Create("x");
    EXPECT_EQ(QorTools::GetSafeComponent<Marker>(go), nullptr);
    EXPECT_TRUE(world.log().Contains("Could not find component of type"));
    auto* child = engine::GameObject::Create("c", go->transform());
    child->AddComponent<Marker>();
    auto* hidden = engine::GameObject::Create("h", go->transform());
    hidden->AddComponent<Marker>();
    // The inactive marker must still count: go itself has none, so only c and h together can cause
    // the message about more than 1.
    hidden->SetActive(false);
    EXPECT_NE(QorTools::GetComponentInChildren<Marker>(go, true), nullptr);
    EXPECT_TRUE(world.log().Contains("x: Node has more than 1"));
    using Type = QorTools::ComponentType;
    EXPECT_TRUE(QorTools::HasComponent(child->transform(), Type::Of<Marker>()));
    EXPECT_FALSE(QorTools::HasComponent(nullptr, Type::Of<Marker>()));
    // Subclasses match, as in the engine's own lookups; a base does not match a subclass query.
    auto* special = engine::GameObject::Create("s");
    special->AddComponent<SpecialMarker>();
    EXPECT_TRUE(QorTools::HasComponent(special->transform(), Type::Of<Marker>()));
    EXPECT_TRUE(QorTools::HasComponent<Marker>(special->transform()));
    EXPECT_FALSE(QorTools::HasComponent(child->transform(), Type::Of<SpecialMarker>()));
    EXPECT_THROW(QorTools::HasComponent<Marker>(nullptr, [](Marker*) { return true; }), std::invalid_argument);
    auto* made = Qor::Tools::ObjectFactory::CreateObject<Marker>(go->transform(), {1, 0, 0}, {1, 0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(made->gameObject()->name().find("Marker"), made->gameObject()->name().size() - 6);
    EXPECT_EQ(made->transform()->parent(), go->transform());
}

TEST_F(QorToolsTest, RandomRangesAndWeights) {
    std::set<int> dice, variance;
    // Both ranges include their ends: 1 to 6, and 10 ± 2. Over 2000 draws the chance that a given
    // face never shows is about (5/6)^2000, so the sets can be compared exactly.
    for (int i = 0; i < 2000; ++i) {
        dice.insert(QorTools::RandomInt(1, 6));
        variance.insert(QorTools::RandomVariance(10, 2));
    }
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(variance, (std::set<int>{8, 9, 10, 11, 12}));
    std::vector<float> empty, zeroFive{0.0f, 5.0f}, zeros{0.0f, 0.0f}, negative{1.0f, -1.0f};
    EXPECT_EQ(QorTools::GetRandomWeightedIndex(&empty), -1);
    EXPECT_EQ(QorTools::GetRandomWeightedIndex(&zeros), 0);
    // Every draw above 0 lands in the second weight; a zero weight is never drawn (the seeded
    // draws are all above 0 here, so a 0 would be a fault, never the draw's exact zero).
    engine::Random::InitState(7);
    int ones = 0;
    for (int i = 0; i < 1000; ++i) ones += QorTools::GetRandomWeightedIndex(&zeroFive) == 1;
    EXPECT_EQ(ones, 1000);
    EXPECT_THROW(QorTools::GetRandomWeightedIndex(nullptr), std::invalid_argument);
    EXPECT_THROW(QorTools::GetRandomWeightedIndex(&negative), std::invalid_argument);
}

// Both shuffles must give every order of three items equally often.
TEST_F(QorToolsTest, RandomizeAndPermutationAreUniform) {
    std::map<std::vector<int>, int> shuffles, permutations;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{0, 1, 2};
        QorTools::Randomize(&v);
        ++shuffles[v];
        Qor::Common::RandomPermutation p(3);
        // A braced list is evaluated from left to right, so the key holds the numbers in draw
        // order; as ordinary function arguments their order would be unspecified.
        permutations[{p.GetNextNumber(), p.GetNextNumber(), p.GetNextNumber()}]++;
    }
    for (auto* counts : {&shuffles, &permutations}) {
        ASSERT_EQ(counts->size(), 6u);
        // 6000 rounds over 6 orders give 1000 each, with a standard deviation of about 29 (the
        // root of 6000 × 1/6 × 5/6), so 130 leaves roughly 4.5 deviations of slack.
        for (auto& [order, n] : *counts) EXPECT_NEAR(n, 1000, 130);
    }
    Qor::Common::RandomPermutation p(3);
    std::set<int> firstRound{p.GetNextNumber(), p.GetNextNumber(), p.GetNextNumber()};
    EXPECT_EQ(firstRound, (std::set<int>{0, 1, 2}));
    std::set<int> secondRound{p.GetNextNumber(), p.GetNextNumber(), p.GetNextNumber()};
    EXPECT_EQ(secondRound, (std::set<int>{0, 1, 2}));
}

TEST_F(QorToolsTest, CollectionsAndEnums) {
    std::vector<int> empty;
    auto grown = QorTools::CloneArrayAndAdd(&empty, 4);
    ASSERT_TRUE(grown);
    EXPECT_EQ(*grown, (std::vector<int>{4}));
    EXPECT_FALSE(QorTools::CloneArrayAndAdd<int>(nullptr, 1));
    EXPECT_EQ(QorTools::ParseEnumFromString<Phase>("Setup"), Phase::Setup);
    EXPECT_EQ(QorTools::ParseEnumFromString<Phase>("setup"), Phase::Invalid);
    EXPECT_TRUE(world.log().Contains("Unable to parse enum from string Val: setup Reason: "));
    int a = 1, b = 2;
    std::vector<int*> ptrs{nullptr, &a, nullptr, &b};
    EXPECT_EQ(QorTools::CountNotNull(&ptrs), 2);
    EXPECT_EQ(QorTools::FirstNotNull(&ptrs), &a);
}

TEST_F(QorToolsTest, AnimateLocalPositionWithZeroDurationSnaps) {
    struct Host : engine::Behaviour {};
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    auto* t = host->transform();
    // A zero duration finishes inside StartCoroutine, before the world is stepped, so the position
    // can be checked at once.
    host->StartCoroutine(QorTools::CoroutineAnimateLocalPosition(engine::Ref<engine::Transform>(t), {5, 0, 0}, 0.0f));
    EXPECT_EQ(t->localPosition(), glm::vec3(5, 0, 0));
    host->StartCoroutine(QorTools::CoroutineAnimateLocalPosition(engine::Ref<engine::Transform>(t), {7, 0, 0}, 1.0f));
    // From 5 to 7 over one second, half the time gives 5 + 2 × 0.5 = 6. The next 0.6 seconds run
    // past the end, and the final position must be exactly 7.
    world.StepSeconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 6.0f, 0.05f);
    world.StepSeconds(0.6);
    EXPECT_EQ(t->localPosition(), glm::vec3(7, 0, 0));
}

TEST_F(QorToolsTest, FilesAndJson) {
    const std::string file = (world.dataDir() / "deep" / "note.txt").string();
    IOUtility::WriteToFile("a", file, false);
    IOUtility::WriteToFile("b", file, true);
    EXPECT_EQ(IOUtility::ReadAllFromFile(file), "ab");
    EXPECT_THROW(IOUtility::WriteToFile("x", "", false), std::invalid_argument);
    EXPECT_THROW(IOUtility::ReadAllFromFile(file + ".missing"), FileNotFoundError);
    // The text ab is not JSON: the result is empty and one error is logged, the only one so far,
    // since the exceptions above log nothing.
    EXPECT_FALSE(IOUtility::ReadJsonFromFile<std::vector<int>>(file).has_value());
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
    IOUtility::WriteJsonToFile(std::vector<int>{1, 2}, file, true, false);
    EXPECT_EQ(IOUtility::ReadJsonFromFile<std::vector<int>>(file), (std::vector<int>{1, 2}));
    std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5}, small{1, 2};
    // Each byte is XORed with the key's bytes, highest first and starting over after four: 1^1,
    // 2^2, 3^3, 4^4, then 5^1 = 4. The two-byte array below is shorter than the key and stays
    // unchanged.
    QorTools::ObfuscateBytes(bytes, 0x01020304u);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 0, 4}));
    QorTools::ObfuscateBytes(small, 0xFFFFFFFFu);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{1, 2}));
}

}  // namespace
