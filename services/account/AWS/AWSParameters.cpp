/*
 * Copies the key pair as it stands now, so later key changes need another call.
 */
#include "services/account/AWS/AWSParameters.h"

namespace VelmoraNet::AWS {

void AWSParameters::DeveloperCredentials::WriteProfile(const engine::cloud::Region&) {
    m_Profile = BasicCredentials();
}

}  // namespace VelmoraNet::AWS
