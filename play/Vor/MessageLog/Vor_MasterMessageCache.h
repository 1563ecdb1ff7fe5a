#pragma once
// The game's entry to the message log: it marks what is logged in the Mythos phase. Callers pass
// GameData::Round() as the turn.

#include <string>

#include "play/Vor/MessageLog/MasterMessageCache.h"

class Vor_LocalizationPacket;

class Vor_MasterMessageCache : public Qor::Common::MasterMessageCache {
public:
    using MasterMessageCache::AddMessage;
    static void AddMessage(int turn, const std::string& key);
    static void AddMessage(int turn, const Vor_LocalizationPacket* message);

private:
    static int ExtraInfo();
};
