#pragma once
// Vor_MasterMessageCache: the game's entry to the message log, which marks what is logged in the
// Mythos phase. Stands beside the log's stand-in until the log lands.

#include <string>

#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/GameController.h"

class Vor_MasterMessageCache : public Qor::Common::MasterMessageCache {
public:
    /// Logs the key's text under round `turn` (callers pass GameData::Round()).
    static void AddMessage(int turn, const std::string& key) {
        MasterMessageCache::AddMessage(key, turn, GameController::CurrentPhase() == GamePhase::Mythos ? 1 : 0);
    }
};
