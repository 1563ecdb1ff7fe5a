/*
 * Checks the helper types and functions that the services share: results and builders, list
 * operations, conversions to text and time, and scene helpers. The first three groups are plain
 * calls with expected values, often as tables of cases that include empty and out-of-range input.
 * The scene helpers need a headless world and objects in it, and the bounce routines are stepped
 * frame by frame. The frame length of 0.125 s is exact in binary, so elapsed times add up without
 * rounding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Utils/Collections.h"
#include "services/foundation/Utils/Extensions.h"
#include "services/foundation/Utils/Results.h"
#include "services/foundation/Utils/TransformExtension.h"

using namespace VelmoraNet::Utils;
using namespace VelmoraNet::Utils::Extensions;

namespace {

// --- Either and builders ---

struct Account {
    std::string email;
};

// Build asks Validate first when told to, and makes the product only if no errors come back. This
// builder counts the questions so that a test can tell whether validation was skipped.
class AccountBuilder : public Builder<Account> {
public:
    std::string email;
    // Mutable because Validate is const and still has to count.
    mutable int validations = 0;
    std::optional<Errors> Validate() const override {
        ++validations;
        // Two entries carry the same field name, so a result that kept one error per field would
        // fail the size check.
        if (email.empty()) return Errors{{"email", "empty"}, {"email", "no at sign"}};
        return std::nullopt;
    }

protected:
    Account MakeProduct() const override { return Account{email}; }
};

TEST(ResultsTest, EitherHoldsAValueOrAnError) {
    auto value = Either<int, std::vector<int>>::newWithValue(4);
    EXPECT_FALSE(value.HasError());
    EXPECT_EQ(value.Value(), 4);
    auto error = Either<int, std::vector<int>>::newWithError({1, 2});
    EXPECT_TRUE(error.HasError());
    // Reading the side that is not held gives an empty optional instead of failing.
    EXPECT_FALSE(error.Value().has_value());
    EXPECT_EQ(error.Error()->size(), 2u);
}

TEST(ResultsTest, BuildValidatesOnlyWhenAskedAndReportsTheFailures) {
    AccountBuilder b;
    auto failed = b.Build(true);
    ASSERT_TRUE(failed.HasError());
    ASSERT_EQ(failed.Error()->size(), 2u);
    EXPECT_EQ(failed.Error()->front().ToString(), "'email' field is badly formatted. The reason is 'empty'");
    EXPECT_FALSE(failed.Value().has_value());

    // The first Build has already raised the counter.
    b.validations = 0;
    auto unchecked = b.Build(false);
    EXPECT_EQ(b.validations, 0);
    EXPECT_FALSE(unchecked.HasError());
    // Without validation the empty address goes straight into the product.
    EXPECT_EQ(unchecked.Value()->email, "");

    b.email = "a@b.c";
    auto built = b.Build(true);
    EXPECT_FALSE(built.HasError());
    EXPECT_EQ(built.Value()->email, "a@b.c");
}

TEST(ResultsTest, TupleKeepsItsItems) {
    Tuple<std::string, int> t("a", 1);
    EXPECT_EQ(t.Item1, "a");
    EXPECT_EQ(t.Item2, 1);
}

// --- collections ---

TEST(CollectionsTest, DiffIsTheDistinctSymmetricDifferenceInOrder) {
    using V = std::vector<int>;
    struct Case {
        V first, second, expected;
    };
    // In the first case 3 is in both lists and drops out, 2 is given once despite being there
    // twice, and 4 follows from the second list. {5, 5} against nothing gives a single 5.
    const Case cases[] = {
        {{1, 2, 2, 3}, {3, 4}, {1, 2, 4}}, {{1, 2}, {1, 2}, {}}, {{}, {5, 5}, {5}}, {{7}, {}, {7}}};
    for (const Case& c : cases) EXPECT_EQ(LinqExtensions::Diff(c.first, c.second), c.expected);
    // The remainder by 32 is the same for both cases of a Latin letter: 'A' is 65 and 'a' is 97,
    // and both leave 1, while 'b' leaves 2. Looking at the first character is enough for these
    // one-letter texts.
    auto caseless = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && a[0] % 32 == b[0] % 32;
    };
    EXPECT_EQ(LinqExtensions::Diff<std::string>({"A", "b"}, {"a"}, caseless),
              (std::vector<std::string>{"b"}));
}

TEST(CollectionsTest, PairComparerLooksAtTheKeyOnly) {
    CustomDictionnaryComparer c;
    EXPECT_TRUE(c.Equals({"a", "x"}, {"a", "y"}));
    EXPECT_FALSE(c.Equals({"a", "x"}, {"A", "x"}));
    // Pairs that compare equal must also hash equal, or a hash container would not find them.
    EXPECT_EQ(c.GetHashCode({"a", "x"}), c.GetHashCode({"a", "y"}));
}

TEST(CollectionsTest, ListOperationsAcceptMissingLists) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtension::First(&list), 1);
    EXPECT_EQ(ListExtension::Last(&list), 3);
    EXPECT_EQ(ListExtension::RemoveLast(&list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_EQ(ListExtension::RemoveFirst(&list), 1);
    EXPECT_EQ(list, (std::vector<int>{2}));
    std::vector<int> empty;
    // The pointer needs a type, since a bare nullptr would not let the template deduce the element
    // type.
    const std::vector<int>* missing = nullptr;
    // An empty or missing list yields the zero value of its element type, so a caller cannot tell
    // it from a stored 0.
    EXPECT_EQ(ListExtension::RemoveLast(&empty), 0);
    EXPECT_EQ(ListExtension::First(missing), 0);

    std::vector<std::optional<int>> optionals{std::nullopt, 3, std::nullopt, 7};
    // Absent entries are passed over. If all are absent, the result is absent too.
    EXPECT_EQ(ListExtension::Max(&optionals), 7);
    std::vector<std::optional<int>> absent{std::nullopt, std::nullopt};
    EXPECT_EQ(ListExtension::Max(&absent), std::nullopt);
    std::vector<int> negatives{-5, -3};
    // For plain integers the result does not go below -1 here: the largest element is -3, yet -1
    // comes back, the same as for an empty list.
    EXPECT_EQ(ListExtension::Max(&negatives), -1);
    EXPECT_EQ(ListExtension::Max(&empty), -1);
    EXPECT_EQ(ListExtension::Sum(&empty), 0);
    std::vector<int> big{2147483647, 1};
    // The sum wraps around: 2147483647 + 1 becomes -2147483648. That number is written as a
    // subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(ListExtension::Sum(&big), -2147483647 - 1);

    EXPECT_EQ(IEnumerableExtension::First(std::list<std::string>{"x", "y"}), "x");
    EXPECT_EQ(IEnumerableExtension::First(std::list<int>{}), 0);
}

// --- conversions ---

TEST(ExtensionsTest, ColoursAsHex) {
    // 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(1.0f, 0.5f, 0.0f, 1.0f), false), "FF8000");
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(1.0f, 0.5f, 0.0f, 1.0f), true), "FF8000FF");
    // Components are limited to 0 to 1 before scaling: 2.0 gives FF and -1.0 gives 00.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(2.0f, -1.0f, 0.0f, 0.0f), true), "FF000000");
    EXPECT_EQ(ColorExtension::ToHex(engine::Color32{255, 128, 0, 192}, true), "FF8000C0");
}

TEST(ExtensionsTest, ScreenDiagonalFallsBackToAPlausibleDensity) {
    // The diagonal is about 2202.9 pixels, and 2202.9 / 14.69 is about 150. Densities of 0 and of
    // 2000 are both replaced by that value.
    EXPECT_NEAR(ScreenExtension::DiagonalLengthInch(1080, 1920, 0.0f), 14.69f, 0.01f);
    EXPECT_NEAR(ScreenExtension::DiagonalLengthInch(1080, 1920, 2000.0f), 14.69f, 0.01f);
    // A plausible density is used as given: a 3-4-5 triangle makes 500 pixels, and 500 / 100 = 5.
    EXPECT_NEAR(ScreenExtension::DiagonalLengthInch(300, 400, 100.0f), 5.0f, 1e-5f);
    // The squares of a 40000-pixel screen add up past a 32-bit integer.
    EXPECT_NEAR(ScreenExtension::DiagonalLengthInch(40000, 40000, 100.0f), 565.685f, 0.01f);
}

TEST(ExtensionsTest, DurationsInWords) {
    using std::chrono::duration;
    struct Case {
        double seconds;
        const char* text;
    };
    // Parts that are zero are left out, as the minutes are in the first case: 16 days make 2 weeks
    // and 2 days. Fractions of a second are cut, not rounded, so 59.9 gives 59 and 0.5 gives
    // nothing. In the sixth-to-last group of units, 8.5 days split into 1 week, 1 day and 12
    // hours.
    const Case cases[] = {
        {16 * 86400.0 + 3 * 3600.0 + 20.0, "2 weeks, 2 days, 3 hours, 20 seconds"},
        {59.9, "59 seconds"},
        {1.0, "1 second"},
        {0.5, ""},
        {-30.0, ""},
        {14 * 86400.0, "2 weeks"},
        {7 * 86400.0 + 1.5 * 86400.0, "1 week, 1 day, 12 hours"},
        {3600.0 + 60.0, "1 hour, 1 minute"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSpanExtension::ToStringExtended(duration<double>(c.seconds)), c.text);
}

TEST(ExtensionsTest, UnixTimeStampsCountMillisecondsAndGiveLocalTime) {
    using namespace std::chrono;
    // 86,400,000 ms are exactly one day after the epoch, the same moment as the 86400 seconds
    // below.
    const auto local = DateTimeExtension::UnixTimeStampToDateTime(86'400'000.0);
    std::time_t t = 86400;
    std::tm tm{};
    // The offset comes from the system's own zone data, so the expected value holds in whatever
    // time zone the test runs.
    localtime_r(&t, &tm);
    EXPECT_EQ(local.time_since_epoch(), milliseconds(86'400'000) + seconds(tm.tm_gmtoff));
    // Fractions of a millisecond are rounded, so 1.6 becomes 2.
    EXPECT_EQ(DateTimeExtension::UnixTimeStampToDateTime(1.6).time_since_epoch() - seconds(tm.tm_gmtoff),
              milliseconds(2));
}

// --- scene helpers ---

class TransformExtensionTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld world{{.frameSeconds = 0.125f}};
    engine::GameObject* node = engine::GameObject::Create("node");
    engine::Behaviour* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
};

TEST_F(TransformExtensionTest, ShowReachesRenderersAndWidgetsDownToTheFirstPanel) {
    // node (sprite renderer) / label / panel (panel) / hidden under the panel (sprite renderer)
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    auto* label = engine::GameObject::Create("label", node->transform())->AddComponent<engine::ui::UILabel>();
    engine::GameObject* boxed = engine::GameObject::Create("panel", node->transform());
    auto* panel = boxed->AddComponent<engine::ui::UIPanel>();
    auto* inside = engine::GameObject::Create("inside", boxed->transform())->AddComponent<engine::SpriteRenderer>();
    // The walk switches off the renderer of the node, the label and the panel itself, then stops.
    // What lies under the panel keeps its own switch, so showing the tree again cannot disturb it.
    TransformExtension::Show(node->transform(), false);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(panel->enabled());
    EXPECT_TRUE(inside->enabled()) << "a panel ends the walk: it hides what it holds itself";
    TransformExtension::Show(node->transform(), true);
    EXPECT_TRUE(renderer->enabled() && label->enabled() && panel->enabled());
}

TEST_F(TransformExtensionTest, BounceEasesTowardRestAndEndsOnceTheDurationHasPassed) {
    world.Step();  // frames of 0.125 s, exact in binary
    auto handle = host->StartCoroutine(TransformExtension::Bounce(node->transform(), 1.1f, 0.3f));
    // The routine runs up to its first wait within StartCoroutine, so the starting scale is there
    // before any frame.
    EXPECT_NEAR(node->transform()->localScale().x, 1.1f, 1e-6f);
    std::vector<float> scales;
    // Takes one sample per frame, including the frame in which the routine ends.
    while (handle.IsRunning()) {
        world.Step();
        scales.push_back(node->transform()->localScale().x);
    }
    // Steps at 0.125 and 0.25 s; at 0.375 s the duration has passed and the last step's scale stays.
    ASSERT_EQ(scales.size(), 3u);
    // The excess of 0.1 shrinks in proportion to elapsed time over duration, and 3.3333333 is 1 /
    // 0.3. After 0.125 s the scale is about 1.0583, after 0.25 s about 1.0167.
    EXPECT_NEAR(scales[0], 1.1f - 0.1f * 0.125f * 3.3333333f, 1e-5f);
    EXPECT_NEAR(scales[1], 1.1f - 0.1f * 0.25f * 3.3333333f, 1e-5f);
    EXPECT_EQ(scales[2], scales[1]);
}

TEST_F(TransformExtensionTest, BounceWithALongerDurationEndsExactlyAtRest) {
    world.Step();
    auto handle =
        host->StartCoroutine(TransformExtension::Bounce(node->transform(), 2.0f, 0.5f, glm::vec3(2.0f)));
    // The factor multiplies the given rest scale: 2 * 2 = 4.
    EXPECT_FLOAT_EQ(node->transform()->localScale().y, 4.0f);
    while (handle.IsRunning()) world.Step();
    // 0.5 s are exactly four frames of 0.125 s, so the last step lands on the full duration and
    // the comparison can be exact.
    EXPECT_EQ(node->transform()->localScale(), glm::vec3(2.0f));
}

TEST_F(TransformExtensionTest, RemoveAllChildrenDetachesAndDestroysThem) {
    auto* a = engine::GameObject::Create("a", node->transform());
    // A Ref turns false once its object is destroyed, so it can still be tested after the step;
    // the plain pointer cannot.
    engine::Ref<engine::GameObject> b = engine::GameObject::Create("b", node->transform());
    TransformExtension::RemoveAllChildren(node->transform());
    EXPECT_EQ(node->transform()->childCount(), 0);
    // Detaching takes effect at once, while the object can still be read here. The destruction is
    // checked only after the next frame.
    EXPECT_EQ(a->transform()->parent(), nullptr);
    world.Step();
    EXPECT_FALSE(b);
}

}  // namespace
