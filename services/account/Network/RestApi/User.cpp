/*
 * Converts a user-details reply into builder fields, checks them and renders records as text. The
 * builder's constructor maps the wire values, turning empty texts into unset fields, and Validate
 * then looks only at fields that are set. The Show overloads give ToString one way to print every
 * kind of field, and the gender functions translate between the enumeration and its wire names.
 */
#include "services/account/Network/RestApi/User.h"

#include <functional>

#include "services/account/Network/RestApi/LoginText.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"

namespace VelmoraNet::Network::RestApi {
namespace {

// Keeps "not given" apart from a real value, so later steps such as Validate and the update
// request can skip the field.
std::optional<std::string> NoneWhenEmpty(const std::string& s) {
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
}

std::optional<DateTime> DateOf(const std::string& s) {
    // Empty text is settled here without calling the parser.
    return s.empty() ? std::nullopt : ParseDateTime(s);
}

std::string Show(const std::optional<std::string>& v) {
    return v.value_or("");
}
std::string Show(const std::optional<bool>& v) {
    // An unset flag prints as empty text, which tells it apart from "False".
    return v ? (*v ? "True" : "False") : "";
}
std::string Show(const std::optional<DateTime>& v) {
    return v ? FormatDateTime(*v) : "";
}
std::string Show(std::int32_t v) {
    return std::to_string(v);
}
std::string Show(const std::optional<UserGender>& v) {
    return v ? UserGenderName(*v) : "";
}
std::string Show(const std::optional<Language>& v) {
    return v ? Foundation::LanguageName(*v) : "";
}
template <class T>
std::string Show(const std::optional<std::vector<T>>& v) {
    // An unset list prints as nothing and an empty one as "[]". Two features "a" and "b" print as
    // "[a, b]".
    if (!v) return "";
    std::string out = "[";
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (i) out += ", ";
        if constexpr (std::is_same_v<T, std::string>) {
            out += (*v)[i];
        } else if constexpr (std::is_same_v<T, UserPartnerPartnerData>) {
            out += (*v)[i].ToString();
        } else if constexpr (std::is_same_v<T, User::BoardGame>) {
            out += (*v)[i].code;
        } else {
            // The last branch takes any other element type and reads its game member, which fits
            // OnlineGame. A new list type without that member needs its own branch to compile.
            out += (*v)[i].game;
        }
    }
    return out + "]";
}

}  // namespace

const char* UserGenderName(UserGender gender) {
    switch (gender) {
        case UserGender::MALE:
            return "MALE";
        case UserGender::FEMALE:
            return "FEMALE";
        case UserGender::UNSPECIFIED:
            return "UNSPECIFIED";
    }
    // Reached only for a value outside the enumeration, such as one made by a cast.
    return "";
}

std::optional<UserGender> UserGenderFromName(std::string_view name) {
    // Compares with UserGenderName so both directions use the same spelling. The match is
    // case-sensitive: "MALE" is found, "male" gives none. A new enumerator must be added to this
    // list as well as to the switch.
    for (UserGender g : {UserGender::MALE, UserGender::FEMALE, UserGender::UNSPECIFIED})
        if (name == UserGenderName(g)) return g;
    return std::nullopt;
}

std::int32_t UserPartnerPartnerData::GetHashCode() const {
    // Uses the same two fields as operator== and leaves out the creation date, so equal partners
    // have equal hashes. Without a partner user the hash is the id itself: 7 ^ 0 = 7. The value of
    // std::hash depends on the library, so the result isn't fit for storage.
    const auto h = _partnerUser ? static_cast<std::int32_t>(std::hash<std::string>{}(*_partnerUser)) : 0;
    return _partnerId ^ h;
}

std::string UserPartnerPartnerData::ToString() const {
    return "Partner(" + std::to_string(_partnerId) + ", " + _partnerUser.value_or("") + ")";
}

