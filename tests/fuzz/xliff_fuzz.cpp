// libFuzzer target for the services' XLIFF texts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/foundation/Foundation/Localization/LocalizationDataModel.h"

// Views the input bytes as text without copying them and builds a model from it; the result is
// dropped, so a run fails just on a crash or sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    (void)VelmoraNet::Foundation::LocalizationDataModel::CreateModelFromString(xml);
    return 0;
}
