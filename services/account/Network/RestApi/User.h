/*
 * Holds the user record, its partner, game and gender types, and the builder that fills it. The
 * builder and the finished record each keep a Fields value: setters or the reply constructor
 * change the builder's, and MakeProduct copies it into a User, which has no setters. Unset values
 * are empty optionals, while the plain integers start at -1. Identity rests on the user id alone,
 * not on the other fields.
 */
#pragma once
// The account's user record, made only by its builder: from a user-details reply (the token gate's
// signed-in user) or field by field on the device, with validation of the login and the name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/DateText.h"
#include "services/account/Network/RestApi/LoginText.h"
#include "services/account/Network/RestApi/WireRecords.h"
#include "services/account/Network/WebError.h"
#include "services/foundation/Foundation/Localization/Language.h"
#include "services/foundation/Utils/Results.h"

namespace VelmoraNet::Network::RestApi {

// Replies and update requests carry the name and not the number, through the two functions below.
enum class UserGender { MALE = 0, FEMALE = 1, UNSPECIFIED = 2 };
const char* UserGenderName(UserGender gender);
// Gives none for a name that matches no enumerator exactly, including an empty one.
std::optional<UserGender> UserGenderFromName(std::string_view name);

// A partner account linked to the user. Two entries are equal when the id and the partner user
// match; the creation date is left out of both equality and hash, so the same link with another
// date still compares equal.
class UserPartnerPartnerData {
public:
    UserPartnerPartnerData() = default;
    UserPartnerPartnerData(std::int32_t partnerId, std::optional<std::string> partnerUser,
                           std::optional<DateTime> createdAt)
        : _partnerId(partnerId), _partnerUser(std::move(partnerUser)), _createdAt(createdAt) {}

    std::int32_t PartnerId() const { return _partnerId; }
    const std::optional<std::string>& PartnerUser() const { return _partnerUser; }
    const std::optional<DateTime>& CreatedAt() const { return _createdAt; }

    bool operator==(const UserPartnerPartnerData& other) const {
        // Two unset partner users compare equal, but an unset one differs from an empty text.
        return _partnerId == other._partnerId && _partnerUser == other._partnerUser;
    }
    // Must cover no field that operator== ignores, or equal partners could get different hashes.
    std::int32_t GetHashCode() const;
    /// "Partner({id}, {user})"
    std::string ToString() const;

private:
    std::int32_t _partnerId = 0;
    std::optional<std::string> _partnerUser;
    std::optional<DateTime> _createdAt;
};

using Language = Foundation::Language;

class User {
public:
    struct BoardGame {
        // There is no default constructor, so an entry always has a code and a name, though either
        // may be empty text. The registration date may be unset.
        BoardGame(std::string c, std::string n, std::optional<DateTime> registered)
            : code(std::move(c)), name(std::move(n)), registeredDate(registered) {}
        std::string code, name;
        std::optional<DateTime> registeredDate;
    };
    struct OnlineGame {
        // The games, k and r arguments are all std::int32_t, so swapping them still compiles; keep
        // the order when adding a caller.
        OnlineGame(std::string g, std::int32_t games, std::int32_t k, float score, std::int32_t r,
                   std::optional<DateTime> last, std::string v)
            : game(std::move(g)),
              nbGames(games),
              karma(k),
              rankScore(score),
              rank(r),
              lastGame(last),
              variant(std::move(v)) {}
        std::string game;
        std::int32_t nbGames, karma;
        float rankScore;
        std::int32_t rank;
        std::optional<DateTime> lastGame;
        std::string variant;
    };

    // Only declared here and defined after User, since it derives from a base made for User and
    // returns one by value. As a nested class it can reach the private constructor.
    class Builder;

    std::int32_t UserId() const { return f._userId; }
    // Text and list getters return references to the record's own fields, so the result must not
    // outlive the User. Flags, dates and numbers are returned by value.
    const std::optional<std::string>& LoginName() const { return f._loginName; }
    const std::optional<std::string>& Country() const { return f._country; }
    // Unset means the state isn't known, which is different from false; test for a value before
    // reading it.
    std::optional<bool> EmailValid() const { return f._emailValid; }
    std::optional<Language> GetLanguage() const { return f._language; }
    const std::optional<std::string>& TimeZone() const { return f._timeZone; }
    std::int32_t PostedMsgCount() const { return f._postedMsgCount; }
    std::int32_t LastPostId() const { return f._lastPostId; }
    std::optional<bool> Validated() const { return f._validated; }
    const std::optional<std::string>& Avatar() const { return f._avatar; }
    std::optional<DateTime> JoinDate() const { return f._joinDate; }
    std::optional<DateTime> LastVisit() const { return f._lastVisit; }
    const std::optional<std::string>& Zipcode() const { return f._zipcode; }
    std::optional<DateTime> Birthday() const { return f._birthday; }
    const std::optional<std::string>& Email() const { return f._email; }
    std::optional<UserGender> Gender() const { return f._gender; }
    std::optional<bool> Coppa() const { return f._coppa; }
    const std::optional<std::string>& Name() const { return f._name; }
    const std::optional<std::vector<std::string>>& Features() const { return f._features; }
    const std::optional<std::vector<BoardGame>>& Boardgames() const { return f._boardGames; }
    const std::optional<std::vector<OnlineGame>>& Onlinegames() const { return f._onlineGames; }
    const std::optional<std::vector<UserPartnerPartnerData>>& Partners() const { return f._partners; }
    // Stays unset on a record built from a user-details reply alone, so an update request made
    // from such a record leaves the newsletter choice out.
    std::optional<bool> Newsletter() const { return f._newsletter; }
    // Present only when the builder's Password setter was given one; the reply constructor doesn't
    // fill it.
    const std::optional<std::string>& Password() const { return f._password; }
    const std::optional<std::string>& Wc() const { return f._wc; }
    std::optional<bool> SendSignUpEmail() const { return f._sendSignUpEmail; }

