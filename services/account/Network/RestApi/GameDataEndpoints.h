#pragma once
// A game's key-value data on the user's account: get, set and remove.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/RestApi/BaseEndpoint.h"

namespace VelmoraNet::Network::RestApi {

/// A game's data; a member whose value is not a string has no text.
using GameData = std::map<std::string, std::optional<std::string>>;

class GameDataEndpoint : public EndpointT<GameData> {
public:
    GameDataEndpoint(std::string game, OAuthGate* gate);

protected:
    /// data.{game}'s members; an empty table when any of them is missing.
    void ProcessResponse(const Completion& onCompletion) override;
    std::string _game;
};

class UserGameDataGetEndpoint : public GameDataEndpoint {
public:
    explicit UserGameDataGetEndpoint(const std::string& game, OAuthGate* gate = nullptr);
    UserGameDataGetEndpoint(const std::string& game, std::int32_t userId, OAuthGate* gate = nullptr);
};

class UserGameDataSetEndpoint : public GameDataEndpoint {
public:
    static constexpr std::size_t kMaxKeyLength = 32;      ///< bytes of UTF-8
    static constexpr std::size_t kMaxValueLength = 2048;  ///< bytes of UTF-8
    UserGameDataSetEndpoint(const std::string& game, const std::map<std::string, std::string>& keyAndValue,
                            OAuthGate* gate = nullptr);
};

class UserGameDataRemoveEndpoint : public Endpoint {
public:
    UserGameDataRemoveEndpoint(const std::string& game, const std::vector<std::string>& keys,
                               OAuthGate* gate = nullptr);

protected:
    void _SetRequestParameters(engine::net::WebRequestDef& def) override;

private:
    std::vector<std::string> _keys;
};

}  // namespace VelmoraNet::Network::RestApi
