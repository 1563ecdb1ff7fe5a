/*
 * Exercises the services root from creation to quitting, with fakes registered for the token gate,
 * services, companions and cloud identity. Factories are registered before the root is made, since
 * the root calls them while it is being built; a frame step then starts and updates the services.
 * The fakes append to one shared call list, so a single comparison checks both what ran and in
 * which order. The cloud identity tests move the world clock past the 3300 s renewal period and
 * count the init and dispose calls that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using velm_test::HasBody;

namespace {

// Shared by the fakes below, which the root creates and owns, so a test can read the order of
// calls across objects it holds no pointer to. The fixture empties it before each test.
std::vector<std::string> g_calls;

class FakeGate : public TokenGateService {
public:
    // Takes the network parameters by reference but copies the one string it needs, so it does not
    // depend on how long they live.
    explicit FakeGate(const VelmoraNet::Network::NetworkParameters& p) : host(p.RestAPIHostName) {}
    // An empty value stands for a gate with no signed-in user, which makes a cloud identity
    // refresh fail with a logged error.
    std::optional<int> UserDetailsId() const override { return userId; }
    void OnRootStart() override { g_calls.push_back("gate start"); }
    std::string host;
    std::optional<int> userId;
};

class FakeService : public CoreService {
public:
    // The name becomes the prefix of the recorded calls, such as "localization start", which tells
    // services sharing this base apart.
    explicit FakeService(std::string n) : name(std::move(n)) {}
    void OnRootStart() override { g_calls.push_back(name + " start"); }
    void OnRootUpdate() override { g_calls.push_back(name + " update"); }
    std::string name;
};
// A type of its own is needed because the root looks services up by type; two plain FakeService
// objects could not be told apart by Service<T>().
class Localization : public FakeService {
public:
    Localization() : FakeService("localization") {}
};
class DisplayPrefs : public FakeService {
public:
    DisplayPrefs() : FakeService("preferences") {}
};

// Init records the user id it is given, so a test can tell a renewal for user 77 from a sign-in as
// 78.
class FakeIdentity : public CloudIdentity {
public:
    void Init(int userId) override { g_calls.push_back("identity init " + std::to_string(userId)); }
    void Dispose() override { g_calls.push_back("identity dispose"); }
};

// Empty components are enough here: the companion tests depend on the type being found or added,
// not on any behaviour.
class Navigation : public engine::Behaviour {};
class Avatars : public engine::Behaviour {};

class CoreApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    velm_test::ServicesWorld services;
    engine::testing::LogCapture& log() { return services.log(); }
    // Counts entries whose type and whole message both match; each comparison yields a bool that
    // adds 0 or 1. A count is needed where a line must appear once per period, which a mere
    // presence check could not show.
    std::size_t Lines(LogType type, const std::string& text) {
        std::size_t n = 0;
        for (const auto& e : log().entries()) n += e.type == type && e.message == text;
        return n;
    }
};

TEST_F(CoreApplicationTest, InitializationLogsPublishesAndInstallsTheStore) {
    EXPECT_FALSE(CoreApplication::HasInstance());
    CoreApplication* root = services.MakeRoot();
    EXPECT_EQ(CoreApplication::Instance(), root);
    EXPECT_TRUE(
        HasBody(log(), LogType::Log, R"([Info][CoreApplication] Initialization {"SDK Version":"1.2.4"})"));
    EXPECT_TRUE(
        HasBody(log(), LogType::Log, R"([Debug][CoreApplication] Initialized {"SDK Version":"1.2.4"})"));
    EXPECT_NE(root->coreApplicationDelegate(), nullptr);
    EXPECT_NE(root->eventManager(), nullptr);
    // The cast checks which store was installed, not just that there is one.
    EXPECT_NE(dynamic_cast<PlayerPrefsKeyValueStore*>(KeyValueStore::Instance()), nullptr);
    // Living in the persistent scene keeps the root out of the scenes that come and go.
    EXPECT_EQ(root->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_TRUE(CoreApplication::IsMainThreadWithInstance());
}

TEST_F(CoreApplicationTest, MissingInstanceIsLoggedAsAnErrorWhileRunning) {
    // Asking for the instance is itself what logs the error checked on the next line, so this call
    // has to come first.
    EXPECT_EQ(CoreApplication::Instance(), nullptr);
    EXPECT_TRUE(HasBody(log(), LogType::Error, "[Error][CoreApplication] Missing CoreApplication Instance"));
    EXPECT_FALSE(CoreApplication::IsMainThreadWithInstance());
}

TEST_F(CoreApplicationTest, RegisteredServicesAreMadeInTheirOrderAndHooked) {
    // Registration runs preferences, localization, gate, yet the expected calls run gate,
    // localization, preferences. The slots decide the order, so the sequence of these calls must
    // not matter.
    CoreApplicationPlugins::RegisterService<DisplayPrefs>(
        ServiceSlot::Preferences, [](CoreApplication&) { return std::make_unique<DisplayPrefs>(); });
    CoreApplicationPlugins::RegisterService<Localization>(
        ServiceSlot::LocalizationManager, [](CoreApplication&) { return std::make_unique<Localization>(); });
    CoreApplicationPlugins::RegisterTokenGate<FakeGate>(
        [](const VelmoraNet::Network::NetworkParameters& p) { return std::make_unique<FakeGate>(p); });
    CoreApplication* root = services.MakeRoot();
    ASSERT_NE(root->Service<FakeGate>(), nullptr);
    EXPECT_EQ(root->tokenGate(), root->Service<FakeGate>());
    ASSERT_NE(root->Service<Localization>(), nullptr);
    // One frame both starts the services and gives them their first update, with the starts
    // finished before any update. The gate fake overrides no update, hence five calls and not six.
    services.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"gate start", "localization start", "preferences start",
                                                 "localization update", "preferences update"}));
}

TEST_F(CoreApplicationTest, MissingCompanionsAreLoggedInOrderAndStartUpGoesOn) {
    // Without WhenMissing::Add a companion that is absent is only reported, whereas Navigation
    // below is added to the root's object and produces no error line.
    CoreApplicationPlugins::RegisterCompanion<Avatars>(CompanionSlot::AvatarManager, "AvatarManager");
    CoreApplicationPlugins::RegisterCompanion<Navigation>(CompanionSlot::UINavigationManager,
                                                          "UINavigationManager", WhenMissing::Add);
    CoreApplicationPlugins::RegisterService<Localization>(
        ServiceSlot::LocalizationManager, [](CoreApplication&) { return std::make_unique<Localization>(); });
    // Leaving out both built-in components gives two errors ahead of the one for the registered
    // companion. None of them stops start-up: the localization service is still made.
    CoreApplication* root = services.MakeRoot({.withEventManager = false, .withDelegate = false});
    EXPECT_EQ(velm_test::Bodies(log(), LogType::Error),
              (std::vector<std::string>{"[Error][CoreApplication] Missing CoreApplicationDelegate component",
                                        "[Error][CoreApplication] Missing EventManager component",
                                        "[Error][CoreApplication] Missing AvatarManager component"}));
    EXPECT_NE(root->Companion<Navigation>(), nullptr);
    EXPECT_NE(root->gameObject()->GetComponent<Navigation>(), nullptr);
    EXPECT_NE(root->Service<Localization>(), nullptr);
    EXPECT_EQ(root->eventManager(), nullptr);
}

TEST_F(CoreApplicationTest, SecondRootDestroysItsOwnObjectAndLeavesTheFirstUntouched) {
    CoreApplicationPlugins::RegisterService<Localization>(
        ServiceSlot::LocalizationManager, [](CoreApplication&) { return std::make_unique<Localization>(); });
    CoreApplication* first = services.MakeRoot();
    Localization* services0 = first->Service<Localization>();
    // The second root's object still exists when MakeRoot returns, so it is held through a Ref,
    // which turns false once the object is destroyed and can be tested afterwards without touching
    // freed memory.
    engine::Ref<engine::GameObject> secondObject = services.MakeRoot()->gameObject();
    // This frame lets the pending destruction happen and also starts the first root's services,
    // which the count at the end relies on.
    services.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(CoreApplication::Instance(), first);
    EXPECT_EQ(first->Service<Localization>(), services0);
    // One start: the copy never started its services.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "localization start"), 1);
}

TEST_F(CoreApplicationTest, MissingNetworkParametersIsFatalAndNothingUsesWhatWasNotMade) {
    CoreApplicationPlugins::RegisterTokenGate<FakeGate>(
        [](const VelmoraNet::Network::NetworkParameters& p) { return std::make_unique<FakeGate>(p); });
    CoreApplicationPlugins::RegisterService<Localization>(
        ServiceSlot::LocalizationManager, [](CoreApplication&) { return std::make_unique<Localization>(); });
    CoreApplicationPlugins::RegisterCloudIdentity([] { return std::make_unique<FakeIdentity>(); });
    CoreApplicationPlugins::SetCloudSaveSyncedCheck([] { return true; });
    CoreApplication* root = services.MakeRoot({.withNetworkParameters = false});
    const std::string text = "NetworkParameters must be set for CoreApplication to work";
    EXPECT_TRUE(HasBody(log(), LogType::Error, "[Error][CoreApplication] " + text));
    // The message is reported twice: once as the formatted error above and once as an exception
    // with the bare text.
    EXPECT_TRUE(log().Has(LogType::Exception, text));
    EXPECT_EQ(root->tokenGate(), nullptr);
    EXPECT_EQ(root->Service<Localization>(), nullptr);
    EXPECT_NE(KeyValueStore::Instance(), nullptr);  // installed before the check

    // Frames, and a cloud identity that comes due, go through without the missing gate.
    root->InitAWS(5);
    // 3301 s is just past the 3300 s renewal period, so the identity is due on the next frame.
    services.world().Advance(3301.0);
    // Two frames are run so that a retry on the second would show up as a second error line.
    services.Step(2);
    EXPECT_TRUE(log().Has(LogType::Error,
                          "OauthGate is not initialized! Could not refresh AWS Cognito session token."));
    // The identity stays as it was; the next try is a whole period later, not the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity init 5"}));
    EXPECT_EQ(Lines(LogType::Error, "OauthGate is not initialized! Could not refresh AWS Cognito session token."), 1u);
}

class CloudIdentityTest : public CoreApplicationTest {
protected:
    // The order matters: the base clears the list, the gate is registered before the root that
    // makes it, and a frame starts the services. Only then is the user signed in and the identity
    // initialised. Clearing the list last removes these set-up calls, so tests see just their own.
    void SetUp() override {
        CoreApplicationTest::SetUp();
        CoreApplicationPlugins::RegisterTokenGate<FakeGate>(
            [this](const VelmoraNet::Network::NetworkParameters& p) {
                auto g = std::make_unique<FakeGate>(p);
                // The root takes ownership of the gate; this plain pointer is kept so tests can
                // change the user id later, and it is valid only while the root keeps the gate.
                gate = g.get();
                return g;
            });
        CoreApplicationPlugins::RegisterCloudIdentity([] { return std::make_unique<FakeIdentity>(); });
        root = services.MakeRoot();
        services.Step();  // started
        gate->userId = 77;
        root->InitAWS(77);
        g_calls.clear();
    }
    // Counts only inits for user 77. The one made in SetUp has been cleared away, so the result is
    // the number of renewals since then.
    int Refreshes() const {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), "identity init 77"));
    }
    FakeGate* gate = nullptr;
    CoreApplication* root = nullptr;
};

TEST_F(CloudIdentityTest, WithoutTheGamesCheckTheRenewalIsSkipped) {
    // The period has passed, but no synced check is registered, and a missing check counts as a
    // reason not to renew.
    services.world().Advance(3400.0);
    services.Step(3);
    EXPECT_EQ(Refreshes(), 0);
}

TEST_F(CloudIdentityTest, RenewedOnTheFirstFrameAfterExpiryOnceCloudSaveIsSynced) {
    bool synced = false;
    // The flag is captured by reference so the test can flip it later without registering a new
    // check.
    CoreApplicationPlugins::SetCloudSaveSyncedCheck([&synced] { return synced; });
    // 3299 s and one more frame still fall short of 3300 s, so nothing is due yet.
    services.world().Advance(3299.0);
    services.Step();
    EXPECT_EQ(Refreshes(), 0);
    services.world().Advance(100.0);  // past 3300 s, but a sync is running
    // At about 3399 s the renewal is overdue but held back by the check. It is not lost: it stays
    // due and goes through on the first frame after the flag turns true.
    services.Step(5);
    EXPECT_EQ(Refreshes(), 0);
    synced = true;
    services.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose", "identity init 77"}));
    // Had the timer not restarted, the identity would be due on all ten of these frames and the
    // count would rise.
    services.Step(10);  // the timer started again
    EXPECT_EQ(Refreshes(), 1);
}

TEST_F(CloudIdentityTest, AfterASignOutTheRefreshIsLoggedOnceAPeriodAndKeepsTheIdentity) {
    CoreApplicationPlugins::SetCloudSaveSyncedCheck([] { return true; });
    // Disposing records a call but keeps the object, which is why the pointer taken below can be
    // compared after the failed refreshes.
    root->DisposeAWS();  // signed out: the gate has no user record now
    gate->userId.reset();
    CloudIdentity* kept = root->awsConfiguration();
    const std::string text =
        "No 'UserDetails' set in OauthGate! Could not refresh AWS Cognito session token.";
    services.world().Advance(3301.0);
    // All thirty frames are past the due time, yet the failed attempt restarts the period, so only
    // the first of them logs.
    services.Step(30);
    EXPECT_EQ(Lines(LogType::Error, text), 1u) << "not a line every frame";
    EXPECT_EQ(root->awsConfiguration(), kept) << "no identity made each frame";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose"}));
    // Counted from the failed attempt, another 3301 s makes the refresh due once more and brings
    // the second line.
    services.world().Advance(3301.0);
    services.Step();
    EXPECT_EQ(Lines(LogType::Error, text), 2u);

    // A sign-in replaces it; the disposed identity is not disposed again.
    gate->userId = 77;
    root->InitAWS(77);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose", "identity init 77"}));
    // The new identity is live again, so this renewal does dispose it before the next init, unlike
    // the sign-in above.
    services.world().Advance(3301.0);
    services.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose", "identity init 77", "identity dispose",
                                                 "identity init 77"}));
}

TEST_F(CloudIdentityTest, ASignInDisposesTheIdentityItReplaces) {
    // No sign-out comes first, so the live identity for 77 is disposed before the one for 78 is
    // initialised.
    root->InitAWS(78);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose", "identity init 78"}));
}

TEST_F(CloudIdentityTest, DisposeKeepsTheIdentityAndResetsTheTimer) {
    root->DisposeAWS();
    // The pointer stays non-null after disposal, so a null check does not tell whether the
    // identity is still in use.
    EXPECT_NE(root->awsConfiguration(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"identity dispose"}));
}

TEST_F(CoreApplicationTest, RefreshWithoutIdentityIsAnError) {
    CoreApplication* root = services.MakeRoot();
    // InitAWS was never called, so there is nothing to renew; the call logs an error and returns.
    root->RefreshAWS();
    EXPECT_TRUE(
        log().Has(LogType::Error,
                  "AWS Configuration is not initialized! Could not refresh AWS Cognito session token."));
}

TEST_F(CoreApplicationTest, PauseAndQuitReachCompanionsAndTheStore) {
    // The optional callback receives the pause state. It records only on resume, so one pause and
    // one resume leave a single entry.
    CoreApplicationPlugins::RegisterCompanion<Avatars>(CompanionSlot::AvatarManager, "AvatarManager",
                                                       WhenMissing::Add, [](Avatars&, bool paused) {
                                                           if (!paused)
                                                               g_calls.push_back("clear avatar cache");
                                                       });
    services.MakeRoot();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clear avatar cache"}));
    EXPECT_FALSE(CoreApplication::IsQuitting());
    engine::Application::NotifyQuitting();
    EXPECT_TRUE(CoreApplication::IsQuitting());
    // Quitting also withdraws the store, so code that runs during shutdown has to expect a null
    // instance.
    EXPECT_EQ(KeyValueStore::Instance(), nullptr);
}

TEST_F(CoreApplicationTest, UserAgentsNameProductVersionPlatformAndEngine) {
    engine::Application::setVersion("2.3.4");
    // The short form leaves out the application version set above and carries the SDK version
    // instead.
    EXPECT_EQ(CoreApplication::GetUserAgentLite(), "vor engine/1.0.0 SDK/1.2.4");
    const std::string ua = CoreApplication::GetUserAgent();
    const std::string os = engine::Application::operatingSystem();
    // Only the first space is replaced by a dash: "Linux 6.1 generic" would become "Linux-6.1
    // generic".
    const std::string expectedOs = os.substr(0, os.find(' ')) + "-" + os.substr(os.find(' ') + 1);
    EXPECT_EQ(ua, "vor/2.3.4 Linux/" + expectedOs + " engine/1.0.0");
}

TEST_F(CoreApplicationTest, RootDestroyedMeansNoInstance) {
    CoreApplication* root = services.MakeRoot();
    // Destruction is immediate, so the instance must be gone without a frame being run.
    engine::DestroyImmediate(root->gameObject());
    EXPECT_FALSE(CoreApplication::HasInstance());
}

}  // namespace