    /// The same account: equal user ids.
    bool operator==(const User& other) const { return f._userId == other.f._userId; }
    // Agrees with operator==, as both use only the id. Records that never got an id all share the
    // value -1.
    std::int32_t GetHashCode() const { return f._userId; }
    /// Name and value pairs of every field but the password.
    std::string ToString() const;

    /// The fields, in declaration order, with their initial values.
    struct Fields {
        // A new field needs more than a member here: a getter in User, a setter and getter in the
        // builder, a line in ToString and, if the server sends it, a line in the reply
        // constructor.
        std::optional<std::string> _email, _loginName, _password, _name;
        std::optional<UserGender> _gender;
        std::optional<DateTime> _birthday;
        std::optional<std::string> _zipcode, _country;
        std::optional<Language> _language;
        std::optional<std::string> _timeZone;
        std::optional<bool> _coppa, _newsletter;
        std::optional<std::string> _avatar;
        std::optional<bool> _sendSignUpEmail;
        std::optional<std::string> _wc;
        // -1 stands for "not set", as this field isn't an optional. The two message numbers below
        // follow the same rule.
        std::int32_t _userId = -1;
        std::optional<bool> _emailValid;
        std::int32_t _postedMsgCount = -1, _lastPostId = -1;
        std::optional<bool> _validated;
        std::optional<DateTime> _joinDate, _lastVisit;
        // For this and the other lists, unset and empty are different: unset means no list was
        // given, empty means a list with no entries.
        std::optional<std::vector<std::string>> _features;
        std::optional<std::vector<BoardGame>> _boardGames;
        std::optional<std::vector<OnlineGame>> _onlineGames;
        std::optional<std::vector<UserPartnerPartnerData>> _partners;
    };

private:
    // Private so that a User comes from the builder or from copying another User. Fields is taken
    // by value and moved, so the record owns its data.
    explicit User(Fields fields) : f(std::move(fields)) {}
    Fields f;
};

// Collects fields and makes User objects from them. Setters return the builder, so calls can be
// chained, as in Builder().LoginName("abcde").UserId(7). They don't check anything themselves; the
// limits are applied in Validate.
class User::Builder : public Utils::Builder<User> {
public:
    // The limits are inclusive and apply only to a login or name that is set.
    static constexpr int kLoginNameMinimalLength = 5;
    static constexpr int kLoginNameMaximalLength = 50;
    static constexpr int kNameMinimalLength = 5;
    static constexpr int kNameMaximalLength = 80;
    // The set shared with the login searches, exposed here under the builder's own name.
    static constexpr const char* kLoginNameForbbidenCharacters = kForbiddenLoginCharacters;

    Builder() = default;
    /// From a user-details reply; empty texts become none, unreadable dates and genders stay unset.
    explicit Builder(const UserUserGetUserDetailsDataJson& raw);

