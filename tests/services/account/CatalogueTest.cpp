// The endpoint catalogue without a network: every constructor form to scope, method, path, query
// and body; the argument errors with their messages and order; query escaping; and the readers of
// the game-data and search replies.

#include "services/account/Network/RestApi/FeatureEndpoints.h"
#include "services/account/Network/RestApi/GameDataEndpoints.h"
#include "services/account/Network/RestApi/SearchEndpoints.h"
#include "services/account/Network/RestApi/SubscriptionEndpoints.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

using Make = std::function<std::shared_ptr<BaseEndpoint>(OAuthGate*)>;

// Builds endpoints against a gate whose host is made up, and inspects them without sending
// anything. One table pins what each constructor form fixes, a second pins the error each bad
// argument throws, and the last two tests pass reply bodies to the readers through Fed. An
// endpoint takes the gate as a raw pointer, so the fixture owns the gate for the length of a test.
// The host name matters to the paging test too, where links are compared with it.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        parameters.RestAPIHostName = "accounts.example.test";
        gate = std::make_unique<OAuthGate>(&parameters);
    }
    engine::testing::HeadlessWorld world;
    // The gate is given this object's address, so it is declared first and destroyed after the
    // gate.
    NetworkParameters parameters;
    std::unique_ptr<OAuthGate> gate;
};

