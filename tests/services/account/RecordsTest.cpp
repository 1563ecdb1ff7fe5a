// The account records: the user built from a user-details reply (absent members, empty texts,
// dates and genders), validation of device-made users, equality, and the subscription list.

#include "services/account/Network/RestApi/AccountRecords.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

// Checks how account records are built, validated, compared and printed, without a running
// service. This helper wraps a user object in the reply's envelope, parses it into the raw form
// and hands that to the builder, so the tests state only the members they care about. Unreadable
// members do not fail the build; they come out unset or as a default. The validation tests fill
// the builder directly instead, and the subscription test parses its own reply.
User FromReply(const json& user) {
    const auto raw =
        UserUserGetUserDetailsDataJson::FromJson(json{{"error", false}, {"data", {{"user", user}}}});
    // False skips validation, so a user missing nearly everything still yields a value to
    // dereference.
    return *User::Builder(raw).Build(false).Value();
}

TEST(UserRecordTest, AReplyBuildsTheUserWithEmptyTextsAsNoneAndUnreadableValuesUnset) {
    const User full =
        FromReply({{"user_id", 101},
                   {"login_name", "Wanderer"},
                   {"email", "wanderer@example.test"},
                   {"email_valid", true},
                   {"gender", "FEMALE"},
                   {"language", "fr"},
                   {"join_date", "2021-03-04 05:06:07"},
                   {"birthday", "1990-02-30"},
                   {"features", {"vor-online"}},
                   {"partners", {{{"partner_id", 3}, {"partner_user_id", "w"}, {"created_at", ""}}}},
                   {"onlinegames", {{{"game", "g"}, {"rankscore", 1e300}, {"lastgame", "garbage"}}}}});
    EXPECT_EQ(full.UserId(), 101);
    EXPECT_EQ(full.LoginName(), "Wanderer");
    EXPECT_EQ(full.EmailValid(), true);
    EXPECT_EQ(full.Gender(), UserGender::FEMALE);
    // The two-letter code in the reply is mapped to a full language and region.
    EXPECT_EQ(full.GetLanguage(), Foundation::Language::fr_FR);
    // The reply's date carries no zone and is read as UTC, hence the same instant as the form with
    // T and Z.
    EXPECT_EQ(full.JoinDate(), ParseDateTime("2021-03-04T05:06:07Z"));
    EXPECT_FALSE(full.Birthday()) << "an impossible day stays unset";
    EXPECT_EQ(full.Features(), std::vector<std::string>{"vor-online"});
    EXPECT_EQ(full.Partners()->at(0), UserPartnerPartnerData(3, "w", std::nullopt));
    // A bad date inside a list entry unsets only that member; the entry itself is kept.
    EXPECT_FALSE(full.Onlinegames()->at(0).lastGame);
    // 1e300 is far beyond the largest float, about 3.4e38, so the score falls back to 0 rather
    // than infinity.
    EXPECT_EQ(full.Onlinegames()->at(0).rankScore, 0.0f) << "out of range reads as absent";
    EXPECT_FALSE(full.Password());

    // The country is a number where a text is expected, and reads as if it were absent.
    const User sparse = FromReply({{"user_id", 102}, {"login_name", ""}, {"gender", ""}, {"country", 5}});
    EXPECT_FALSE(sparse.LoginName());
    EXPECT_FALSE(sparse.Gender());
    EXPECT_FALSE(sparse.Country());
    EXPECT_EQ(sparse.EmailValid(), false) << "absent from the reply reads false";
    EXPECT_FALSE(sparse.Features()) << "no feature list at all";
    EXPECT_FALSE(sparse.GetLanguage());
    // An unknown gender name gives no gender, not an error.
    EXPECT_EQ(FromReply({{"gender", "OTHER"}}).Gender(), std::nullopt);
    EXPECT_FALSE(FromReply({{"join_date", "4042-01-01 00:00:00"}}).JoinDate()) << "beyond the clock's range";
    // The id has no unset state: 0 is what an absent one reads as.
    EXPECT_EQ(FromReply(json::array()).UserId(), 0) << "a user that is not an object has every member absent";
}

