#include "cloudsave/Vor/CloudSave/VorVelmConnectUserSettings.h"

namespace Qor::Vor::CloudSave {

// Out of line: clang cannot emit this coroutine inline in every including unit.
engine::Routine VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount() { co_return; }

}  // namespace Qor::Vor::CloudSave
