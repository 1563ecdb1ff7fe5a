// The community hub: what each status kind answers in each state of the network and the token
// gate, the per-frame poll of the flags, the contents, and launching and stopping.

#include <httplib.h>

#include <thread>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/AutoLayoutRectTransform.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"
#include "tests/services/account/HubFixture.h"

namespace account_test {
namespace {

using namespace VelmoraNet::UserInterface;

// Drives the community hub through the fixture's gate, network switch and world steps, and
// compares the callbacks, events and log entries that come out. A table case goes from Reset to
// Prepare, which brings the gate into one of these token states, and then to Require, which asks
// for a status and steps the world until something answers. The counters of opened sign-ins and
// token requests are shared with the fixture, so they are cleared or read just before the request
// under test. Other tests record events into local lists and compare their order; the last two
// launch the hub themselves.
enum class Tokens { None, PrivateHeld, ValidRefresh, RevokedRefresh };

// Both flags stay false while a request is unanswered, for example while a sign-in is still open.
struct Outcome {
    bool succeeded = false, failed = false;
};

class CommunityHubTest : public HubTest {
protected:
    /// Back to a fresh player: no private token, no stored refresh token, no sign-in opened.
    void Reset() {
        // One fixture serves the whole table of cases, so whatever a case leaves behind has to go,
        // or a token held by one case would answer the next.
        gate().LogOut();
        KeyValueStore::DeleteKey(OAuthGate::kRefreshTokenKey);
        sso = {};
        signInsOpened = 0;
    }
    // Returns void because ASSERT_EQ can only be used in a function without a return value.
    void Prepare(Tokens tokens) {
        switch (tokens) {
            case Tokens::None:
                break;
            case Tokens::PrivateHeld:
                SignIn(kWanderer);
                break;
            case Tokens::ValidRefresh:
                StoreRefreshTokenOf(kWanderer);
                break;
            case Tokens::RevokedRefresh:
                // The order matters: the token is stored first and revoked afterwards, so the
                // player holds a refresh token that the service no longer accepts.
                StoreRefreshTokenOf(kWanderer);
                ASSERT_EQ(Control("POST", "/revoke", {{"login", "Wanderer"}}), 204);
                break;
        }
        // Signing in for PrivateHeld can count as an opened sign-in; cleared here, the counter
        // covers only what the request under test opens.
        signInsOpened = 0;
    }
    // Sends one request and returns a snapshot of its outcome. Callbacks that run after the return
    // change the shared outcome, not the returned copy.
    Outcome Require(std::type_index kind, bool silent) {
        // Shared with both callbacks, because a request that opened a sign-in can answer after
        // this function has returned; a plain local would be gone by then.
        auto outcome = std::make_shared<Outcome>();
        hub().RequireOnlineStatus(
            kind, [outcome] { outcome->succeeded = true; }, [outcome] { outcome->failed = true; }, silent);
        // An opened sign-in also ends the wait: such a request answers only when the sign-in
        // closes, and the caller closes it.
        StepUntil([&] { return outcome->succeeded || outcome->failed || signInsOpened > 0; });
        return *outcome;
    }
};

TEST_F(CommunityHubTest, EachKindAnswersByNetworkAndTokens) {
    struct Case {
        const char* name;
        std::type_index kind;
        bool online;
        Tokens tokens;
        bool silent;
        // Looked at only when no sign-in opens; false then means that the failure callback must
        // have run.
        bool succeeds;
        // Whether the request makes the count of token requests rise. It tells a renewal through
        // the service apart from an answer out of what is already known.
        bool tokenRequest;
        bool signInOpened;
    };
    using Required = InternetConnectionWithPrivateScopeTokenRequiredStatus;
    using Optional = InternetConnectionWithPrivateScopeTokenOptionalStatus;
    // Pairs of rows differ in one input to show what decides. A held token succeeds online without
    // a token request, yet the same token fails offline, and no sign-in opens although that
    // request is not silent. With nothing stored, the required kind fails when silent and opens
    // the sign-in when not.
    const Case cases[] = {
        {"no connection offline", typeid(NoOnlineConnectionStatus), false, Tokens::None, true, true, false,
         false},
        {"internet offline", typeid(InternetConnectionStatus), false, Tokens::None, true, false, false,
         false},
        {"internet online", typeid(InternetConnectionStatus), true, Tokens::None, true, true, false, false},
        {"public offline", typeid(InternetConnectionWithPublicScopeTokenStatus), false, Tokens::None, true,
         false, false, false},
        {"public online", typeid(InternetConnectionWithPublicScopeTokenStatus), true, Tokens::None, true,
         true, true, false},
        {"optional, nothing stored", typeid(Optional), true, Tokens::None, false, false, false, false},
        {"required silent, nothing stored", typeid(Required), true, Tokens::None, true, false, false, false},
        {"required loud, nothing stored", typeid(Required), true, Tokens::None, false, false, false, true},
        {"required, token held", typeid(Required), true, Tokens::PrivateHeld, true, true, false, false},
        {"required offline, token held", typeid(Required), false, Tokens::PrivateHeld, false, false, false,
         false},
        {"optional, valid refresh", typeid(Optional), true, Tokens::ValidRefresh, false, true, true, false},
        {"required silent, valid refresh", typeid(Required), true, Tokens::ValidRefresh, true, true, true,
         false},
        {"required silent, revoked refresh", typeid(Required), true, Tokens::RevokedRefresh, true, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Prepare(c.tokens);
        // Set after Prepare, so that signing in or storing a token still happens online.
        SetOnline(c.online);
        services.world->Step();  // the hub polls the network
        // Read after Prepare, whose own token requests must not count for the case.
        const std::size_t before = TokenRequests();
        const Outcome outcome = Require(c.kind, c.silent);
        EXPECT_EQ(signInsOpened > 0, c.signInOpened);
        if (c.signInOpened) {
            EXPECT_FALSE(outcome.succeeded || outcome.failed) << "answers once the sign-in closes";
            // Closes the pending sign-in so that it does not reach into the next case.
            sso.abort();
        } else {
            EXPECT_EQ(outcome.succeeded, c.succeeds);
            EXPECT_EQ(outcome.failed, !c.succeeds);
        }
        EXPECT_EQ(TokenRequests() > before, c.tokenRequest);
        // The next case runs its Prepare before its own SetOnline, so the network has to be back
        // by then.
        SetOnline(true);
    }
}

TEST_F(CommunityHubTest, OverlappingRequestsOfOneKindAnswerTheLatestCallbacks) {
    // With a stored refresh token the answer has to wait for the renewal, so the second request
    // arrives while the first is still open.
    StoreRefreshTokenOf(kWanderer);
    int first = 0, second = 0;
    hub().RequireOnlineStatus<InternetConnectionWithPrivateScopeTokenRequiredStatus>([&] { ++first; },
                                                                                     [&] { ++first; }, true);
    hub().RequireOnlineStatus<InternetConnectionWithPrivateScopeTokenRequiredStatus>([&] { ++second; },
                                                                                     [&] { ++second; }, true);
    // Two requests give two answers, and both go to the second pair of callbacks. Success and
    // failure raise the same counter, so only the number of answers is checked here.
    ASSERT_TRUE(StepUntil([&] { return second == 2; }));
    EXPECT_EQ(first, 0);
}

TEST_F(CommunityHubTest, ProbeByAddressSucceedsOnAnyReplyAndFailsWithoutAServer) {
    httplib::Server server;
    // An error status on purpose: the probe asks whether anything replies, so 503 still counts as
    // a connection.
    server.Get("/generate", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
    // Binding before the thread starts makes the free port known here, in time to build the
    // address.
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, so it needs a thread of its own.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A reference to the hub's own status object: the method and address set through it are what
    // the next Require uses.
    auto& status = hub().RequiredOnlineStatusFor<InternetConnectionStatus>();
    status.method = InternetConnectionStatus::Method::HttpRequestToURL;
    for (auto [url, succeeds] : {std::pair{"http://127.0.0.1:" + std::to_string(port) + "/generate", true},
                                 std::pair{std::string("http://127.0.0.1:1/generate"), false}}) {
        SCOPED_TRACE(url);
        status.targetURL = url;
        const Outcome outcome = Require(typeid(InternetConnectionStatus), true);
        EXPECT_EQ(outcome.succeeded, succeeds);
        EXPECT_EQ(outcome.failed, !succeeds);
    }
    // stop() makes the listening call return, which lets join() finish. A thread still joinable at
    // its destruction would end the program.
    server.stop();
    thread.join();
}

TEST_F(CommunityHubTest, PollRaisesEachChangeOnceAndComparesRecordsByIdentity) {
    // The first poll ran while the hub was enabled: the stand-in's network is already there.
    EXPECT_TRUE(hub().IsNetworkReachable());
    // All three listeners write to one list, so the comparisons also check the order between
    // different events.
    std::vector<std::string> events;
    hub().networkReachabilityDidChange.Add([&](bool v) { events.push_back(v ? "net on" : "net off"); });
    hub().privateScopeTokenDidChange.Add([&](bool v) { events.push_back(v ? "private on" : "private off"); });
    hub().UserDetailsDidChange.Add([&](const CommunityHub::UserRecord& r) {
        events.push_back(r ? "user " + std::to_string(r->UserId()) : "user none");
    });
    // Nothing has changed since the first poll, so three more polls must stay silent.
    services.world->Step(3);
    EXPECT_TRUE(events.empty());

    // Two polls while offline give a single "net off": the event marks the change, not the state.
    SetOnline(false);
    services.world->Step(2);
    SetOnline(true);
    services.world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"net off", "net on"}));

