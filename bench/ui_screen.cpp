// A screen of 500 widgets (300 labels with text, 200 sprites, buttons among them) in 10 panels,
// laid out and drawn each frame through the frame loop.
//   UiFrameNoChange   a frame where nothing changed: the layout pass finds nothing to rebuild,
//                     the draw lists are walked and drawn (goal: under 2 ms in release)
//   UiFullRelayout    the window changes width every frame, so every stretched rectangle resizes
//                     and every label wraps again and rebuilds its geometry (goal: under 8 ms)
//   UiNewTexts        every label gets a text never seen before every frame: layout plus TrueType
//                     rendering of 300 new textures (the worst case; no goal)
// The null backend counts what would be drawn, so the figures are the toolkit's own work;
// "SdlSoftware" draws the same frame with SDL's software renderer offscreen, pixels included.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchResources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/detail/UISystem.h"
#include "engine/ui/text/Fonts.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kPanels = 10;
constexpr int kLabelsPerPanel = 30;
constexpr int kSpritesPerPanel = 19;  // plus one background each: 200 sprites, 300 labels

class Screen500 {
public:
    explicit Screen500(bool sdl) {
        RegisterRenderTypes();
        auto font = Font::FromFile(vor_bench::FindResources() / "Fonts" / "DejaVuSans.ttf");
        if (!font) {
            std::fprintf(stderr, "font: %s\n", font.error().message.c_str());
            std::exit(1);
        }
        UIFonts::SetDefault(*font);
        if (sdl) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            window_ = std::move(Window::Create({.title = "bench", .width = 1280, .height = 720}).value());
            Screen::Install(window_.get());
            render_ = std::make_unique<RenderSystem>(
                world_.world(), std::move(SdlRenderer::Create(window_->sdl(), {.kind = RendererKind::Software,
                                                                                 .vsync = false})
                                              .value()));
        } else {
            display_.setSize({1280, 720});
            Screen::Install(&display_);
            render_ = std::make_unique<RenderSystem>(world_.world(), std::make_unique<NullRenderer>());
        }
        Build();
        world_.Step(3);  // everything laid out, rendered and cached once
    }
    ~Screen500() {
        root_ = nullptr;
        render_.reset();
        Screen::Install(nullptr);
    }

    void Frame() { world_.Step(); }
    void Resize(int width) {
        if (window_) (void)window_->SetResolution(width, 720, FullScreenMode::Windowed);
        else display_.setSize({width, 720});
    }
    std::size_t quads() const { return render_->lastFrame().quads; }
    void NewTexts(int round) {
        for (UILabel* l : root_->gameObject()->GetComponentsInChildren<UILabel>())
            l->setText("Round " + std::to_string(round) + ": " + l->gameObject()->name());
    }

private:
    void Build() {
        GameObject* go = GameObject::Create("UI Root");
        root_ = go->AddComponent<UIRoot>();
        const auto sheet = SpriteSheet::Create(Texture::Solid(Color::white()), {{.name = "White", .rect = {0, 0, 1, 1}}});
        for (int p = 0; p < kPanels; ++p) {
            // Panels in two columns, stretched with the window's width.
            GameObject* panel = GameObject::Create("panel", go->transform());
            const float col = static_cast<float>(p % 2), row = static_cast<float>(p / 2);
            auto* r = EnsureRect(panel);
            r->SetAnchors({col * 0.5f, 1.0f - (row + 1) * 0.2f}, {(col + 1) * 0.5f, 1.0f - row * 0.2f});
            r->SetOffsets({4, 4}, {-4, -4});
            panel->AddComponent<UIPanel>()->setDepth(p);
            auto* bg = panel->AddComponent<UISprite>();
            bg->setAtlas(sheet);
            bg->setSpriteName("White");
            bg->setColor({0.2f, 0.2f, 0.25f, 1.0f});
            for (int i = 0; i < kLabelsPerPanel; ++i) {
                GameObject* l = GameObject::Create("label", panel->transform());
                auto* lr = EnsureRect(l);
                const float x = static_cast<float>(i % 3) / 3.0f, y = static_cast<float>(i / 3) / 10.0f;
                lr->SetAnchors({x, 1.0f - y - 0.1f}, {x + 1.0f / 3.0f, 1.0f - y});
                lr->SetOffsets({2, 1}, {-2, -1});
                auto* label = l->AddComponent<UILabel>();
                label->setFontSize(10);
                label->setOverflow(LabelOverflow::ClampContent);
                label->setText("Item " + std::to_string(p * kLabelsPerPanel + i) + ": investigate the room");
                label->setDepth(2);
            }
            for (int i = 0; i < kSpritesPerPanel; ++i) {
                GameObject* s = GameObject::Create("sprite", panel->transform());
                EnsureRect(s)->SetPointAnchored({0.05f * static_cast<float>(i + 1), 0.5f}, {8, 8});
                auto* sprite = s->AddComponent<UISprite>();
                sprite->setAtlas(sheet);
                sprite->setSpriteName("White");
                sprite->setDepth(1);
                if (i % 3 == 0) s->AddComponent<UIButton>();
            }
        }
    }

    engine::testing::HeadlessWorld world_;
    NullDisplay display_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderSystem> render_;
    UIRoot* root_ = nullptr;
};

void Report(benchmark::State& state, const Screen500& screen) {
    const auto& stats = ui::detail::UISystem::stats();
    state.counters["widgets"] = static_cast<double>(stats.widgetsDrawn);
    state.counters["geometryRebuilds"] = static_cast<double>(stats.geometryRebuilds);
    state.counters["quads"] = static_cast<double>(screen.quads());
}

void UiFrameNoChange(benchmark::State& state, bool sdl) {
    Screen500 screen(sdl);
    for (auto _ : state) screen.Frame();
    Report(state, screen);
}

void UiFullRelayout(benchmark::State& state, bool sdl) {
    Screen500 screen(sdl);
    // Two widths, both seen once before timing: every frame rewraps every label.
    int width = 1280;
    screen.Resize(1300);
    screen.Frame();
    for (auto _ : state) {
        width = width == 1280 ? 1300 : 1280;
        screen.Resize(width);
        screen.Frame();
    }
    Report(state, screen);
}

void UiNewTexts(benchmark::State& state, bool sdl) {
    Screen500 screen(sdl);
    int round = 0;
    for (auto _ : state) {
        screen.NewTexts(++round);
        screen.Frame();
    }
    Report(state, screen);
}

BENCHMARK_CAPTURE(UiFrameNoChange, Null, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UiFullRelayout, Null, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UiNewTexts, Null, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UiFrameNoChange, SdlSoftware, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UiFullRelayout, SdlSoftware, true)->Unit(benchmark::kMillisecond);

}  // namespace
