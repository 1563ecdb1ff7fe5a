/*
 * Keeps messages by round as text already localized when added, so a later language change leaves
 * them as they are, and builds the log's path.
 */
#include "play/Vor/MessageLog/MasterMessageCache.h"

#include "engine/ui/Localization.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Common {

void MasterMessageCache::AddMessage(const std::string& key, int index, int extraInfo) {
    if (key.empty()) return;
    s_allMessages[index].push_back({engine::ui::Localization::Get(key), extraInfo});
}

std::string MasterMessageCache::kFilePath() { return QorTools::GetWorkingDirectory().string() + "/SavedGame/Log"; }

}  // namespace Qor::Common
