// libFuzzer target for the cloud services' replies: any bytes read as a storage listing, a
// storage error reply and an identity-service credentials reply give a value or an error, never
// a crash or a sanitizer report; whatever a listing gives has a key for every entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/cloud/Identity.h"
#include "engine/cloud/StorageXml.h"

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
    return 0;
}