    // Passing std::nullopt to an optional setter clears the field again. Passing an empty text
    // sets it, which matters for the login and the name, since Validate then finds a length of 0.
    Builder& Email(std::optional<std::string> v) { return Set(f._email, std::move(v)); }
    Builder& LoginName(std::optional<std::string> v) { return Set(f._loginName, std::move(v)); }
    Builder& Password(std::optional<std::string> v) { return Set(f._password, std::move(v)); }
    Builder& Name(std::optional<std::string> v) { return Set(f._name, std::move(v)); }
    Builder& Gender(std::optional<UserGender> v) { return Set(f._gender, v); }
    Builder& Birthday(std::optional<DateTime> v) { return Set(f._birthday, v); }
    Builder& Zipcode(std::optional<std::string> v) { return Set(f._zipcode, std::move(v)); }
    Builder& Country(std::optional<std::string> v) { return Set(f._country, std::move(v)); }
    Builder& SetLanguage(std::optional<Language> v) { return Set(f._language, v); }
    Builder& TimeZone(std::optional<std::string> v) { return Set(f._timeZone, std::move(v)); }
    Builder& Coppa(std::optional<bool> v) { return Set(f._coppa, v); }
    Builder& Newsletter(std::optional<bool> v) { return Set(f._newsletter, v); }
    Builder& Avatar(std::optional<std::string> v) { return Set(f._avatar, std::move(v)); }
    Builder& SendSignUpEmail(std::optional<bool> v) { return Set(f._sendSignUpEmail, v); }
    Builder& WC(std::optional<std::string> v) { return Set(f._wc, std::move(v)); }
    // Takes a plain number, so going back to "not set" means passing -1.
    Builder& UserId(std::int32_t v) { return Set(f._userId, v); }
    Builder& EmailValid(std::optional<bool> v) { return Set(f._emailValid, v); }
    Builder& PostMsgCount(std::int32_t v) { return Set(f._postedMsgCount, v); }
    Builder& LastPostId(std::int32_t v) { return Set(f._lastPostId, v); }
    // This setter and the two date setters below take plain values, so they can set or replace the
    // field but not clear it.
    Builder& Validated(bool v) { return Set(f._validated, std::optional<bool>(v)); }
    Builder& JoinDate(DateTime v) { return Set(f._joinDate, std::optional<DateTime>(v)); }
    Builder& LastVisit(DateTime v) { return Set(f._lastVisit, std::optional<DateTime>(v)); }
    Builder& Features(std::optional<std::vector<std::string>> v) { return Set(f._features, std::move(v)); }
    Builder& BoardGames(std::optional<std::vector<BoardGame>> v) { return Set(f._boardGames, std::move(v)); }
    Builder& OnlineGames(std::optional<std::vector<OnlineGame>> v) {
        return Set(f._onlineGames, std::move(v));
    }
    Builder& Partners(std::optional<std::vector<UserPartnerPartnerData>> v) {
        return Set(f._partners, std::move(v));
    }

    // The reference-returning getters show the builder's current field, so a later setter call
    // changes what an earlier result refers to.
    const std::optional<std::string>& GetEmail() const { return f._email; }
    const std::optional<std::string>& GetLoginName() const { return f._loginName; }
    const std::optional<std::string>& GetPassword() const { return f._password; }
    const std::optional<std::string>& GetName() const { return f._name; }
    std::optional<UserGender> GetGender() const { return f._gender; }
    std::optional<DateTime> GetBirthday() const { return f._birthday; }
    const std::optional<std::string>& GetZipcode() const { return f._zipcode; }
    const std::optional<std::string>& GetCountry() const { return f._country; }
    std::optional<Language> GetLanguage() const { return f._language; }
    const std::optional<std::string>& GetTimeZone() const { return f._timeZone; }
    std::optional<bool> GetCoppa() const { return f._coppa; }
    std::optional<bool> GetNewsletter() const { return f._newsletter; }
    const std::optional<std::string>& GetAvatar() const { return f._avatar; }
    std::optional<bool> GetSendSignUpEmail() const { return f._sendSignUpEmail; }
    const std::optional<std::string>& GetWC() const { return f._wc; }
    std::int32_t GetUserId() const { return f._userId; }
    std::optional<bool> GetEmailValid() const { return f._emailValid; }
    std::int32_t GetPostedMsgCount() const { return f._postedMsgCount; }
    std::int32_t GetLastPostId() const { return f._lastPostId; }
    std::optional<bool> GetValidated() const { return f._validated; }
    std::optional<DateTime> GetJoinDate() const { return f._joinDate; }
    std::optional<DateTime> GetLastVisit() const { return f._lastVisit; }
    const std::optional<std::vector<std::string>>& GetFeatures() const { return f._features; }
    const std::optional<std::vector<BoardGame>>& GetBoardGame() const { return f._boardGames; }
    const std::optional<std::vector<OnlineGame>>& GetOnlineGames() const { return f._onlineGames; }
    const std::optional<std::vector<UserPartnerPartnerData>>& GetPartners() const { return f._partners; }

    // Looks at the login name and the name only, and gives none when both are fine or unset. The
    // e-mail, the password and the other fields are not checked.
    std::optional<Errors> Validate() const override;

protected:
    // Copies the fields and leaves the builder as it was, so it can be changed and used again
    // without touching the User objects already made.
    User MakeProduct() const override { return User(f); }

private:
    template <class F, class V>
    Builder& Set(F& field, V&& value) {
        // Forwarding lets the text and list setters move their argument into the field, while
        // small values passed by name are copied.
        field = std::forward<V>(value);
        return *this;
    }
    Fields f;
};

/// The user-details reply could not be built into a record.
class UserError : public WebError {
public:
    // The message is the same for every failure; which fields were wrong can be read from
    // BuildingErrors.
    explicit UserError(std::vector<Utils::detail::BuilderErrors> errors)
        : WebError("Error when building the result.", -1), BuildingErrors(std::move(errors)) {}
    // Kept public so that a callback given this error can go through the single problems.
    std::vector<Utils::detail::BuilderErrors> BuildingErrors;
};

}  // namespace VelmoraNet::Network::RestApi
