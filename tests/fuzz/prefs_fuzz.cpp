// libFuzzer target for preference files: values, or an error that names the bad entry.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::PreferenceStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
