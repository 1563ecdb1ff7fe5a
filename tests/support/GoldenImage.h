#pragma once
// Golden images: a picture drawn offscreen compared with the one kept beside the tests. Pixels may
// differ by a few levels (antialiased glyph edges); only a few (0.2 %) may differ more. Set
// VOR_UPDATE_GOLDEN=1 to write the pictures again after a change that is meant to alter them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace vor_test {

inline void ExpectMatchesGolden(const engine::Image& image, const std::filesystem::path& path) {
    const char* update = std::getenv("VOR_UPDATE_GOLDEN");
    if ((update && std::string(update) == "1") || !std::filesystem::exists(path)) {
        ASSERT_TRUE(engine::SavePng(image, path));
        if (!update) FAIL() << "no golden image yet; written to " << path;
        return;
    }
    auto golden = engine::LoadImageFile(path);
    ASSERT_TRUE(golden) << golden.error().message;
    ASSERT_EQ(golden->width, image.width);
    ASSERT_EQ(golden->height, image.height);
    std::size_t off = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Color32 a = image.At(x, y), b = golden->At(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > 24) ++off;
        }
    const std::size_t allowed = static_cast<std::size_t>(image.width * image.height) / 500;
    if (off > allowed) {
        const auto actual = std::filesystem::path(::testing::TempDir()) / (path.stem().string() + "-actual.png");
        (void)engine::SavePng(image, actual);
        FAIL() << off << " pixels differ from " << path << " (allowed " << allowed << "); the picture is in " << actual;
    }
}

}  // namespace vor_test
