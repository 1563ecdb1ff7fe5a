/*
 * Builds the user searches, which share one address and differ in their query, and turns their
 * replies into pages of results. Each constructor checks its arguments first and throws on a bad
 * one, then joins the query from its main condition, the extras and, where offered, the paging.
 * Those later pieces begin with "&", so they must follow a first parameter. One reader serves the
 * first page and the linked ones, since the page actions come back to it.
 */
#include "services/account/Network/RestApi/SearchEndpoints.h"

#include <stdexcept>

#include "services/account/Network/RestApi/LoginText.h"
#include "services/foundation/Utils/EmailFormatValidator.h"

namespace VelmoraNet::Network::RestApi {

// A body that is not a JSON object ends in "request_failure". LinkSetter takes shared ownership of
// this endpoint, so the object must be held by a shared_ptr, and the page actions in the result
// keep it alive after the caller lets go.
void UserSearchEndpoint::ProcessResponse(const Completion& onCompletion) {
    const auto body = _JsonObjectBody();
    if (!body) {
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    const auto reply = UserSearchSearchDataJson::FromJson(*body);
    std::vector<UserSearchResult> users;
    users.reserve(reply.data.users.size());
    for (const SearchUserJson& u : reply.data.users) users.emplace_back(u);
    const Links& links = reply.data._links;
    Result result(reply.data.total, std::move(users), LinkSetter(links.next), LinkSetter(links.prev),
                  LinkSetter(links.first), LinkSetter(links.last));
    if (onCompletion) onCompletion(std::move(result), nullptr);
}

// The avatar is always asked for, so the list is never empty and pop_back removes just the last
// comma: board games and features give "&extras=avatar,boardgames,features".
std::string UserSearchEndpoint::SearchExtras(Extras extras) {
    std::string out = "&extras=avatar,";
    if (Has(extras, Extras::Boardgames)) out += "boardgames,";
    if (Has(extras, Extras::Onlinegames)) out += "onlinegames,";
    if (Has(extras, Extras::Features)) out += "features,";
    out.pop_back();
    return out;
}

// Zero or a negative number leaves its parameter out, so offset 0 with limit 20 gives "&limit=20".
std::string UserSearchEndpoint::Paging(int offset, int limit) {
    std::string out;
    if (offset > 0) out += "&offset=" + std::to_string(offset);
    if (limit > 0) out += "&limit=" + std::to_string(limit);
    return out;
}

void BaseSearchByLoginEndpoint::CheckNotEmpty(const std::string& login) {
    if (login.empty()) throw std::invalid_argument(kNullOrEmptyLoginException);
}

// Characters are counted, not bytes: with a minimum of 3, "éa" is three bytes but two characters
// and throws. `minimum` must not be negative, as the cast would make it huge.
void BaseSearchByLoginEndpoint::CheckLength(const std::string& login, int minimum) {
    if (CharacterCount(login) < static_cast<std::size_t>(minimum))
        throw std::invalid_argument("A login must be " + std::to_string(minimum) +
                                    " characters long minimum.");
}

void BaseSearchByLoginEndpoint::CheckCharacters(const std::string& login) {
    if (HasForbiddenCharacter(login))
        throw std::invalid_argument(std::string(kForbiddenCharacterException) + kForbiddenChars);
}

UserSearchByEmailEndpoint::UserSearchByEmailEndpoint(const std::string& email, Extras extras, OAuthGate* gate)
    : UserSearchEndpoint(false, gate) {
    if (email.empty() || !Utils::EmailFormatValidator::IsValidEmail(email))
        throw std::invalid_argument(
            "'email' parameter cannot be null or empty, and it must have a valid email format");
    DebugModuleName += ".User.Search.SearchByEmail";
    _URL = "/main/v1/users?email=" + QueryEscape(email) + SearchExtras(extras);
}

// The ids keep their order and duplicates: 7, 12, 7 gives "ids=7,12,7". An empty `joined` marks
// the first item, which works because a number's text is never empty.
UserSearchByIdEndpoint::UserSearchByIdEndpoint(const std::vector<std::int32_t>& ids, Extras extras,
                                               int offset, int limit, OAuthGate* gate)
    : UserSearchEndpoint(false, gate) {
    if (ids.empty()) throw std::invalid_argument("'ids' parameter cannot be null or empty");
    DebugModuleName += ".User.Search.SearchById";
    std::string joined;
    for (std::int32_t id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    _URL = "/main/v1/users?ids=" + joined + SearchExtras(extras) + Paging(offset, limit);
}

SearchByLoginEndpoint::SearchByLoginEndpoint(const std::string& login, Extras extras, int offset, int limit,
                                             OAuthGate* gate)
    : BaseSearchByLoginEndpoint(gate) {
    CheckNotEmpty(login);
    CheckLength(login, kLoginMinimalLength);
    CheckCharacters(login);
    DebugModuleName += ".User.Search";
    _URL = "/main/v1/users?login=" + QueryEscape(login) + SearchExtras(extras) + Paging(offset, limit);
}

SearchByLoginEndpoint::SearchByLoginEndpoint(const std::vector<std::string>& logins, Extras extras,
                                             int offset, int limit, OAuthGate* gate)
    : BaseSearchByLoginEndpoint(gate) {
    if (logins.empty()) throw std::invalid_argument(kEmptyLoginArrayException);
    // Each rule runs over the whole list before the next, so an empty login anywhere is reported
    // ahead of a short one, and a short one ahead of a forbidden character.
    for (const std::string& l : logins) CheckNotEmpty(l);
    for (const std::string& l : logins) CheckLength(l, kLoginMinimalLength);
    for (const std::string& l : logins) CheckCharacters(l);
    DebugModuleName += ".User.Search";
    std::string joined;
    // Logins are escaped one by one and the commas between them stay plain. A login cannot hold a
    // comma itself, since CheckCharacters refuses it, so the joined list splits back
    // unambiguously.
    for (const std::string& l : logins) joined += (joined.empty() ? "" : ",") + QueryEscape(l);
    _URL = "/main/v1/users?login=" + joined + SearchExtras(extras) + Paging(offset, limit);
}

UserSearchByLoginNameEndpoint::UserSearchByLoginNameEndpoint(const std::string& loginStart, Extras extras,
                                                             int offset, int limit, OAuthGate* gate)
    : BaseSearchByLoginEndpoint(gate) {
    CheckNotEmpty(loginStart);
    // Characters are tested before length here, so a short text with a forbidden character is
    // reported for the character, the reverse of SearchByLoginEndpoint.
    CheckCharacters(loginStart);
    CheckLength(loginStart, kLoginMinimalLength);
    DebugModuleName += ".User.Search.SearchByLoginName";
    // The "%" is added after the checks because CheckCharacters would refuse it, and before
    // escaping, so "kel" is sent as "login=kel%25".
    _URL = "/main/v1/users?login=" + QueryEscape(loginStart + "%") + SearchExtras(extras) +
           Paging(offset, limit);
}

// Only the partner's user name is checked, and any partner id is accepted. Partner 3 with user "a
// b" gives "partner=3&partner_user=a+b" before the extras. No offset or limit can be passed, but
// the reply's page links still work.
UserSearchByPartnerEndpoint::UserSearchByPartnerEndpoint(std::int32_t partnerId,
                                                         const std::string& partnerUser, Extras extras,
                                                         OAuthGate* gate)
    : UserSearchEndpoint(false, gate) {
    if (partnerUser.empty()) throw std::invalid_argument("'partnerUser' cannot be null or empty");
    DebugModuleName += ".User.Search.SearchByPartner";
    _URL = "/main/v1/users?partner=" + std::to_string(partnerId) +
           "&partner_user=" + QueryEscape(partnerUser) + SearchExtras(extras);
}

}  // namespace VelmoraNet::Network::RestApi