TEST(UserRecordTest, ValidationReportsEveryLoginAndNameFault) {
    struct Case {
        std::optional<std::string> login, name;
        std::vector<std::string> fields;  ///< the failed fields, in order
    };
    // "Wand" has four characters, one under the minimum. Fifty w's and a "#" make 51 characters
    // with a forbidden one, so the same field is reported twice. Unset fields are not checked at
    // all.
    const Case cases[] = {
        {"Wand", std::nullopt, {"LoginName"}},
        {std::string(50, 'w') + "#", std::nullopt, {"LoginName", "LoginName"}},
        {"Wanderer", std::nullopt, {}},
        {"Wand\u00a7rer", std::nullopt, {"LoginName"}},
        {std::nullopt, "Wa", {"Name"}},
        {std::nullopt, "\u00c9lodie", {}},  // five characters, six bytes
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        auto built = User::Builder().LoginName(c.login).Name(c.name).Build(true);
        std::vector<std::string> fields;
        // The error list is read only when there is one; a valid user leaves the collected fields
        // empty.
        if (built.HasError())
            for (const auto& e : *built.Error()) fields.push_back(e.badField);
        EXPECT_EQ(fields, c.fields) << c.login.value_or("-") << " " << c.name.value_or("-");
        // A validated build gives either a user or faults, never both.
        EXPECT_EQ(built.Value().has_value(), c.fields.empty());
    }
    const auto errors = *User::Builder().LoginName("Wand").Validate();
    EXPECT_EQ(errors[0].reason,
              "User LoginName length must be not be less than 5 characters and more than 50 characters");
    // Eight characters pass the length rule, so the first fault listed is the one for the full
    // stop.
    EXPECT_EQ((*User::Builder().LoginName("Wander.r").Validate())[0].reason,
              "User LoginName cannot contain any character in the following set : '()#|@^*%§!?:;.,$~'");
}

TEST(UserRecordTest, UsersAreEqualByIdAndTheTextFormLeavesThePasswordOut) {
    // Same id as the next user but another e-mail, so their equality shows that only the id
    // counts.
    const User a =
        *User::Builder().UserId(7).Email("a@x.test").Password("hunter2-never").Build(false).Value();
    const User b = *User::Builder().UserId(7).Email("b@x.test").Build(false).Value();
    const User c = *User::Builder().UserId(8).Build(false).Value();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The hash is the id itself, which keeps it in line with equality: equal users hash alike.
    EXPECT_EQ(a.GetHashCode(), 7);
    EXPECT_EQ(a.ToString().find("hunter2-never"), std::string::npos);
    EXPECT_NE(a.ToString().find("_email: a@x.test, _loginName: "), std::string::npos);
    EXPECT_NE(a.ToString().find("_userId: 7"), std::string::npos);
    EXPECT_EQ(UserPartnerPartnerData(3, "u", std::nullopt).ToString(), "Partner(3, u)");
    // Unlike users, partners with the same id differ when another member does.
    EXPECT_NE(UserPartnerPartnerData(3, "u", std::nullopt), UserPartnerPartnerData(3, "v", std::nullopt));
}

TEST(SubscriptionRecordTest, ListsCompareAsSetsAndAnAbsentListOnlyEqualsAnAbsentOne) {
    using Data = UserSubscriptionGetSubscriptionData;
    // Entries may lack a name or a description; these read as empty texts, which is what lets the
    // hand-written list below match.
    const Data some(UserSubscriptionGetSubscriptionJson::FromJson(json::parse(
        R"({"data":{"subscriptions":[{"id":1,"name":"a"},{"id":4},{"id":9,"description":"d"}]}})")));
    EXPECT_TRUE(some.Contains(4));
    EXPECT_FALSE(some.Contains(5));
    const Data shuffled(std::vector<Data::Subscription>{{9, "", "d"}, {1, "a", ""}, {4, "", ""}});
    // Only the name of id 1 differs, so equality has to look beyond the ids.
    const Data other(std::vector<Data::Subscription>{{9, "", "d"}, {1, "b", ""}, {4, "", ""}});
    // Built without any list, which is a state of its own: equal to another absent list, but
    // neither to a filled one nor to a null pointer.
    const Data absent, absentToo;
    EXPECT_TRUE(some.Equals(&shuffled));
    EXPECT_FALSE(some.Equals(&other));
    EXPECT_FALSE(some.Equals(nullptr));
    EXPECT_FALSE(some.Equals(&absent));
    // Asked from the other side as well, since each direction starts from a different state.
    EXPECT_FALSE(absent.Equals(&some));
    EXPECT_TRUE(absent.Equals(&absentToo));
    EXPECT_FALSE(absent.Equals(nullptr));
}

}  // namespace
}  // namespace account_test
