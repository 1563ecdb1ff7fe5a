/*
 * Adds log entries with a flag of 1 in the Mythos phase and 0 otherwise, read when the entry is
 * logged, not when it is shown.
 */
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"

#include "session/GameController.h"

int Vor_MasterMessageCache::ExtraInfo() { return GameController::CurrentPhase() == GamePhase::Mythos ? 1 : 0; }

void Vor_MasterMessageCache::AddMessage(int turn, const std::string& key) {
    MasterMessageCache::AddMessage(key, turn, ExtraInfo());
}

void Vor_MasterMessageCache::AddMessage(int turn, const Vor_LocalizationPacket* message) {
    MasterMessageCache::AddMessage(message, turn, ExtraInfo());
}
