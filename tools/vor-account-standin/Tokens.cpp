/*
 * Issues random hexadecimal tokens and keeps them in three in-memory tables, keyed by the token
 * text, which the later checks look up. Access and identity entries carry a deadline on the steady
 * clock and stay in their table once it passes, so an expired access token can be told from an
 * unknown one. Refresh entries have no deadline and end by being erased.
 */
#include "tools/vor-account-standin/Tokens.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace vor::standin {

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // RAND_bytes gives 1 on success; throwing otherwise keeps the zero-filled buffer from becoming
    // a token.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("no random bytes from OpenSSL");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        // High half first, two digits a byte: 0xA7 becomes "a7", and 24 bytes give 48 characters.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Tokens::IssueAccess(int userId, std::string scope, int lifetimeSeconds) {
    std::string token = RandomHex(24);
    access_[token] = {userId, std::move(scope), Clock::now() + std::chrono::seconds(lifetimeSeconds)};
    return token;
}

std::pair<TokenCheck, std::optional<AccessToken>> Tokens::CheckAccess(const std::string& token) const {
    auto it = access_.find(token);
    if (it == access_.end()) return {TokenCheck::Unknown, std::nullopt};
    // The deadline itself counts as expired, so a lifetime of 0 is over at once.
    return {Clock::now() >= it->second.expires ? TokenCheck::Expired : TokenCheck::Valid, it->second};
}

std::string Tokens::IssueRefresh(int userId) {
    std::string token = RandomHex(24);
    refresh_[token] = userId;
    return token;
}

std::optional<int> Tokens::RefreshUser(const std::string& token) const {
    auto it = refresh_.find(token);
    if (it == refresh_.end()) return std::nullopt;
    return it->second;
}

bool Tokens::RevokeRefresh(const std::string& token) {
    return refresh_.erase(token) > 0;
}

int Tokens::RevokeRefreshOf(int userId) {
    int revoked = 0;
    for (auto it = refresh_.begin(); it != refresh_.end();) {
        if (it->second == userId) {
            // erase gives the next position; the erased iterator must not be advanced.
            it = refresh_.erase(it);
            ++revoked;
        } else {
            ++it;
        }
    }
    return revoked;
}

std::string Tokens::IssueIdentityToken(const std::string& identityId, int lifetimeSeconds) {
    std::string token = RandomHex(32);
    identity_[token] = {identityId, Clock::now() + std::chrono::seconds(lifetimeSeconds)};
    return token;
}

bool Tokens::IdentityTokenValid(const std::string& token, const std::string& identityId) const {
    auto it = identity_.find(token);
    return it != identity_.end() && it->second.identityId == identityId && Clock::now() < it->second.expires;
}

}  // namespace vor::standin
