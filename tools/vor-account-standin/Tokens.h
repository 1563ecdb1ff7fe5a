#pragma once
// The tokens the stand-in hands out: bearer tokens with a scope and a lifetime, refresh tokens
// until revoked, and identity tokens for the cloud identity. Not thread-safe: the server holds
// its lock around every call.

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace vor::standin {

/// Random text of `bytes` random bytes, as lower-case hexadecimal.
std::string RandomHex(std::size_t bytes);

using Clock = std::chrono::steady_clock;

struct AccessToken {
    int userId = 0;  ///< 0: a client token (no user)
    std::string scope;
    Clock::time_point expires;
    bool IsPrivate() const { return scope.find("private") != std::string::npos; }
};

enum class TokenCheck { Unknown, Expired, Valid };

class Tokens {
public:
    /// An access token for the user (0 for the client grant) living `lifetimeSeconds`.
    std::string IssueAccess(int userId, std::string scope, int lifetimeSeconds);
    /// The token and whether it is still valid; Unknown for a token never issued.
    std::pair<TokenCheck, std::optional<AccessToken>> CheckAccess(const std::string& token) const;

    std::string IssueRefresh(int userId);
    /// The user of a refresh token that has not been revoked.
    std::optional<int> RefreshUser(const std::string& token) const;
    /// Revokes one refresh token; gives whether it was live.
    bool RevokeRefresh(const std::string& token);
    /// Revokes every refresh token of a user; gives how many were live.
    int RevokeRefreshOf(int userId);

    /// An identity token bound to the identity id, living `lifetimeSeconds`.
    std::string IssueIdentityToken(const std::string& identityId, int lifetimeSeconds);
    /// Whether `token` was issued for `identityId` and has not expired.
    bool IdentityTokenValid(const std::string& token, const std::string& identityId) const;

private:
    std::map<std::string, AccessToken> access_;
    std::map<std::string, int> refresh_;
    struct IdentityToken {
        std::string identityId;
        Clock::time_point expires;
    };
    std::map<std::string, IdentityToken> identity_;
};

}  // namespace vor::standin
