#pragma once
// Text rules shared by the user record and the login searches: the forbidden login characters, the
// length of a text in characters, the games lists of a reply, and query escaping.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/account/Network/RestApi/DateText.h"
#include "services/account/Network/RestApi/WireRecords.h"

namespace VelmoraNet::Network::RestApi {

inline constexpr const char* kForbiddenLoginCharacters = "()#|@^*%§!?:;.,$~";

/// Code points of UTF-8 text (continuation bytes are not counted).
std::size_t CharacterCount(std::string_view utf8);
/// Whether the text holds one of the 17 forbidden login characters.
bool HasForbiddenCharacter(std::string_view utf8);
/// Escaped for a URL query: UTF-8, percent escapes, a space as "+".
std::string QueryEscape(std::string_view text);
/// Escaped as one path segment: letters, digits and "-._~" stay, every other byte is "%XX".
std::string PathEscape(std::string_view text);

template <class BoardGame>
std::vector<BoardGame> MapBoardGames(const std::vector<BoardGameJson>& games) {
    std::vector<BoardGame> out;
    for (const BoardGameJson& g : games)
        out.emplace_back(g.code, g.name,
                         g.registered_date.empty() ? std::nullopt : ParseDateTime(g.registered_date));
    return out;
}

template <class OnlineGame>
std::vector<OnlineGame> MapOnlineGames(const std::vector<OnlineGameJson>& games) {
    std::vector<OnlineGame> out;
    for (const OnlineGameJson& g : games)
        out.emplace_back(g.game, g.nbgames, g.karma, g.rankscore, g.rank,
                         g.lastgame.empty() ? std::nullopt : ParseDateTime(g.lastgame), g.variant);
    return out;
}

}  // namespace VelmoraNet::Network::RestApi
