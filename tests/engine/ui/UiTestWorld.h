#pragma once
// The fixture of the interface tests (the toolkit's and the framework's): a headless world with a
// null display of a chosen size, the input system (fed by posted events), one interface root, the
// application's font and the test sheets of tests/engine/ui/data as the resource folder.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"

namespace vor_ui_test {

class UiWorld {
public:
    explicit UiWorld(glm::ivec2 window = {1280, 720}, glm::vec2 reference = {1280, 720});
    ~UiWorld();

    engine::testing::HeadlessWorld& headless() { return headless_; }
    engine::ui::UIRoot* root() const { return root_; }
    engine::NullDisplay& display() { return display_; }
    engine::InputSystem& input() { return *input_; }

    void Step(int frames = 1) { headless_.Step(frames); }
    void StepSeconds(double s) { headless_.StepSeconds(s); }
    void Resize(glm::ivec2 window);

    /// A child object of `parent` (the root when null) with a rectangle anchored at the parent's
    /// centre, of `size`, its pivot at `position`.
    engine::GameObject* Child(const char* name, glm::vec2 size, glm::vec2 position = {0, 0},
                              engine::GameObject* parent = nullptr);

    /// Screen pixels (bottom-left origin) to the window pixels that input events carry.
    glm::vec2 ToWindow(glm::vec2 screen) const;
    void MouseMove(glm::vec2 screen);
    void MouseDown(glm::vec2 screen, int button = 0);
    void MouseUp(glm::vec2 screen, int button = 0);
    /// Moves, presses and releases the left button over two frames.
    void Click(glm::vec2 screen);
    void Key(engine::KeyCode key);
    void Text(const std::string& text);

private:
    engine::testing::HeadlessWorld headless_;
    engine::NullDisplay display_;
    std::unique_ptr<engine::InputSystem> input_;
    engine::ui::UIRoot* root_ = nullptr;
};

// Definitions (header-only, so every test program can use the fixture).
using namespace engine;

inline UiWorld::UiWorld(glm::ivec2 window, glm::vec2 reference) {
    // Test sheets and scenes come from the test folder; the font is the application's own.
    assets::Resources::SetRoot(VOR_SOURCE_DIR "/tests/engine/ui/data");
    RegisterRenderTypes();
    ui::RegisterUITypes();
    static const FontPtr font = [] {
        auto f = Font::FromFile(VOR_SOURCE_DIR "/resources/Fonts/DejaVuSans.ttf");
        return f ? *f : nullptr;
    }();
    ui::UIFonts::SetDefault(font);
    display_.setSize(window);
    Screen::Install(&display_);
    input_ = std::make_unique<InputSystem>(headless_.world());
    auto* go = GameObject::Create("UI Root");
    root_ = go->AddComponent<ui::UIRoot>();
    root_->setReferenceResolution(reference);
    ui::UIRoot::ForceUpdate();
}

inline UiWorld::~UiWorld() {
    input_.reset();
    Screen::Install(nullptr);
}

inline void UiWorld::Resize(glm::ivec2 window) { display_.setSize(window); }

inline GameObject* UiWorld::Child(const char* name, glm::vec2 size, glm::vec2 position, GameObject* parent) {
    auto* go = GameObject::Create(name, (parent ? parent : root_->gameObject())->transform());
    ui::EnsureRect(go)->SetPointAnchored({0.5f, 0.5f}, size, position);
    return go;
}

inline glm::vec2 UiWorld::ToWindow(glm::vec2 screen) const {
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

inline void UiWorld::MouseMove(glm::vec2 screen) { input_->Post(MouseMoveEvent{ToWindow(screen)}); }
inline void UiWorld::MouseDown(glm::vec2 screen, int button) { input_->Post(MouseButtonEvent{button, true, ToWindow(screen)}); }
inline void UiWorld::MouseUp(glm::vec2 screen, int button) { input_->Post(MouseButtonEvent{button, false, ToWindow(screen)}); }

inline void UiWorld::Click(glm::vec2 screen) {
    MouseMove(screen);
    MouseDown(screen);
    Step();
    MouseUp(screen);
    Step();
}

inline void UiWorld::Key(KeyCode key) {
    input_->Post(engine::KeyEvent{key, true});
    Step();
    input_->Post(engine::KeyEvent{key, false});
    Step();
}

inline void UiWorld::Text(const std::string& text) {
    input_->Post(engine::TextEvent{text});
    Step();
}

}  // namespace vor_ui_test
