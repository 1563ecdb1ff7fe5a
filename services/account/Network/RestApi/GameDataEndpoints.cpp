/*
 * Reads, writes and deletes one game's key-value pairs, with the HTTP method choosing the action
 * on a data address that ends in the game's name. Get and set share one reply reader, which needs
 * the game's name again to find its members in the reply. Remove reads no reply body and writes
 * its own request body instead. The name is percent-escaped in the address but kept raw for the
 * lookup.
 */
#include "services/account/Network/RestApi/GameDataEndpoints.h"

#include <stdexcept>

#include "services/account/Network/RestApi/LoginText.h"
#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network::RestApi {
namespace {

constexpr const char* kGameMissing = "'game' argument cannot be null or empty";

// Returns its argument so that it can sit in an initializer list, where it throws before the base
// is built. Only an empty name is refused; one of spaces passes.
const std::string& RequireGame(const std::string& game) {
    if (game.empty()) throw std::invalid_argument(kGameMissing);
    return game;
}

}  // namespace

GameDataEndpoint::GameDataEndpoint(std::string game, OAuthGate* gate)
    : EndpointT<GameData>(true, gate), _game(std::move(game)) {}

// Only a body that does not parse is an error here, reported as "request_failure" although the
// transfer itself succeeded.
void GameDataEndpoint::ProcessResponse(const Completion& onCompletion) {
    const auto body = detail::ParseJson(_HTTPResponse.DataAsText());
    if (!body) {
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    GameData table;
    // For game "chess", {"data":{"chess":{"a":"1","b":2}}} gives "a" the text "1" and "b" no text.
    // Anything but an object at this place leaves the table empty.
    const auto& members = detail::Member(detail::Member(*body, "data"), _game);
    if (members.is_object())
        for (const auto& [key, value] : members.items())
            table[key] =
                value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
    if (onCompletion) onCompletion(std::move(table), nullptr);
}

UserGameDataGetEndpoint::UserGameDataGetEndpoint(const std::string& game, OAuthGate* gate)
    : GameDataEndpoint(RequireGame(game), gate) {
    DebugModuleName += ".User.Game.GetGameData";
    _URL = "/main/v1/user/me/data/" + PathEscape(game);
}

// Reads another user's data by id, still with the private scope that GameDataEndpoint sets.
UserGameDataGetEndpoint::UserGameDataGetEndpoint(const std::string& game, std::int32_t userId,
                                                 OAuthGate* gate)
    : GameDataEndpoint(RequireGame(game), gate) {
    DebugModuleName += ".User.Game.GetGameData";
    _URL = "/main/v1/user/" + std::to_string(userId) + "/data/" + PathEscape(game);
}

UserGameDataSetEndpoint::UserGameDataSetEndpoint(const std::string& game,
                                                 const std::map<std::string, std::string>& keyAndValue,
                                                 OAuthGate* gate)
    : GameDataEndpoint(RequireGame(game), gate) {
    if (keyAndValue.empty()) throw std::invalid_argument("'keyAndValue' argument cannot be null or empty");
    // Sizes are bytes, not characters: a key of 16 two-byte letters fits exactly in 32, and a 17th
    // makes it throw. One bad pair refuses the whole call.
    for (const auto& [key, value] : keyAndValue)
        if (key.size() > kMaxKeyLength || value.size() > kMaxValueLength)
            throw std::invalid_argument(
                "'keyAndValue' argument cannot contain a key whose length is longer than 32 bytes or a value "
                "whose "
                "length is longer than 2048 bytes");
    DebugModuleName += ".User.GameData.SetGameData";
    _URL = "/main/v1/user/me/data/" + PathEscape(game);
    _HttpMethod = "POST";
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : keyAndValue) p[key] = value;
    _Parameters = std::move(p);
}

// Keeps its own copy of the keys, because the body is written only when the request is made and
// the caller's vector may be gone by then.
UserGameDataRemoveEndpoint::UserGameDataRemoveEndpoint(const std::string& game,
                                                       const std::vector<std::string>& keys, OAuthGate* gate)
    : Endpoint(true, gate), _keys(keys) {
    RequireGame(game);
    if (keys.empty()) throw std::invalid_argument("'keys' argument cannot be null or empty");
    DebugModuleName += ".User.GameData.RemoveGameGameData";
    _URL = "/main/v1/user/me/data/" + PathEscape(game);
    _HttpMethod = "DELETE";
}

// The body is a bare JSON array, such as ["a","b"], which `_Parameters` is not used for. Duplicate
// keys are sent as given, and dump() throws on text that is not valid UTF-8.
void UserGameDataRemoveEndpoint::_SetRequestParameters(engine::net::WebRequestDef& def) {
    def.body = nlohmann::json(_keys).dump();
}

}  // namespace VelmoraNet::Network::RestApi
