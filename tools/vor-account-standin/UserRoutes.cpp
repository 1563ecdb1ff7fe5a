// The REST paths of one user: details and their update, sign-up, password e-mails, e-mail and
// newsletter, subscriptions, partner links, online features and per-game data.

#include <algorithm>
#include <ctime>
#include <set>

#include "tools/vor-account-standin/Service.h"
#include "tools/vor-account-standin/UserJson.h"

namespace vor::standin {

namespace {

// One row of the fixed table of mailings. Its id is what an account keeps in `subscriptions` and
// what EditSubscriptions accepts.
struct Subscription {
    int id;
    const char* name;
    const char* description;
};
// The service's list of mailings (the same in every language here).
constexpr Subscription kSubscriptions[] = {
    {1, "Newsletter", "News of the games and the company"},
    {2, "Events", "Invitations to events and tournaments"},
    {3, "Partner offers", "Offers of partner companies"},
};

// Both limits count bytes, not characters, so a non-ASCII letter in UTF-8 uses more than one. The
// error text in SetGameData spells out both numbers and has to change with them.
constexpr std::size_t kMaxKeyBytes = 32;
constexpr std::size_t kMaxValueBytes = 2048;

// This and the next three helpers fill in the reply and return void, so a handler can refuse and
// leave in one statement, `return BadRequest(...)`. They do not stop the handler themselves.
void BadRequest(Call& call, const std::string& description) {
    ErrorReply(Family::Rest, call.res, 400, "invalid_parameter", description, "API003");
}
void NotFound(Call& call, const std::string& description) {
    ErrorReply(Family::Rest, call.res, 404, "not_found", description, "API004");
}
void Forbidden(Call& call, const std::string& description) {
    ErrorReply(Family::Rest, call.res, 403, "forbidden", description, "API002");
}
// Takes the error name and code from the caller because the conflicts differ: API011 for an e-mail
// address, API013 for a login name.
void Conflict(Call& call, const char* error, const std::string& description, const char* code) {
    ErrorReply(Family::Rest, call.res, 409, error, description, code);
}

/// Texts of an array member; false (and a 400 reply) when it is not one.
bool ReadTexts(Call& call, const json& value, const char* member, std::vector<std::string>& out) {
    if (!value.is_array()) {
        BadRequest(call, std::string("\"") + member + "\" must be an array of texts");
        return false;
    }
    for (const json& item : value) {
        if (!item.is_string()) {
            BadRequest(call, std::string("\"") + member + "\" must be an array of texts");
            return false;
        }
        // Texts read before a bad item stay in `out`, so a caller must not use it after false.
        out.push_back(item.get<std::string>());
    }
    return true;
}

// Path argument `i`, counted from 0, as a number. std::stoi throws when the text does not start
// with a number or the number does not fit an int.
int UserIdArg(const Call& call, std::size_t i) {
    return std::stoi(call.args[i]);
}

// Null `only` lists the whole table; otherwise just the rows whose id it holds. The loop runs over
// the table, so the order is the table's and a repeated id shows once: {3, 1, 3} lists 1, then 3.
json SubscriptionList(const std::vector<int>* only) {
    json list = json::array();
    for (const Subscription& s : kSubscriptions)
        if (only == nullptr || std::find(only->begin(), only->end(), s.id) != only->end())
            list.push_back({{"id", s.id}, {"name", s.name}, {"description", s.description}});
    return {{"subscriptions", list}};
}

// Shared end of MyDetails and DetailsById, which differ in how they find the user and whether the
// owner's members are shown. An extra outside the four names refuses the whole request.
void Details(Call& call, Account& user, bool owner) {
    auto extras = ReadExtras(call.query, {"partners", "boardgames", "onlinegames", "features"});
    if (!extras) return BadRequest(call, "extras may name partners, boardgames, onlinegames and features");
    Envelope(call.res, 200, {{"user", UserDetailsJson(call.service, user, *extras, owner)}});
}

// Its route is Access::Private. Handlers with that access use call.user without a null test, so it
// must be set before they run.
void MyDetails(Call& call) {
    Details(call, *call.user, true);
}

// Ownership is judged by the token's user id, not by call.user, because this route is open to
// client tokens too. Their user id is 0, so a client asking for user 42 gets the form without the
// owner's members.
void DetailsById(Call& call) {
    Account* user = call.service.FindUser(UserIdArg(call, 0));
    if (user == nullptr) return NotFound(call, "No user has the id " + call.args[0]);
    Details(call, *user, call.token->userId == user->userId);
}

// Checks the whole body before the first write, so one refused field leaves the account as it was.
// The passes go from the kind of each member to the permitted values, then to the assignments.
void UpdateDetails(Call& call) {
    static const std::set<std::string> kTexts = {"name",      "birthday", "zipcode", "country",   "language",
                                                 "time_zone", "avatar",   "gender",  "login_name"};
    static const std::set<std::string> kFlags = {"coppa", "newsletter"};
    if (!call.body.is_object() || call.body.empty())
        return BadRequest(call, "The body must be an object of the fields to change");
    for (const auto& [member, value] : call.body.items()) {
        // True means refuse: a text member that is no string, a flag that is no boolean, or a name
        // in neither set. For example {"coppa": "yes"} is refused because "coppa" is a flag.
        if (kTexts.contains(member)   ? !value.is_string()
            : kFlags.contains(member) ? !value.is_boolean()
                                      : true)
            return BadRequest(call, "\"" + member + "\" is not a field of a user, or not of its kind");
    }
    if (call.body.contains("gender")) {
        const std::string gender = call.body["gender"];
        if (gender != "MALE" && gender != "FEMALE" && gender != "UNSPECIFIED")
            return BadRequest(call, "\"gender\" must be MALE, FEMALE or UNSPECIFIED");
    }
    // ParseDate is given a date with a time, so midnight is appended: "1990-05-17" is tried as
    // "1990-05-17 00:00:00". The first pass has already made sure that the member is a string.
    if (call.body.contains("birthday") && !ParseDate(call.body["birthday"].get<std::string>() + " 00:00:00"))
        return BadRequest(call, "\"birthday\" must read yyyy-MM-dd");
    if (call.body.contains("login_name")) {
        const std::string login = call.body["login_name"];
        if (login.empty()) return BadRequest(call, "\"login_name\" must not be empty");
        // Finding the user's own account is no conflict, so sending the present login name again
        // is accepted.
        if (Account* other = call.service.FindLogin(login); other != nullptr && other != call.user)
            return Conflict(call, "login_conflict", "The login name is taken", "API013");
    }
    // Login name, name and avatar have fields of their own in the account; the other members go
    // into `profile`, from which UserDetailsJson reads them back by the same names.
    for (const auto& [member, value] : call.body.items()) {
        if (member == "login_name")
            call.user->login = value;
        else if (member == "name")
            call.user->name = value;
        else if (member == "avatar") {
            call.user->avatar = value;
            call.user->servedAvatar = false;
        } else
            call.user->profile[member] = value;
    }
    NoContent(call.res);
}

// Creates an account from an e-mail address and a password, with an optional login name and
// newsletter choice. Form is checked first, then uniqueness, and the account is added only when
// both hold. The route takes any access, so call.user is not used.
void SignUp(Call& call) {
    Service& s = call.service;
    const json& b = call.body;
    if (!b.is_object()) return BadRequest(call, "The body must be an object");
    for (const auto& [member, value] : b.items())
        if (member != "email" && member != "password" && member != "newsletter" && member != "login_name")
            return BadRequest(call, "\"" + member + "\" is not a field of a sign-up");
    if (!b.contains("email") || !b["email"].is_string() || !LooksLikeEmail(b["email"]))
        return BadRequest(call, "\"email\" must be an e-mail address");
    if (!b.contains("password") || !b["password"].is_string() || b["password"].get<std::string>().empty())
        return BadRequest(call, "\"password\" must not be empty");
    if (b.contains("newsletter") && !b["newsletter"].is_boolean())
        return BadRequest(call, "\"newsletter\" must be true or false");
    if (b.contains("login_name") &&
        (!b["login_name"].is_string() || b["login_name"].get<std::string>().empty()))
        return BadRequest(call, "\"login_name\" must be a text that is not empty");
    // The address is tested before the login name: when both are taken, the reply is
    // email_conflict.
    if (s.FindEmail(b["email"]) != nullptr)
        return Conflict(call, "email_conflict", "The e-mail address is used", "API011");
    // Without a login name the text stays empty and skips the uniqueness test, so several accounts
    // may have none.
    const std::string login = b.value("login_name", "");
    if (!login.empty() && s.FindLogin(login) != nullptr)
        return Conflict(call, "login_conflict", "The login name is taken", "API013");
    Account a;
    // The new id is one above the highest in use, not the number of accounts plus one, which could
    // meet an existing id. Ids 3, 7 and 5 give 8.
    for (const Account& other : s.accounts) a.userId = std::max(a.userId, other.userId);
    ++a.userId;
    a.login = login;
    a.email = b["email"];
    a.password = b["password"];
    // Set to false rather than left unset, so the owner's details show "email_valid" from the
    // start.
    a.emailValid = false;
    a.joinDate = static_cast<std::int64_t>(std::time(nullptr));
    a.profile["newsletter"] = b.value("newsletter", false);
    a.cloud = s.cloudDefaults;
    s.accounts.push_back(a);
    Envelope(call.res, 201, {{"user_id", a.userId}, {"login_name", a.login}});
}

// Accepts a null body as well as {}, but not an empty array. On false the 400 reply is already
// written and the caller only has to return.
bool EmptyObjectBody(Call& call) {
    if (call.body.is_null() || (call.body.is_object() && call.body.empty())) return true;
    BadRequest(call, "The body must be an empty object");
    return false;
}

// The body is checked before the user is looked up, so a bad body gives 400 even for an unknown
// id. The account itself is not changed.
void ResetPasswordById(Call& call) {
    if (!EmptyObjectBody(call)) return;
    if (call.service.FindUser(UserIdArg(call, 0)) == nullptr)
        return NotFound(call, "No user has the id " + call.args[0]);
    NoContent(call.res);  // the e-mail would leave here
}

void ResetMyPassword(Call& call) {
    if (EmptyObjectBody(call)) NoContent(call.res);
}

// Changes the address, the newsletter choice or both. The address conflict is found before either
// is written, so a 409 reply also leaves the newsletter choice alone.
void EmailAndNewsletter(Call& call) {
    const json& b = call.body;
    if (!b.is_object() || (!b.contains("email") && !b.contains("newsletter")))
        return BadRequest(call, "The body must hold \"email\", \"newsletter\" or both");
    for (const auto& [member, value] : b.items())
        if (member != "email" && member != "newsletter")
            return BadRequest(call, "\"" + member + "\" is not a field here");
    if (b.contains("email") && (!b["email"].is_string() || !LooksLikeEmail(b["email"])))
        return BadRequest(call, "\"email\" must be an e-mail address");
    if (b.contains("newsletter") && !b["newsletter"].is_boolean())
        return BadRequest(call, "\"newsletter\" must be true or false");
    if (b.contains("email")) {
        const std::string email = b["email"];
        // The user's own account may hold the address already; only another account makes a
        // conflict.
        if (Account* other = call.service.FindEmail(email); other != nullptr && other != call.user)
            return Conflict(call, "email_conflict", "The e-mail address is used", "API011");
        // Compared without regard to letter case. A request that changes only the case keeps both
        // the stored spelling and the confirmed state.
        if (Lower(email) != Lower(call.user->email)) {
            call.user->email = email;
            call.user->emailValid = false;  // a new address is not confirmed yet
        }
    }
    if (b.contains("newsletter")) call.user->profile["newsletter"] = b["newsletter"];
    NoContent(call.res);
}

void Subscriptions(Call& call) {
    Envelope(call.res, 200, SubscriptionList(nullptr));
}

void MySubscriptions(Call& call) {
    Envelope(call.res, 200, SubscriptionList(&call.user->subscriptions));
}

// Replaces the user's whole list rather than adding to it, so an empty array ends all
// subscriptions. The ids are gathered apart first, and an unknown one leaves the old list in
// place.
void EditSubscriptions(Call& call) {
    if (!call.body.is_object() || !call.body.contains("subscriptions") ||
        !call.body["subscriptions"].is_array())
        return BadRequest(call, "\"subscriptions\" must be an array of ids");
    std::vector<int> ids;
    for (const json& id : call.body["subscriptions"]) {
        // The integer test has to come first: get<int> throws on a text, and && stops before
        // reaching it. A number written as 1.0 is refused too, since it is parsed as floating
        // point.
        const bool known = id.is_number_integer() &&
                           std::any_of(std::begin(kSubscriptions), std::end(kSubscriptions),
                                       [&](const Subscription& s) { return s.id == id.get<int>(); });
        if (!known) return BadRequest(call, "\"subscriptions\" holds an id that names no subscription");
        ids.push_back(id.get<int>());
    }
    call.user->subscriptions = ids;
    NoContent(call.res);
}

// Adds and removes partner links as one step: both lists are read and checked, then conflicts are
// sought, and only after that is the account edited. A refused request therefore changes no link.
void LinkPartners(Call& call) {
    const json& b = call.body;
    // Index 0 is "add" and index 1 is "remove", in step with `names`; the code below relies on
    // these positions.
    std::vector<PartnerLink> lists[2];
    const char* names[2] = {"add", "remove"};
    if (!b.is_object()) return BadRequest(call, "The body must be an object with \"add\" and \"remove\"");
    for (int i = 0; i < 2; ++i) {
        if (!b.contains(names[i])) continue;
        if (!b[names[i]].is_array())
            return BadRequest(call, std::string("\"") + names[i] + "\" must be an array");
        for (const json& item : b[names[i]]) {
            if (!item.is_object() || !item.contains("partner") || !item["partner"].is_number_integer() ||
                !item.contains("partner_user") || !item["partner_user"].is_string())
                return BadRequest(call, std::string("each of \"") + names[i] +
                                            "\" must be {\"partner\": a number, \"partner_user\": a text}");
            // The creation time stays 0 here and is filled in only when the link is really added.
            lists[i].push_back({item["partner"].get<int>(), item["partner_user"].get<std::string>(), 0});
        }
    }
    if (lists[0].empty() && lists[1].empty())
        return BadRequest(call, "\"add\" and \"remove\" are both empty");
    // Gathers the conflicts of all added links, not just the first, so that the reply can list
    // them together. A link counts as the same when both partner and partner user match. The
    // user's own links are passed over, as adding one again does no harm.
    json conflicts = json::array();
    for (const PartnerLink& link : lists[0])
        for (const Account& other : call.service.accounts)
            if (&other != call.user)
                for (const PartnerLink& held : other.partners)
                    if (held.partner == link.partner && held.user == link.user)
                        conflicts.push_back(
                            {{"partner", link.partner},
                             {"partner_user", link.user},
                             {"error_code", "API012"},
                             {"error_description", "The partner account is linked to another user"},
                             {"error_details",
                              {{"conflict_id", other.userId}, {"conflict_login", other.login}}}});
    if (!conflicts.empty()) {
        // Written out here instead of through Conflict, because the reply carries "error_details"
        // with an entry for each conflict.
        JsonReply(call.res, 409,
                  {{"error", "partner_link_conflict"},
                   {"status", 409},
                   {"error_description", "A partner account is linked to another user"},
                   {"error_code", "API012"},
                   {"error_details", {{"add", conflicts}, {"remove", json::array()}}}});
        return;
    }
    auto& held = call.user->partners;
    // Removal goes before adding, so a link named in both lists ends up linked, with a new
    // creation time.
    for (const PartnerLink& link : lists[1])
        std::erase_if(held,
                      [&](const PartnerLink& p) { return p.partner == link.partner && p.user == link.user; });
    // A link already held is skipped and keeps its creation time. `held` grows during the loop, so
    // a link given twice in "add" is stored once. The loop takes a copy because the time is set on
    // it.
    for (PartnerLink link : lists[0])
        if (std::none_of(held.begin(), held.end(), [&](const PartnerLink& p) {
                return p.partner == link.partner && p.user == link.user;
            })) {
            link.createdAt = static_cast<std::int64_t>(std::time(nullptr));
            held.push_back(link);
        }
    NoContent(call.res);
}

// Edits the feature tags of `user` for both routes, whose handlers settle beforehand whose tags
// may be changed. Both lists are read in full before the first edit; when ReadTexts gives false it
// has already replied, hence the bare returns.
void ChangeFeatures(Call& call, Account& user) {
    std::vector<std::string> add, remove;
    if (!call.body.is_object())
        return BadRequest(call, "The body must be an object with \"add\" and \"remove\"");
    if (call.body.contains("add") && !ReadTexts(call, call.body["add"], "add", add)) return;
    if (call.body.contains("remove") && !ReadTexts(call, call.body["remove"], "remove", remove)) return;
    if (add.empty() && remove.empty()) return BadRequest(call, "\"add\" and \"remove\" are both empty");
    // Removing first lets a tag named in both lists survive, moved to the end. Tags a, b with
    // remove [a] and add [a, c] become b, a, c.
    for (const std::string& tag : remove) std::erase(user.features, tag);
    for (const std::string& tag : add)
        if (std::find(user.features.begin(), user.features.end(), tag) == user.features.end())
            user.features.push_back(tag);
    NoContent(call.res);
}

void ChangeMyFeatures(Call& call) {
    ChangeFeatures(call, *call.user);
}

// The user is looked up before the right to change it is judged, so an unknown id gives 404
// whatever token is used.
void ChangeFeaturesById(Call& call) {
    Account* user = call.service.FindUser(UserIdArg(call, 0));
    if (user == nullptr) return NotFound(call, "No user has the id " + call.args[0]);
    // The client's token, or the user's own; never another user's.
    if (call.token->userId != 0 && call.token->userId != user->userId)
        return Forbidden(call, "The features of another user cannot be changed");
    ChangeFeatures(call, *user);
}

// Adds a single tag to the user's own features. A text of spaces, tabs and line ends alone is
// refused, but an accepted tag is stored untrimmed. A tag already held is not doubled and gets the
// same reply as a new one.
void GiveFeature(Call& call) {
    const json& b = call.body;
    if (!b.is_object() || !b.contains("tag") || !b["tag"].is_string() ||
        b["tag"].get<std::string>().find_first_not_of(" \t\r\n") == std::string::npos)
        return BadRequest(call, "\"tag\" must be a text that is not blank");
    auto& features = call.user->features;
    if (std::find(features.begin(), features.end(), b["tag"]) == features.end()) features.push_back(b["tag"]);
    NoContent(call.res);
}

// Replies with the game's table under the game's name, or with an empty object when the user has
// none. Using find keeps a read from creating an entry.
void GameDataReply(Call& call, const Account& user, const std::string& game) {
    json data = json::object();
    if (auto it = user.gameData.find(game); it != user.gameData.end()) data[game] = it->second;
    Envelope(call.res, 200, data);
}

void MyGameData(Call& call) {
    GameDataReply(call, *call.user, call.args[0]);
}

// Compares the id with the token's own user and looks up nobody else, so an id that does not exist
// gives 403 as well, not 404. The id is argument 0, which makes the game argument 1 here and not 0
// as in MyGameData.
void GameDataById(Call& call) {
    if (UserIdArg(call, 0) != call.user->userId)
        return Forbidden(call, "Another user's game data is not shown");
    GameDataReply(call, *call.user, call.args[1]);
}

// Merges the body into the game's table: named keys are set or overwritten and the others stay.
// The reply holds the whole table, not just the keys sent.
void SetGameData(Call& call) {
    if (!call.body.is_object() || call.body.empty())
        return BadRequest(call, "The body must be an object of texts");
    for (const auto& [key, value] : call.body.items()) {
        if (!value.is_string()) return BadRequest(call, "\"" + key + "\" must be a text");
        // The limits are inclusive: a key of 32 bytes passes and one of 33 does not. A value may
        // be empty, a key may not.
        if (key.empty() || key.size() > kMaxKeyBytes || value.get<std::string>().size() > kMaxValueBytes)
            return BadRequest(call, "Keys take 1 to 32 bytes and values at most 2048 bytes");
    }
    // operator[] creates the table on the first write for a game. It comes after the checks so
    // that a refused body leaves no empty table behind.
    auto& table = call.user->gameData[call.args[0]];
    for (const auto& [key, value] : call.body.items()) table[key] = value.get<std::string>();
    GameDataReply(call, *call.user, call.args[0]);
}

// The body is a bare array such as ["a", "b"], not an object; "keys" is only the name that
// ReadTexts puts in its error text.
void RemoveGameData(Call& call) {
    std::vector<std::string> keys;
    if (!ReadTexts(call, call.body, "keys", keys)) return;
    if (keys.empty()) return BadRequest(call, "The body must be an array of at least one key");
    if (auto it = call.user->gameData.find(call.args[0]); it != call.user->gameData.end()) {
        // Erasing a key that is not held does nothing, so an unknown key or game gets the same
        // reply as a real removal.
        for (const std::string& key : keys) it->second.erase(key);
        // The entry goes with its last key, so a later read gives {} rather than the game's name
        // with an empty table.
        if (it->second.empty()) call.user->gameData.erase(it);
    }
    NoContent(call.res);
}

}  // namespace

// Appends the user routes to `routes`, keeping those already there. The access column matters to
// the handlers: those under P may use call.user, while those under A either leave the caller aside
// or go by call.token, so changing A to P or back means checking the handler. Argument positions
// follow the placeholders in the path. The subscription handlers do not read their language
// argument.
void AddUserRoutes(std::vector<Route>& routes) {
    const auto R = Family::Rest;
    const auto P = Access::Private, A = Access::Any;
    routes.insert(routes.end(),
                  {
                      {"GET", "/main/v1/user/me", R, P, Body::None, MyDetails},
                      {"PUT", "/main/v1/user/me", R, P, Body::Json, UpdateDetails},
                      {"GET", "/main/v1/user/{id}", R, A, Body::None, DetailsById},
                      {"POST", "/main/v2/user", R, A, Body::Json, SignUp},
                      {"DELETE", "/main/v1/user/me/password", R, P, Body::Json, ResetMyPassword},
                      {"DELETE", "/main/v1/user/{id}/password", R, A, Body::Json, ResetPasswordById},
                      {"PUT", "/main/v1/user/me/email", R, P, Body::Json, EmailAndNewsletter},
                      {"GET", "/main/v1/subscriptions/{lang}", R, P, Body::None, Subscriptions},
                      {"GET", "/main/v1/user/me/subscriptions/{lang?}", R, P, Body::None, MySubscriptions},
                      {"PUT", "/main/v1/user/me/subscriptions/{lang?}", R, P, Body::Json, EditSubscriptions},
                      {"PUT", "/main/v1/user/me/link", R, P, Body::PatchJson, LinkPartners},
                      {"PATCH", "/main/v1/user/me/features", R, P, Body::Json, ChangeMyFeatures},
                      {"PATCH", "/main/v1/user/{id}/features", R, A, Body::Json, ChangeFeaturesById},
                      {"POST", "/main/v2/user/me/features", R, P, Body::Json, GiveFeature},
                      {"GET", "/main/v1/user/me/data/{game}", R, P, Body::None, MyGameData},
                      {"POST", "/main/v1/user/me/data/{game}", R, P, Body::Json, SetGameData},
                      {"DELETE", "/main/v1/user/me/data/{game}", R, P, Body::Json, RemoveGameData},
                      {"GET", "/main/v1/user/{id}/data/{game}", R, P, Body::None, GameDataById},
                  });
}

}  // namespace vor::standin
