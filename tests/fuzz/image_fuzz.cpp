// libFuzzer target for image bytes: the header is read first, and only what it accepts is
// decoded, within the size limit.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto header = engine::ReadImageHeader(bytes);
    auto image = engine::DecodeImage(bytes, "fuzz");
    if (image && (!header || image->width > engine::kMaxImageSide || image->height > engine::kMaxImageSide))
        __builtin_trap();
    return 0;
}
