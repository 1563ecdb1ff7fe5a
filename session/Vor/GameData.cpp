#include "session/Vor/GameData.h"

#include "framework/Tools/QorTools.h"

std::string GameData::GameDataPath() { return QorTools::GetWorkingDirectory().string() + "/SavedGame/GameData.dat"; }
