#pragma once
// A tenth of a second of silence as a WAV file, for tests that need a clip to play.

#include <cstdint>
#include <vector>

namespace vor_test {

inline std::vector<std::uint8_t> SilentWav() {
    const std::uint32_t rate = 8000, samples = 800, dataBytes = samples * 2;
    std::vector<std::uint8_t> b;
    auto put = [&](const void* p, std::size_t n) {
        const auto* c = static_cast<const std::uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4), u32(36 + dataBytes), put("WAVE", 4);
    put("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    put("data", 4), u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

}  // namespace vor_test