TEST_F(CatalogueTest, EveryConstructorFormFixesScopeMethodPathAndBody) {
    // The email is set here but missing from the update body expected below: the details form does
    // not send it. The birthday goes out as a bare date and fr_FR shortens to "fr".
    const auto user = User::Builder()
                          .LoginName("Wanderer")
                          .Gender(UserGender::FEMALE)
                          .Birthday(*ParseDateTime("1990-02-03"))
                          .SetLanguage(Foundation::Language::fr_FR)
                          .Coppa(false)
                          .Email("not@sent.test")
                          .Build(false)
                          .Value();
    struct Case {
        // A function and not a finished endpoint, because the table is written before the loop
        // passes in the gate.
        Make make;
        bool isPrivate;
        std::string method, url, body;  ///< body: the parameters as JSON, "" for none
        bool patch = false;
    };
    const Case cases[] = {
        {[](OAuthGate* g) {
             // Flags joined with | keep no order, so the endpoint sets its own: partners,
             // boardgames, onlinegames, features. Extras::None, in the next case, drops the query
             // altogether.
             return std::make_shared<UserUserGetUserDetailsEndpoint>(
                 Extras::Boardgames | Extras::Onlinegames | Extras::Features | Extras::Partners, g);
         },
         true, "GET", "/main/v1/user/me?extras=partners,boardgames,onlinegames,features", ""},
        {[](OAuthGate* g) { return std::make_shared<UserUserGetUserDetailsEndpoint>(Extras::None, g); }, true,
         "GET", "/main/v1/user/me", ""},
        {[](OAuthGate* g) {
             return std::make_shared<UserUserGetUserDetailsEndpoint>(Extras::Features | Extras::Partners, g);
         },
         true, "GET", "/main/v1/user/me?extras=partners,features", ""},
        {[](OAuthGate* g) {
             // A user id puts the number in the path and makes the call public; without one the
             // path says "me" and the private token is needed.
             return std::make_shared<UserUserGetUserDetailsEndpoint>(102, Extras::Boardgames, g);
         },
         false, "GET", "/main/v1/user/102?extras=boardgames", ""},
        {[&](OAuthGate* g) { return std::make_shared<UserUserUpdateDetailsEndpoint>(&*user, g); }, true,
         "PUT", "/main/v1/user/me",
         R"({"login_name":"Wanderer","gender":"FEMALE","birthday":"1990-02-03","language":"fr","coppa":false})"},
        {[](OAuthGate* g) {
             // The login name is added after the other members, and the comparison is on text, so
             // its place at the end counts.
             return std::make_shared<UserUserSignUpEndpoint>("Fresh", "pw", "a@b.test", true, g);
         },
         false, "POST", "/main/v2/user",
         R"({"password":"pw","email":"a@b.test","newsletter":true,"login_name":"Fresh"})"},
        {[](OAuthGate* g) {
             // An empty login name is no error: the member is left out of the body instead of
             // being sent as "".
             return std::make_shared<UserUserSignUpEndpoint>("", "pw", "a@b.test", false, g);
         },
         false, "POST", "/main/v2/user", R"({"password":"pw","email":"a@b.test","newsletter":false})"},
        {[](OAuthGate* g) { return std::make_shared<UserPasswordResetPasswordEndpoint>(7, g); }, false,
         "DELETE", "/main/v1/user/7/password", "{}"},
        {[](OAuthGate* g) { return std::make_shared<UserPasswordResetPasswordEndpoint>(g); }, true, "DELETE",
         "/main/v1/user/me/password", "{}"},
        {[](OAuthGate* g) { return std::make_shared<UserEmailNewsletterUpdateEmailEndpoint>("x@y.test", g); },
         true, "PUT", "/main/v1/user/me/email", R"({"email":"x@y.test"})"},
        {[](OAuthGate* g) {
             return std::make_shared<UserEmailNewsletterUpdateSubscriptionEndpoint>(true, g);
         },
         true, "PUT", "/main/v1/user/me/email", R"({"newsletter":true})"},
        {[](OAuthGate* g) {
             return std::make_shared<UserEmailNewsletterUpdateEndpoint>("x@y.test", false, g);
         },
         true, "PUT", "/main/v1/user/me/email", R"({"email":"x@y.test","newsletter":false})"},
        {[](OAuthGate* g) { return std::make_shared<SubscriptionsGetListEndpoint>(" ", g); }, true, "GET",
         "/main/v1/subscriptions/en", ""},
        {[](OAuthGate* g) { return std::make_shared<SubscriptionsGetListEndpoint>("fr", g); }, true, "GET",
         "/main/v1/subscriptions/fr", ""},
        {[](OAuthGate* g) { return std::make_shared<UserSubscriptionsGetListEndpoint>("", g); }, true, "GET",
         "/main/v1/user/me/subscriptions", ""},
        {[](OAuthGate* g) {
             // The language becomes the last path segment, and an empty one adds no segment, as
             // the unsubscribe case shows. Unsubscribing is the same PUT with an empty list.
             return std::make_shared<UserSubscriptionsEditSubscriptionsEndpoint>(
                 std::vector<std::int32_t>{1, 2}, "fr", g);
         },
         true, "PUT", "/main/v1/user/me/subscriptions/fr", R"({"subscriptions":[1,2]})"},
        {[](OAuthGate* g) { return std::make_shared<UserSubscriptionsUnsubscribeEndpoint>("", g); }, true,
         "PUT", "/main/v1/user/me/subscriptions", R"({"subscriptions":[]})"},
        {[](OAuthGate* g) {
             // Characters with a meaning in a query have to be escaped or the address would break
             // apart: + becomes %2B, & %26, = %3D, % %25 and @ %40. The search asks for "avatar"
             // whatever the flags, and Partners adds nothing to the list.
             return std::make_shared<UserSearchByEmailEndpoint>("a+b&c=d%e@ex.test", Extras::Partners, g);
         },
         false, "GET", "/main/v1/users?email=a%2Bb%26c%3Dd%25e%40ex.test&extras=avatar", ""},
        {[](OAuthGate* g) {
             // The commas between ids stay bare. Offset 0 is left out while limit 100 is written.
             return std::make_shared<UserSearchByIdEndpoint>(std::vector<std::int32_t>{3, 5, 8}, Extras::None,
                                                             0, 100, g);
         },
         false, "GET", "/main/v1/users?ids=3,5,8&extras=avatar&limit=100", ""},
        {[](OAuthGate* g) {
             // The reverse of the case before: offset 20 is written and limit 0 is left out. The
             // chosen extras follow "avatar".
             return std::make_shared<UserSearchByIdEndpoint>(
                 std::vector<std::int32_t>{1}, Extras::Boardgames | Extras::Onlinegames | Extras::Features,
                 20, 0, g);
         },
         false, "GET", "/main/v1/users?ids=1&extras=avatar,boardgames,onlinegames,features&offset=20", ""},
        {[](OAuthGate* g) {
             // -1 counts as not given, just like 0, for both offset and limit.
             return std::make_shared<SearchByLoginEndpoint>("Wanderer", Extras::None, -1, -1, g);
         },
         false, "GET", "/main/v1/users?login=Wanderer&extras=avatar", ""},
        {[](OAuthGate* g) {
             // Each login is escaped by itself and then joined with bare commas, so a separator
             // cannot be confused with text. Escaping works on UTF-8 bytes: Ü is C3 9C and gives
             // %C3%9C, while the space becomes +.
             return std::make_shared<SearchByLoginEndpoint>(std::vector<std::string>{"Wanderer", "Ünïcode x"},
                                                            Extras::Features, -1, 5, g);
         },
         false, "GET", "/main/v1/users?login=Wanderer,%C3%9Cn%C3%AFcode+x&extras=avatar,features&limit=5",
         ""},
        {[](OAuthGate* g) {
             // This search adds a percent sign to the name and then escapes it: "Wa" becomes
             // "Wa%", sent as Wa%25. The plain login search above sends the name as given.
             return std::make_shared<UserSearchByLoginNameEndpoint>("Wa", Extras::None, 0, 0, g);
         },
         false, "GET", "/main/v1/users?login=Wa%25&extras=avatar", ""},
        {[](OAuthGate* g) {
             return std::make_shared<UserSearchByPartnerEndpoint>(3, "wanda at partner", Extras::None, g);
         },
         false, "GET", "/main/v1/users?partner=3&partner_user=wanda+at+partner&extras=avatar", ""},
        {[](OAuthGate* g) {
             // A list that was not given still goes out as an empty "remove", and the entry's
             // unset third member is dropped. This is the one case that is a PUT marked to be used
             // as a PATCH.
             return std::make_shared<UserPartnerLinkUnlinkPartnersEndpoint>(
                 std::vector<UserPartnerPartnerData>{{3, "u", std::nullopt}}, std::nullopt, g);
         },
         true, "PUT", "/main/v1/user/me/link", R"({"add":[{"partner":3,"partner_user":"u"}],"remove":[]})",
         true},
        {[](OAuthGate* g) {
             // Here an empty list is left out of the body, unlike the partner link. The user id
             // again makes the call public.
             return std::make_shared<UserOnlineFeatureAddRemoveFeaturesEndpoint>(
                 101, std::vector<std::string>{"a"}, std::vector<std::string>{}, g);
         },
         false, "PATCH", "/main/v1/user/101/features", R"({"add":["a"]})"},
        {[](OAuthGate* g) {
             return std::make_shared<UserOnlineFeatureAddRemoveFeaturesEndpoint>(
                 std::vector<std::string>{}, std::vector<std::string>{"b"}, g);
         },
         true, "PATCH", "/main/v1/user/me/features", R"({"remove":["b"]})"},
        {[](OAuthGate* g) {
             // Scope changes which token is used and nothing else: both forms post the same body
             // to the same "me" path.
             return std::make_shared<UserOnlineFeatureGiveEndpoint>(
                 "vor-online", UserOnlineFeatureGiveEndpoint::Scope::Public, g);
         },
         false, "POST", "/main/v2/user/me/features", R"({"tag":"vor-online"})"},
        {[](OAuthGate* g) {
             return std::make_shared<UserOnlineFeatureGiveEndpoint>(
                 "vor-online", UserOnlineFeatureGiveEndpoint::Scope::Private, g);
         },
         true, "POST", "/main/v2/user/me/features", R"({"tag":"vor-online"})"},
        {[](OAuthGate* g) { return std::make_shared<UserGameDataGetEndpoint>("vor", g); }, true, "GET",
         "/main/v1/user/me/data/vor", ""},
        {[](OAuthGate* g) { return std::make_shared<UserGameDataGetEndpoint>("vor/../x", 102, g); }, true,
         "GET", "/main/v1/user/102/data/vor%2F..%2Fx", ""},
        {[](OAuthGate* g) {
             // The table becomes one flat JSON object, each key a member with its text.
             return std::make_shared<UserGameDataSetEndpoint>(
                 "vor", std::map<std::string, std::string>{{"K", "v"}}, g);
         },
         true, "POST", "/main/v1/user/me/data/vor", R"({"K":"v"})"},
        {[](OAuthGate* g) {
             // Parameters() gives null here, hence the empty text. The password resets differ:
             // their parameters exist but are empty and print as {}.
             return std::make_shared<UserGameDataRemoveEndpoint>("vor", std::vector<std::string>{"K"}, g);
         },
         true, "DELETE", "/main/v1/user/me/data/vor", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto e = c.make(gate.get());
        EXPECT_EQ(e->MustUsePrivateScope(), c.isPrivate);
        EXPECT_EQ(e->HttpMethod(), c.method);
        // The whole path and query are compared, which also covers escaping inside the path: the
        // game "vor/../x" has to come out as vor%2F..%2Fx, one segment that cannot climb to
        // another route.
        EXPECT_EQ(e->Url(), c.url);
        // Compared as compact text, so the order of members matters as well as their values. Null
        // parameters are mapped to "" to keep them apart from an empty object.
        EXPECT_EQ(e->Parameters() ? e->Parameters()->dump() : "", c.body);
        EXPECT_EQ(e->UsePutAsPatch(), c.patch);
        EXPECT_TRUE(e->DebugModuleName.starts_with("Endpoint."));
    }
    // The loop checks just the prefix; this name is compared letter for letter, so any change to
    // it shows up here.
    EXPECT_EQ(UserSubscriptionsUnsubscribeEndpoint("", gate.get()).DebugModuleName,
              "Endpoint.User.Subscription.EditSubscription.User.Subcription.Unsubscription");
}

TEST_F(CatalogueTest, ArgumentErrorsCarryTheirMessagesInTheirOrder) {
    // The messages are compared in full, so rewording one in an endpoint means changing it here
    // too.
    const std::string forbidden = "A login cannot contain item from the following set : ()#|@^*%§!?:;.,$~";
    const std::string tooLong =
        "'keyAndValue' argument cannot contain a key whose length is longer than 32 bytes or a value whose "
        "length is "
        "longer than 2048 bytes";
    using Logins = std::vector<std::string>;
    using Table = std::map<std::string, std::string>;
    OAuthGate* g = gate.get();
    struct Case {
        // Returns nothing: the endpoint is a temporary, since the point is whether its constructor
        // throws.
        std::function<void()> make;
        std::string message;
    };
    // Where an argument breaks several rules, the expected message shows which check runs first.
    // "a." is both too short and contains a forbidden character, and the length is reported;
    // "ab.cd" has five characters, so it gets as far as the forbidden set. A sign-up with both
    // email and password empty reports the email.
    const Case cases[] = {
        {[&] { SearchByLoginEndpoint("abc", Extras::None, -1, -1, g); },
         "A login must be 4 characters long minimum."},
        {[&] { SearchByLoginEndpoint("ab.cd", Extras::None, -1, -1, g); }, forbidden},
        {[&] { SearchByLoginEndpoint("a.", Extras::None, -1, -1, g); },
         "A login must be 4 characters long minimum."},
        {[&] { SearchByLoginEndpoint("", Extras::None, -1, -1, g); }, "A login cannot be null or empty."},
        {[&] { SearchByLoginEndpoint("Wand§rer", Extras::None, -1, -1, g); }, forbidden},
        {[&] { SearchByLoginEndpoint(Logins{}, Extras::None, -1, -1, g); },
         "Logins array cannot be null and must at least contain one item."},
        {[&] {
             // In a list each rule is tried on all logins before the next rule starts. The empty
             // third login is reported although the first holds a dot and the second is too short.
             SearchByLoginEndpoint(Logins{"ab.cd", "abc", ""}, Extras::None, -1, -1, g);
         },
         "A login cannot be null or empty."},
        {[&] {
             // With no empty login the length rule comes next, so "abc" wins over the dot in the
             // login before it.
             SearchByLoginEndpoint(Logins{"ab.cd", "abc"}, Extras::None, -1, -1, g);
         },
         "A login must be 4 characters long minimum."},
        {[&] {
             // Both logins are long enough, which leaves the forbidden set; one bad login is
             // enough to refuse the list.
             SearchByLoginEndpoint(Logins{"Wanderer", "ab.cd"}, Extras::None, -1, -1, g);
         },
         forbidden},
        {[&] { UserSearchByLoginNameEndpoint("a", Extras::None, 0, 0, g); },
         "A login must be 2 characters long minimum."},
        {[&] { UserSearchByLoginNameEndpoint("a.", Extras::None, 0, 0, g); }, forbidden},
        {[&] { UserSearchByLoginNameEndpoint("", Extras::None, 0, 0, g); },
         "A login cannot be null or empty."},
        {[&] { UserSearchByEmailEndpoint("not-an-address", Extras::None, g); },
         "'email' parameter cannot be null or empty, and it must have a valid email format"},
        {[&] { UserSearchByIdEndpoint({}, Extras::None, 0, 0, g); },
         "'ids' parameter cannot be null or empty"},
        {[&] { UserSearchByPartnerEndpoint(3, "", Extras::None, g); },
         "'partnerUser' cannot be null or empty"},
        {[&] { UserOnlineFeatureGiveEndpoint(" \t ", UserOnlineFeatureGiveEndpoint::Scope::Public, g); },
         "'tag' parameters can not be empty"},
        {[&] { UserOnlineFeatureAddRemoveFeaturesEndpoint({}, {}, g); },
         "'featuresToAdd' and 'featuresToRemove' arguments are both optional, but both cannot be omitted"},
        {[&] {
             // An empty list counts as not given, so one missing and one empty list are refused
             // together.
             UserPartnerLinkUnlinkPartnersEndpoint(std::nullopt, std::vector<UserPartnerPartnerData>{}, g);
         },
         "'add' and 'remove' arrays cannot both be null or empty"},
        {[&] { UserUserSignUpEndpoint("x", "", "", false, g); }, "'email' must not be null or empty"},
        {[&] { UserUserSignUpEndpoint("x", "", "a@b.test", false, g); },
         "'password' must not be null or empty"},
        {[&] { UserEmailNewsletterUpdateEmailEndpoint(std::nullopt, g); },
         "\"email\" parameter cannot be null"},
        {[&] { UserEmailNewsletterUpdateEndpoint(std::nullopt, true, g); },
         "\"email\" parameter cannot be null"},
        {[&] { UserSubscriptionsEditSubscriptionsEndpoint(std::nullopt, "", g); },
         "'subscriptionID' argument cannot be null"},
        {[&] { UserUserUpdateDetailsEndpoint(nullptr, g); }, "'userDetails' parameter cannot be null."},
        {[&] { UserGameDataGetEndpoint("", g); }, "'game' argument cannot be null or empty"},
        {[&] { UserGameDataSetEndpoint("vor", Table{}, g); },
         "'keyAndValue' argument cannot be null or empty"},
        {[&] {
             // One byte over the key limit, with a value that is fine.
             UserGameDataSetEndpoint("vor", Table{{std::string(33, 'k'), "v"}}, g);
         },
         tooLong},
        {[&] {
             // One byte over the value limit, with a key that is fine.
             UserGameDataSetEndpoint("vor", Table{{"K", std::string(2049, 'v')}}, g);
         },
         tooLong},
        {[&] {  // 1500 characters, 3000 bytes
             std::string value;
             // Each of these letters takes two bytes in UTF-8. Counted in characters the value
             // would fit within 2048, so the case fails if the check ever stops counting bytes.
             for (int i = 0; i < 1500; ++i) value += "\u00e9";
             UserGameDataSetEndpoint("vor", Table{{"K", value}}, g);
         },
         tooLong},
        {[&] { UserGameDataRemoveEndpoint("vor", {}, g); }, "'keys' argument cannot be null or empty"},
        {[&] { UserUserGetUserDetailsEndpoint(Extras::None, nullptr); }, "'oauthGate' must not be null"},
    };
    for (const Case& c : cases) {
        // A plain try is used because the message has to be compared as well as the type. An
        // exception of another type is not caught here and fails the test.
        try {
            c.make();
            // Reached when the constructor accepted the argument; the message tells which case it
            // was.
            ADD_FAILURE() << "no error; expected: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Both limits are inclusive: exactly 32 and 2048 bytes are accepted.
    EXPECT_NO_THROW(UserGameDataSetEndpoint("vor", Table{{std::string(32, 'k'), std::string(2048, 'v')}}, g));
}

/// Feeds a reply body to an endpoint's reader.
template <class E>
struct Fed : E {
    using E::E;
    // The completion's type is left open because the endpoints differ in what they hand over, a
    // table in one test and a page of users in the other.
    template <class Done>
    void Feed(const std::string& body, Done done) {
        // Fills in what a finished request would have left, with status 200 so that the outcome
        // depends on the body. The base is a template parameter, so its members are found only
        // through this->.
        this->_HTTPResponse.Handler = body;
        this->_HTTPResponse.StatusCode = 200;
        // The tests check their "called" flag straight after Feed, so the completion has to run
        // inside this call.
        this->ProcessResponse(done);
    }
};

TEST_F(CatalogueTest, GameDataRepliesGiveTheGamesTableAndAnEmptyOneWhenItIsMissing) {
    struct Case {
        std::string body;
        GameData table;
        bool fails = false;
    };
    // Only text that is not JSON is an error. A reply without a usable "vor" object, whether
    // "data" is missing, the game is a string or the top level is an array, gives an empty table.
    // In the first case the number under N keeps its key but has no text, and the other game's
    // keys are not mixed in.
    const Case cases[] = {
        {R"({"data":{"vor":{"K":"v","N":3},"other":{"X":"y"}}})", {{"K", "v"}, {"N", std::nullopt}}},
        {R"({"data":{"other":{"X":"y"}}})", {}},
        {R"({"data":{"vor":"x"}})", {}},
        {R"({"error":false})", {}},
        {R"([1,2])", {}},
        {"not json", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto e = std::make_shared<Fed<UserGameDataGetEndpoint>>("vor", gate.get());
        bool called = false;
        e->Feed(c.body, [&](std::optional<GameData> table, WebErrorPtr error) {
            called = true;
            EXPECT_EQ(!!error, c.fails);
            // The table is compared on success alone; for the failing body the error is what
            // counts.
            if (!c.fails) EXPECT_EQ(table, c.table);
        });
        // Without this check, a reader that never ran its completion would pass, as the
        // expectations sit inside it.
        EXPECT_TRUE(called);
    }
}

TEST_F(CatalogueTest, SearchRepliesMapUsersAndOnlyLinksToTheServiceBecomePageActions) {
    auto e = std::make_shared<Fed<UserSearchByIdEndpoint>>(std::vector<std::int32_t>{101}, Extras::None, 0, 0,
                                                           gate.get());
    // nlohmann::json turns a braced list into an object when every item is a pair starting with a
    // string, and into an array otherwise. The extra braces around "users" and "boardgames"
    // therefore matter: they make arrays of objects.
    const json body = {{"error", false},
                       {"status", 200},
                       {"data",
                        {{"total", 250},
                         {"_links",
                          {{"next", "https://accounts.example.test/main/v1/users?ids=101&offset=100"},
                           {"first", "https://elsewhere.example.test/main/v1/users?ids=101"}}},
                         {"users",
                          {{{"user_id", 101},
                            {"login_name", ""},
                            {"boardgames", {{{"code", "GHO"}, {"registered_date", "2021-03-04 05:06:07"}}}}},
                           {{"user_id", "not a number"}}}}}}};
    bool called = false;
    e->Feed(body.dump(), [&](std::optional<PaginatedResult<UserSearchResult>> page, WebErrorPtr error) {
        called = true;
        // An ASSERT in a lambda leaves just the lambda, which is enough to keep the lines below
        // from reading a page that is not there.
        ASSERT_FALSE(error);
        // The total is the service's own count of matches, not the number of users on this page,
        // which is 2.
        EXPECT_EQ(page->TotalElement, 250);
        ASSERT_EQ(page->Elements.size(), 2u);
        EXPECT_EQ(page->Elements[0].LoginName(), "") << "an empty text stays empty";
        EXPECT_EQ(page->Elements[0].Boardgames()->at(0).registeredDate, ParseDateTime("2021-03-04 05:06:07"));
        // Features were not in the reply, so they read as absent and not as an empty list.
        EXPECT_FALSE(page->Elements[0].Features());
        EXPECT_EQ(page->Elements[1].UserId(), 0) << "a member of the wrong kind reads as absent";
        // The next link's host is the RestAPIHostName set in the fixture, so it becomes an action.
        // "prev" and "last" are not in the reply and stay empty.
        EXPECT_TRUE(page->Next);
        EXPECT_FALSE(page->Prev);
        EXPECT_FALSE(page->Last);
        EXPECT_FALSE(page->First) << "a link to another host never carries the token";
    });
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace account_test
