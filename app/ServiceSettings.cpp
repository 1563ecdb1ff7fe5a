/*
 * Passes two optional build settings, the device key's suffix and the probe address, to the
 * services library; a missing or non-text value leaves its setter uncalled.
 */
#include "app/ServiceSettings.h"

#include "services/foundation/Utils/UniqueId.h"
#include "services/foundation/Utils/WebChecker.h"

namespace vor::app {

void InstallServiceSettings(const Settings& settings) {
    if (auto suffix = settings.GetString(VelmoraNet::Utils::UniqueId::kFixedSuffixSetting))
        VelmoraNet::Utils::UniqueId::SetFixedSuffix(*suffix);
    if (auto probe = settings.GetString(kProbeAddressSetting))
        VelmoraNet::Utils::WebChecker::SetDefaultProbeAddress(*probe);
}

}  // namespace vor::app