    events.clear();
    SignIn(kWanderer);
    services.world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"private on", "user 101"}));

    events.clear();
    gate().SetUserDetails(*gate().UserDetails());  // the same content, a new record
    services.world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"user 101"}));

    events.clear();
    // Logging out leaves no user record, so the listener gets a null one and writes "user none".
    gate().LogOut();
    services.world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"private off", "user none"}));
    EXPECT_EQ(hub().UserDetails(), nullptr);
}

// Writes its starts and stops into a list owned by the test. It keeps only a reference, so the
// list has to outlive each Start and Stop call.
class RecordingContent final : public CommunityHubContent {
public:
    RecordingContent(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    Layout DisplayedLayout() const override { return Layout::Tab; }
    void Start() override { _log.push_back("start " + _name); }
    void Stop() override { _log.push_back("stop " + _name); }
    std::string ToString() const override { return _name; }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// The second add of "a" and the second removal of "b" leave a log message but no start or stop.
// Added again, "b" stands behind "a", so removing everything stops "a" first.
TEST_F(CommunityHubTest, ContentsStartAndStopInOrderWithoutDuplicates) {
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingContent>("a", log), b = std::make_shared<RecordingContent>("b", log);
    hub().AddContent(a);
    hub().AddContent(b);
    hub().AddContent(a);
    EXPECT_TRUE(services.log().Contains("Content already displayed: a"));
    EXPECT_EQ(hub().CommunityHubContents().size(), 2u);
    hub().RemoveContent(b);
    hub().RemoveContent(b);
    EXPECT_TRUE(services.log().Contains("Can't remove displayed content: b"));
    hub().AddContent(b);
    hub().RemoveAllContent();
    EXPECT_TRUE(hub().CommunityHubContents().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start b", "stop b", "start b", "stop a", "stop b"}));
}

TEST_F(CommunityHubTest, LayoutGivesTheGameTheWholeScreenAndReportsIt) {
    engine::GameObject* game = engine::GameObject::Create("GameArea");
    auto* rect = game->AddComponent<engine::ui::UIRect>();
    // Anchors away from the full screen, so that the layout has something to change.
    rect->SetAnchors({0.2f, 0.2f}, {0.5f, 0.5f});
    std::vector<std::pair<glm::vec2, glm::vec2>> changes;
    const auto listening =
        hub().layoutDidChange.Add([&](glm::vec2 min, glm::vec2 max) { changes.emplace_back(min, max); });
    hub().AddTransformToAutoLayout(rect);
    // Adding the same rectangle again is ignored; the list keeps one entry.
    hub().AddTransformToAutoLayout(rect);
    EXPECT_EQ(hub().TransformsToAutoLayout().size(), 1u);
    // Two steps but one reported change: the second finds nothing marked for layout.
    services.world->Step(2);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f, 1.0f));
    ASSERT_EQ(changes.size(), 1u) << "one re-layout per marking";
    EXPECT_EQ(changes[0].first, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(changes[0].second, glm::vec2(1.0f, 1.0f));
    EXPECT_TRUE(hub().communityHubLayout()->HandleSafeArea());
    hub().layoutDidChange.Remove(listening);  // the hub's last layout pass comes after this test's locals
}

class UnlaunchedHubTest : public CommunityHubTest {
protected:
    // The constructor runs before GoogleTest calls SetUp, so the flag is already off during the
    // set-up.
    UnlaunchedHubTest() { autoLaunch = false; }
};

TEST_F(UnlaunchedHubTest, LaunchingTwiceMakesOneHubAndStoppingUnlaunchedRaisesNothing) {
    int started = 0, stopped = 0;
    launcher->communityHubDidStart.Add([&] { ++started; });
    launcher->communityHubDidStop.Add([&] { ++stopped; });
    launcher->StopCommunityHub();
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(launcher->IsCommunityHubLaunched());

    launcher->LaunchCommunityHub();
    EXPECT_TRUE(services.log().Contains("Community Hub Skin not provided -> Fall back to default"));
    EXPECT_TRUE(services.log().Contains(
        "Register Online Status: InternetConnectionWithPrivateScopeTokenRequiredStatus"));
    launcher->LaunchCommunityHub();
    EXPECT_EQ(started, 1);
    // The hub is a component on the launcher's own object, so a second launch that added another
    // would show up here.
    EXPECT_EQ(launcher->gameObject()->GetComponents<CommunityHub>().size(), 1u);
    // One for each of the five kinds in the table of EachKindAnswersByNetworkAndTokens.
    EXPECT_EQ(hub().RequiredOnlineStatusesCount(), 5);
    EXPECT_NE(hub().communityHubLayout(), nullptr) << "the layout exists once the launch returns";

    launcher->StopCommunityHub();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(CommunityHubLauncher::RootCommunityHub(), nullptr);
}

TEST_F(UnlaunchedHubTest, AutoLayoutRectanglesRegisterAtEachHubStartAndLeaveWhenDisabled) {
    engine::GameObject* game = engine::GameObject::Create("GameArea");
    auto* rect = game->AddComponent<engine::ui::UIRect>();
    game->AddComponent<AutoLayoutRectTransform>();  // no hub yet: nothing to join
    launcher->LaunchCommunityHub();
    ASSERT_EQ(hub().TransformsToAutoLayout().size(), 1u);
    // The entry is the UIRect on the same object, not the component that registered it.
    EXPECT_EQ(hub().TransformsToAutoLayout()[0].get(), rect);
    // Stopping discards the hub together with its list, so an entry in the next hub shows that the
    // rectangle registered again.
    launcher->StopCommunityHub();
    launcher->LaunchCommunityHub();
    EXPECT_EQ(hub().TransformsToAutoLayout().size(), 1u) << "the new hub has it too";
    // Deactivating the object takes the rectangle out at once, without a world step.
    game->SetActive(false);
    EXPECT_TRUE(hub().TransformsToAutoLayout().empty());
    launcher->StopCommunityHub();
    launcher->LaunchCommunityHub();
    EXPECT_TRUE(hub().TransformsToAutoLayout().empty()) << "a disabled one no longer follows the starts";
}

}  // namespace
}  // namespace account_test
