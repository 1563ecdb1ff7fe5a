#pragma once
// The endpoints of the user record: details, update, sign-up, password reset, e-mail and
// newsletter. Constructors check their arguments (std::invalid_argument with a fixed message)
// before anything is sent.

#include <cstdint>
#include <optional>
#include <string>

#include "services/account/Network/RestApi/BaseEndpoint.h"
#include "services/account/Network/RestApi/User.h"
#include "services/account/Network/RestApi/WireRecords.h"

namespace VelmoraNet::Network::RestApi {

/// Which optional parts of a user the service includes.
enum class Extras : int { None = 0, Boardgames = 1, Onlinegames = 2, Features = 4, Partners = 8 };
constexpr Extras operator|(Extras a, Extras b) {
    return static_cast<Extras>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(Extras set, Extras flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class UserUserGetUserDetailsEndpoint : public EndpointT<User> {
public:
    /// The signed-in user (private scope).
    explicit UserUserGetUserDetailsEndpoint(Extras extras, OAuthGate* gate = nullptr);
    /// Any user by id (public scope).
    UserUserGetUserDetailsEndpoint(std::int32_t userId, Extras extras, OAuthGate* gate = nullptr);

protected:
    void ProcessResponse(const Completion& onCompletion) override;
};

class UserUserUpdateDetailsEndpoint : public Endpoint {
public:
    explicit UserUserUpdateDetailsEndpoint(const User* userDetails, OAuthGate* gate = nullptr);
};

class UserUserSignUpEndpoint : public EndpointT<UserUserSignUpDataJson> {
public:
    static constexpr int kLoginMinimalLength = 4;
    static constexpr int kPasswordMinimalLength = 1;
    UserUserSignUpEndpoint(const std::string& loginName, const std::string& password,
                           const std::string& email, bool subscribeNewsletter, OAuthGate* gate = nullptr);

protected:
    void ProcessResponse(const Completion& onCompletion) override;
};

class UserPasswordResetPasswordEndpoint : public Endpoint {
public:
    /// The signed-in user's (private scope).
    explicit UserPasswordResetPasswordEndpoint(OAuthGate* gate = nullptr);
    /// Any user's by id (public scope).
    explicit UserPasswordResetPasswordEndpoint(std::int32_t userId, OAuthGate* gate = nullptr);
};

class EmailAndNewsletterEndpoint : public Endpoint {
public:
    EmailAndNewsletterEndpoint(std::optional<std::string> email, std::optional<bool> receiveNewsletter,
                               OAuthGate* gate = nullptr);
};

class UserEmailNewsletterUpdateEmailEndpoint : public EmailAndNewsletterEndpoint {
public:
    explicit UserEmailNewsletterUpdateEmailEndpoint(std::optional<std::string> email,
                                                    OAuthGate* gate = nullptr);
};

class UserEmailNewsletterUpdateSubscriptionEndpoint : public EmailAndNewsletterEndpoint {
public:
    explicit UserEmailNewsletterUpdateSubscriptionEndpoint(bool receiveNewsletter, OAuthGate* gate = nullptr);
};

class UserEmailNewsletterUpdateEndpoint : public EmailAndNewsletterEndpoint {
public:
    UserEmailNewsletterUpdateEndpoint(std::optional<std::string> email, bool receiveNewsletter,
                                      OAuthGate* gate = nullptr);
};

}  // namespace VelmoraNet::Network::RestApi
