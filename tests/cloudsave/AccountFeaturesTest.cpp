// The account's product tags and its login acknowledgement, on the account-service stand-in:
// the merge after a sign-in (a table over owned and tagged), removing a tag, the reading of the
// acknowledgement (the parse table, the write that leaves the cache alone, no request when it is
// already true), and the bounded wait for the user record.

#include <string>
#include <vector>

#include "cloudsave/CloudSave/AccountAccess.h"
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"
#include "cloudsave/CloudSave/VorVelmConnectUserSettings.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/ProductModel.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "tests/cloudsave/CloudSaveFixture.h"
// After the fixture: its game record and the account's game data share a name.
#include "services/account/Network/RestApi/GameDataEndpoints.h"

namespace cloudsave_test {
namespace {

using Qor::Vor::CloudSave::VorVelmConnectOnlineFeatures;
using Qor::Vor::CloudSave::VorVelmConnectUserSettings;

class AccountFeatures : public CloudSaveTest {
protected:
    // Set in the constructor because the base SetUp reads it. These tests use none of the title's
    // dialogs.
    AccountFeatures() { withTitleScreen = false; }
    void SetUp() override {
        CloudSaveTest::SetUp();
        VorVelmConnectUserSettings::Reset();
    }
    void TearDown() override {
        // The static state is dropped first, while the world of the base fixture still stands.
        VorDBManager::Reset();
        VorVelmConnectUserSettings::Reset();
        CloudSaveTest::TearDown();
    }

    /// A content database of these product codes, and the collection.
    void Products(const std::vector<std::string>& codes) {
        // The codes are pasted into the JSON as they are, so they must need no escaping. An empty
        // list gives a database without products.
        std::string json = R"({"type": "VorDatabase", "_products": [)";
        for (std::size_t i = 0; i < codes.size(); ++i)
            json += (i ? "," : "") + std::string(R"({"name": "Product_)") + codes[i] + R"(", "ProductCode": ")" +
                    codes[i] + R"(", "_productName": "NAME", "Line": "Figures"})";
        json += "]}";
        auto db = VorDatabase::FromText(json, "Test/Db.json");
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(db.ok()) << (db ? "" : db.error().message);
        VorDBManager::Initialize(
            engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
        // The collection is made after the database is in place, and the step gives it a frame
        // before a test uses it.
        engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
        services.world->Step();
    }
    static const ProductModel* P(const std::string& code) { return VorDBManager::DB()->GetProductByCode(code); }
    // Static, like the product lookup, so that waiting lambdas can call it without capturing the
    // fixture.
    static bool Tagged(const std::string& code) {
        return VorVelmConnectOnlineFeatures::HasTag(VorVelmConnectOnlineFeatures::ProductTag(code));
    }
    // Counts every grant so far, including those a test makes while setting up, so tests compare
    // it with an earlier mark.
    std::size_t Grants() const { return RecordOf("POST", "/main/v2/user/me/features").size(); }

