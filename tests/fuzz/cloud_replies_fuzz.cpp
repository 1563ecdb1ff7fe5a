// libFuzzer target for the cloud replies: any bytes read as a storage listing, a storage error
// reply, an identity-service credentials reply and the account service's cloud identity give a
// value or an error, never a crash or a sanitizer report; whatever a listing gives has a key for
// every entry, and credentials that are read have all three texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/cloud/Identity.h"
#include "engine/cloud/StorageXml.h"
#include "services/account/AWS/AWSRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto objects = engine::cloud::ParseListObjects(text)) {
        for (const auto& o : *objects)
            if (o.key.empty()) std::abort();
    }
    (void)engine::cloud::ParseServiceError(text);
    if (auto credentials = engine::cloud::ParseCredentialsReply(text)) {
        if (credentials->accessKeyId.empty() || credentials->secretKey.empty() ||
            credentials->sessionToken.empty())
            std::abort();
    }
    (void)VelmoraNet::AWS::ManualGetCredentialsForIdentityResponse::FromJson(text);
    (void)VelmoraNet::AWS::AWSCognitoAuthDataJson::FromJson(text);
    return 0;
}