std::string User::ToString() const {
    // Follows the order of User::Fields. Unset fields still appear with empty text, so an empty
    // record starts "_email: , _loginName: , ".
    const std::pair<const char*, std::string> pairs[] = {
        {"_email", Show(f._email)},
        {"_loginName", Show(f._loginName)},
        {"_name", Show(f._name)},
        {"_gender", Show(f._gender)},
        {"_birthday", Show(f._birthday)},
        {"_zipcode", Show(f._zipcode)},
        {"_country", Show(f._country)},
        {"_language", Show(f._language)},
        {"_timeZone", Show(f._timeZone)},
        {"_coppa", Show(f._coppa)},
        {"_newsletter", Show(f._newsletter)},
        {"_avatar", Show(f._avatar)},
        {"_sendSignUpEmail", Show(f._sendSignUpEmail)},
        {"_wc", Show(f._wc)},
        {"_userId", Show(f._userId)},
        {"_emailValid", Show(f._emailValid)},
        {"_postedMsgCount", Show(f._postedMsgCount)},
        {"_lastPostId", Show(f._lastPostId)},
        {"_validated", Show(f._validated)},
        {"_joinDate", Show(f._joinDate)},
        {"_lastVisit", Show(f._lastVisit)},
        {"_features", Show(f._features)},
        {"_boardGames", Show(f._boardGames)},
        {"_onlineGames", Show(f._onlineGames)},
        {"_partners", Show(f._partners)},
        {"Newsletter", Show(f._newsletter)},
    };
    std::string out;
    for (const auto& [name, value] : pairs) {
        // The first pair always adds its name, so out is empty only before the first pair and no
        // separator leads the text.
        if (!out.empty()) out += ", ";
        out += std::string(name) + ": " + value;
    }
    return out;
}

User::Builder::Builder(const UserUserGetUserDetailsDataJson& raw) {
    // The reply doesn't fill the password, newsletter, sign-up e-mail flag or _wc; they stay unset
    // unless a setter is called afterwards.
    const UserDetailsJson& u = raw.data.user;
    f._userId = u.user_id;
    f._loginName = NoneWhenEmpty(u.login_name);
    f._country = NoneWhenEmpty(u.country);
    f._emailValid = u.email_valid;
    // The empty case is tested first so that a missing language stays unset and never reaches the
    // lookup.
    if (!u.language.empty()) f._language = Foundation::LocalizationManager::GetLanguageFromString(u.language);
    f._timeZone = NoneWhenEmpty(u.time_zone);
    f._postedMsgCount = u.posted_msg_count;
    f._lastPostId = u.last_post_id;
    f._validated = u.validated;
    f._avatar = NoneWhenEmpty(u.avatar);
    f._joinDate = DateOf(u.join_date);
    f._lastVisit = DateOf(u.last_visit);
    f._zipcode = NoneWhenEmpty(u.zipcode);
    f._email = NoneWhenEmpty(u.email);
    f._name = NoneWhenEmpty(u.name);
    if (!u.gender.empty()) f._gender = UserGenderFromName(u.gender);
    f._coppa = u.coppa;
    f._features = u.features;
    if (u.boardgames) f._boardGames = MapBoardGames<BoardGame>(*u.boardgames);
    if (u.onlinegames) f._onlineGames = MapOnlineGames<OnlineGame>(*u.onlinegames);
    if (u.partners) {
        // Creates the list before the loop, so a reply with an empty partner list gives an empty
        // list and not an unset one.
        f._partners.emplace();
        for (const PartnerJson& p : *u.partners)
            f._partners->emplace_back(p.partner_id, p.partner_user_id, DateOf(p.created_at));
    }
    f._birthday = DateOf(u.birthday);
}

std::optional<User::Builder::Errors> User::Builder::Validate() const {
    Errors errors;
    // Reports a length outside [minimum, maximum] for the field.
    auto checkLength = [&errors](const std::string& text, const char* field, int minimum, int maximum) {
        // Both limits are inclusive: a login of 5 or 50 characters passes, one of 4 or 51 is
        // reported. A field set to an empty text counts as length 0 and fails, while an unset one
        // is not checked.
        const std::size_t length = CharacterCount(text);
        if (length < static_cast<std::size_t>(minimum) || length > static_cast<std::size_t>(maximum))
            errors.emplace_back(field, std::string("User ") + field + " length must be not be less than " +
                                           std::to_string(minimum) + " characters and more than " +
                                           std::to_string(maximum) + " characters");
    };
    if (f._loginName) {
        checkLength(*f._loginName, "LoginName", kLoginNameMinimalLength, kLoginNameMaximalLength);
        // Runs even when the length was wrong, so one login can add two errors and the caller sees
        // both at once.
        if (HasForbiddenCharacter(*f._loginName))
            errors.emplace_back("LoginName", std::string("User LoginName cannot contain any character in the "
                                                         "following set : '") +
                                                 kForbiddenLoginCharacters + "'");
    }
    if (f._name) checkLength(*f._name, "Name", kNameMinimalLength, kNameMaximalLength);
    // No errors is reported as none and not as an empty list, so a returned value always holds at
    // least one error.
    if (errors.empty()) return std::nullopt;
    return errors;
}

}  // namespace VelmoraNet::Network::RestApi