    /// Runs a routine on the cloud-save controller to its end.
    void Run(engine::Routine routine) {
        // The routine is moved into the controller and only its handle is kept. The wait is
        // bounded by StepUntil, so a routine that hangs fails the test.
        auto handle = cloud().StartCoroutine(std::move(routine));
        ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    }
    std::size_t Reads() const { return RecordOf("GET", "/main/v1/user/me/data/vor").size(); }
    /// The account's text under "LOGIN_ACKNOWLEDGED", read directly.
    std::string StoredAcknowledgement() {
        using AccountData = VelmoraNet::Network::RestApi::GameData;
        std::optional<AccountData> data;
        bool done = false;
        std::make_shared<UserGameDataGetEndpoint>("vor")->Execute([&](std::optional<AccountData> d, WebErrorPtr) {
            data = std::move(d);
            done = true;
        });
        // EXPECT is used because ASSERT cannot return from a function that has a result. This
        // direct read is a GET as well, so it adds to Reads().
        EXPECT_TRUE(StepUntil([&] { return done; }));
        if (!data || !data->contains("LOGIN_ACKNOWLEDGED")) return "<none>";
        return data->at("LOGIN_ACKNOWLEDGED").value_or("<not text>");
    }
};

TEST_F(AccountFeatures, TheMergeOnlyAddsOnBothSidesAndARemovedTagGoes) {
    // Four products cover the four combinations: on the account only, on the device only, on both,
    // and on neither.
    Products({"GHO", "QUV20", "BOX3", "NONE"});
    SignIn(kDrifter);  // tagged "vor-product-GHO"
    UserCollectionManager::SetProductQuantity(P("QUV20"), 1);
    UserCollectionManager::SetProductQuantity(P("BOX3"), 3);
    VorVelmConnectOnlineFeatures::AddProductToAccount("BOX3");
    ASSERT_TRUE(StepUntil([] { return Tagged("BOX3"); }));
    // Marked once the tag for BOX3 has arrived, so that its grant is not counted against the
    // merge.
    const std::size_t grantsBefore = Grants();

    VorVelmConnectOnlineFeatures::SyncUserCollection();
    // The tag for QUV20 is the one grant the merge has to make, so its arrival marks the end of
    // the account's side.
    ASSERT_TRUE(StepUntil([] { return Tagged("QUV20"); }));
    struct Case {
        const char* code;
        bool tagged;
        int quantity;
        int stored;  ///< the collection's preference; -1: never written
    };
    const Case cases[] = {
        {"GHO", true, 1, 1},     // the device learns the account's product, saved and reloaded
        {"QUV20", true, 1, 1},   // the account learns the device's
        {"BOX3", true, 3, -1},   // both: nothing, the quantity stays
        {"NONE", false, 0, -1},  // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Tagged(c.code), c.tagged);
        EXPECT_EQ(UserCollectionManager::Quantity(P(c.code)), c.quantity);
        // The default of -1 keeps a missing preference apart from a stored 0, so a row that
        // expects 1 fails if nothing was saved.
        if (c.stored >= 0) EXPECT_EQ(QorPlayerPrefs::GetInt(c.code, -1), c.stored);
    }
    EXPECT_EQ(Grants(), grantsBefore + 1) << "only the device's product was granted";

    VorVelmConnectOnlineFeatures::RemoveProductFromAccount("QUV20");
    ASSERT_TRUE(StepUntil([] { return !Tagged("QUV20"); }));
    EXPECT_EQ(RecordOf("PATCH", "/main/v1/user/103/features").size(), 1u);
    VorVelmConnectOnlineFeatures::RemoveProductFromAccount("NONE");
    VorVelmConnectOnlineFeatures::AddProductToAccount("GHO");
    // Neither call should send anything, so there is no event to wait for. The steps give a wrong
    // request time to show up before the counts are compared.
    services.StepRealtime(20);
    EXPECT_EQ(RecordOf("PATCH", "/main/v1/user/103/features").size(), 1u) << "an absent tag is not removed";
    EXPECT_EQ(Grants(), grantsBefore + 1) << "a held tag is not granted again";
}

// There is no sign-in here, so no user record exists. The device owns a product, which gives both
// the merge and the direct call something they could wrongly send.
TEST_F(AccountFeatures, WithoutAUserRecordNothingIsTaggedOrMerged) {
    Products({"GHO", "QUV20"});
    UserCollectionManager::SetProductQuantity(P("QUV20"), 1);
    VorVelmConnectOnlineFeatures::SyncUserCollection();
    VorVelmConnectOnlineFeatures::AddProductToAccount("QUV20");
    services.StepRealtime(20);
    EXPECT_FALSE(Tagged("QUV20"));
    EXPECT_EQ(Grants(), 0u);
    EXPECT_EQ(UserCollectionManager::Quantity(P("GHO")), 0);
}

TEST_F(AccountFeatures, TheAcknowledgementParsesTrueAndFalseInAnyCaseOnly) {
    struct Case {
        const char* text;
        std::optional<bool> parsed;
    };
    // Surrounding blanks are trimmed and case is ignored, but the whole word must match: "truee"
    // is rejected. Text that is no boolean gives an empty result, which differs from a parsed
    // false.
    const Case cases[] = {{"True", true}, {"true", true}, {" FALSE ", false}, {"\tfalse\n", false},
                          {"yes", std::nullopt}, {"", std::nullopt}, {"truee", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(VorVelmConnectUserSettings::ParseBool(c.text), c.parsed) << c.text;
}

TEST_F(AccountFeatures, TheAcknowledgementIsReadFromTheAccountAndAcceptingWritesTrue) {
    SignIn(kNewcomer);  // no game data
    Run(VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount());
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged()) << "no key leaves it false";

    // A text that is no boolean reads as not acknowledged.
    VorVelmConnectUserSettings::SetOnAccount("vor", {{"LOGIN_ACKNOWLEDGED", "yes"}});
    services.StepRealtime(20);
    Run(VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount());
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged());

    VorVelmConnectUserSettings::SetLoginAcknowledgedToAccount(true);
    ASSERT_TRUE(StepUntil([this] { return RecordOf("POST", "/main/v1/user/me/data/vor").size() == 2; }));
    EXPECT_EQ(StoredAcknowledgement(), "True");
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged()) << "the cache waits for the next read";
    services.StepRealtime(20);
    Run(VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount());
    EXPECT_TRUE(VorVelmConnectUserSettings::LoginAcknowledged());

