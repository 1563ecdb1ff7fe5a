/*
 * Declares the user searches as a small class tree in which each search is its own type with its
 * inputs given to the constructor. The base class holds the single ProcessResponse override, so
 * the searches below it differ in their constructors and not in how a reply is read. The login
 * searches share a middle class with the argument checks and their messages. The searches by ids,
 * login and login prefix take an offset and a limit; those by e-mail and partner take neither.
 */
#pragma once
// The user searches: by e-mail, ids, one or several logins, a login prefix and a partner account.
// Every one answers a page of UserSearchResult with links to the other pages.

#include <cstdint>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/Network/RestApi/LoginText.h"
#include "services/account/Network/RestApi/PaginatedEndpoint.h"
#include "services/account/Network/RestApi/UserEndpoints.h"

namespace VelmoraNet::Network::RestApi {

// Both helpers return text that begins with "&", so it has to follow a URL that already has its
// "?" part. For example, Paging(40, 20) gives "&offset=40&limit=20", while Paging(0, 20) gives
// just "&limit=20".
class UserSearchEndpoint : public EndpointWithPaginatedResponse<UserSearchResult> {
public:
    using EndpointWithPaginatedResponse<UserSearchResult>::EndpointWithPaginatedResponse;

protected:
    void ProcessResponse(const Completion& onCompletion) override;
    /// "&extras=avatar" and the chosen games and features (partners have no effect).
    static std::string SearchExtras(Extras extras);
    /// "&offset=N" when positive, then "&limit=N" when positive.
    static std::string Paging(int offset, int limit);
};

class BaseSearchByLoginEndpoint : public UserSearchEndpoint {
public:
    // The same set that User::Builder checks a login against, so a change to it affects both the
    // searches and record validation.
    static constexpr const char* kForbiddenChars = kForbiddenLoginCharacters;
    static constexpr const char* kEmptyLoginArrayException =
        "Logins array cannot be null and must at least contain one item.";
    static constexpr const char* kNullOrEmptyLoginException = "A login cannot be null or empty.";
    // The {0} marks the place of the minimum, which differs between the searches: 4 for a whole
    // login, 2 for a prefix.
    static constexpr const char* kLoginToShortException = "A login must be {0} characters long minimum.";
    static constexpr const char* kForbiddenCharacterException =
        "A login cannot contain item from the following set : ";
    static constexpr const char* kNoTokenException = "A public token is needed to call this endpoint.";

    explicit BaseSearchByLoginEndpoint(OAuthGate* gate) : UserSearchEndpoint(false, gate) {}

protected:
    // The three checks are static and work on their arguments alone, so they don't depend on the
    // state of the endpoint being constructed.
    static void CheckNotEmpty(const std::string& login);
    // The minimum is a parameter because each derived search has its own kLoginMinimalLength.
    static void CheckLength(const std::string& login, int minimum);
    static void CheckCharacters(const std::string& login);
};

class UserSearchByEmailEndpoint : public UserSearchEndpoint {
public:
    UserSearchByEmailEndpoint(const std::string& email, Extras extras, OAuthGate* gate = nullptr);
};

class UserSearchByIdEndpoint : public UserSearchEndpoint {
public:
    UserSearchByIdEndpoint(const std::vector<std::int32_t>& ids, Extras extras, int offset, int limit,
                           OAuthGate* gate = nullptr);
};

class SearchByLoginEndpoint : public BaseSearchByLoginEndpoint {
public:
    // Separate from User::Builder::kLoginNameMinimalLength, which is 5; changing one leaves the
    // other as it is.
    static constexpr int kLoginMinimalLength = 4;
    SearchByLoginEndpoint(const std::string& login, Extras extras, int offset, int limit,
                          OAuthGate* gate = nullptr);
    SearchByLoginEndpoint(const std::vector<std::string>& logins, Extras extras, int offset, int limit,
                          OAuthGate* gate = nullptr);
};

class UserSearchByLoginNameEndpoint : public BaseSearchByLoginEndpoint {
public:
    static constexpr int kLoginMinimalLength = 2;
    UserSearchByLoginNameEndpoint(const std::string& loginStart, Extras extras, int offset, int limit,
                                  OAuthGate* gate = nullptr);
};

class UserSearchByPartnerEndpoint : public UserSearchEndpoint {
public:
    UserSearchByPartnerEndpoint(std::int32_t partnerId, const std::string& partnerUser, Extras extras,
                                OAuthGate* gate = nullptr);
};

}  // namespace VelmoraNet::Network::RestApi
