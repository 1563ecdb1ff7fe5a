#pragma once
// Golden images: a picture drawn offscreen compared with the one kept beside the tests. Set
// VOR_UPDATE_GOLDEN=1 to write the pictures again after a change that is meant to alter them.
// Pixels may differ by a few levels (antialiased edges); only 0.2 % may differ more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"

namespace vor_test {

/// An offscreen window drawn by SDL's software renderer (exact and the same on every machine),
/// installed as the screen and hooked into `world` while it lives. Check `error` first.
struct OffscreenRender {
    OffscreenRender(engine::World& world, glm::ivec2 size) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto w = engine::Window::Create({.title = "golden", .width = size.x, .height = size.y, .resizable = false});
        if (!w) {
            error = w.error().message;
            return;
        }
        window = std::move(*w);
        engine::Screen::Install(window.get());
        auto backend = engine::SdlRenderer::Create(window->sdl(), {.kind = engine::RendererKind::Software, .vsync = false});
        if (!backend) {
            error = backend.error().message;
            return;
        }
        render = std::make_unique<engine::RenderSystem>(world, std::move(*backend));
    }
    ~OffscreenRender() {
        render.reset();
        engine::Screen::Install(nullptr);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderSystem> render;
    std::string error;
};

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
