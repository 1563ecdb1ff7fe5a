#include "play/Vor/MessageLog/MasterMessageCache.h"

#include "framework/Tools/QorTools.h"

namespace Qor::Common {

std::string MasterMessageCache::kFilePath() { return QorTools::GetWorkingDirectory().string() + "/SavedGame/Log"; }

}  // namespace Qor::Common