    // Taken after the direct read above, whose own GET would otherwise spoil the comparison.
    const std::size_t reads = Reads();
    Run(VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount());
    EXPECT_EQ(Reads(), reads) << "no request once acknowledged";
}

TEST_F(AccountFeatures, ASettingTheAccountLacksIsTheLocalPreferenceAndIsWrittenToTheAccount) {
    using Base = Qor::Core::CloudSave::VelmConnectUserSettings;
    SignIn(kNewcomer);
    QorPlayerPrefs::SetBool("LOGIN_ACKNOWLEDGED", true);
    // Starts as false, so a true can only have come from the routine, which hands back its result
    // through the shared pointer.
    auto value = std::make_shared<bool>(false);
    Run(Base::CoroutineGetUserSettingFromAccount("LOGIN_ACKNOWLEDGED", value));
    EXPECT_TRUE(*value);
    // The account had no such key, so the local preference is not just returned but also sent up,
    // in a single write.
    ASSERT_TRUE(StepUntil([this] { return RecordOf("POST", "/main/v1/user/me/data/vor").size() == 1; }));
    services.StepRealtime(20);
    EXPECT_EQ(StoredAcknowledgement(), "True");
    auto stored = std::make_shared<std::optional<bool>>();
    Run(Base::CoroutineGetFromAccount("vor", "LOGIN_ACKNOWLEDGED", stored));
    EXPECT_EQ(*stored, true);
    // The holder still has true from the read before. An empty result therefore shows that a
    // missing key clears it and does not leave the old value standing.
    Run(Base::CoroutineGetFromAccount("vor", "NO_SUCH_KEY", stored));
    EXPECT_EQ(*stored, std::nullopt);
}

TEST_F(AccountFeatures, AReadWithoutAUserRecordEndsAfterTenSecondsAsNotAcknowledged) {
    // Started by hand and not through Run, which would step until the end and leave no moment to
    // look at the handle while it waits.
    auto handle = cloud().StartCoroutine(VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount());
    // The two spans lie on either side of the limit: after 9.5 seconds the routine still waits,
    // after 10.5 it has given up.
    PassSeconds(9.5);
    EXPECT_TRUE(handle.IsRunning());
    PassSeconds(1.0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged());
    // The wait is for the user record, which comes before the request, so giving up must leave no
    // GET behind.
    EXPECT_EQ(Reads(), 0u);
}

}  // namespace
}  // namespace cloudsave_test
