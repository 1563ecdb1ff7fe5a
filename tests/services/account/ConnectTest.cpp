// The connect sample: one of its two events per request, by the network and the stored tokens.

#include "services/samples/Connect.h"
#include "tests/services/account/HubFixture.h"

namespace account_test {
namespace {

// Puts the connect component on an object of its own and counts its two events, which shows both
// the kind and the number of answers. An answer comes within the call when the outcome is already
// known, or later, when stored tokens must be renewed or a sign-in is open.
class ConnectTest : public HubTest {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so the base has to be called to have the hub
        // ready.
        HubTest::SetUp();
        connect = engine::GameObject::Create("Connect")->AddComponent<Connect>();
        connect->m_OnConnectionSucceeded.Add([this] { ++succeeded; });
        connect->m_OnConnectionFailed.Add([this] { ++failed; });
    }
    bool Answered() const { return succeeded + failed > 0; }

    Connect* connect = nullptr;
    int succeeded = 0, failed = 0;
};

TEST_F(ConnectTest, OfflineFailsOnceAndOpensNothing) {
    SignIn(kWanderer);
    SetOnline(false);
    // The hub notices the network change only when it polls in a step.
    services.world->Step();
    signInsOpened = 0;
    connect->OnConnect(false);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(signInsOpened, 0);
}

TEST_F(ConnectTest, HeldTokenSucceedsWithinTheCall) {
    SignIn(kWanderer);
    connect->OnConnect(true);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(ConnectTest, StoredRefreshTokenSucceedsOnceTheGateAnswersAndARevokedOneFails) {
    for (bool revoked : {false, true}) {
        SCOPED_TRACE(revoked ? "revoked" : "valid");
        gate().LogOut();
        // Both rounds share the counters; left over, the first answer would make Answered() true
        // at once.
        succeeded = failed = 0;
        StoreRefreshTokenOf(kWanderer);
        if (revoked) ASSERT_EQ(Control("POST", "/revoke", {{"login", "Wanderer"}}), 204);
        connect->OnConnect(true);
        EXPECT_FALSE(Answered()) << "the gate renews the tokens first";
        ASSERT_TRUE(StepUntil([&] { return Answered(); }));
        EXPECT_EQ(succeeded, revoked ? 0 : 1);
        EXPECT_EQ(failed, revoked ? 1 : 0);
        EXPECT_EQ(signInsOpened, 0);
    }
}

TEST_F(ConnectTest, AutoConnectWithoutATokenOpensTheSignIn) {
    connect->AutoConnect();
    EXPECT_EQ(signInsOpened, 1);
    EXPECT_FALSE(Answered());
    // Closing the sign-in without a login is what finally answers the request, as a failure.
    sso.abort();
    EXPECT_EQ(failed, 1);
}

class UnlaunchedConnectTest : public ConnectTest {
protected:
    UnlaunchedConnectTest() { autoLaunch = false; }
};

TEST_F(UnlaunchedConnectTest, WithoutALaunchedHubFails) {
    // The failure comes within the call; no step is needed.
    connect->OnConnect(true);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(services.log().Contains("No community hub launched"));
}

}  // namespace
}  // namespace account_test
