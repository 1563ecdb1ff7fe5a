#pragma once
// The fixture of the interface-kit tests: the services root (display preferences, localization,
// the kit's registration) on a headless world with a null display of a chosen size, input fed by
// posted events, the application's font, and the built-in resources (the kit's templates and
// default skin). Small templates of a test are parsed from text.

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "services/interface/UserInterface/InterfaceKit.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"
#include "tests/services/foundation/TestSupport.h"
#include "tests/support/InterfaceFont.h"

namespace kit_test {

using VelmoraNet::Foundation::Preferences;
using DisplayMode = Preferences::DisplayMode;

class KitWorld {
public:
    struct Def {
        glm::ivec2 window{1280, 720};
        std::vector<VelmoraNet::Foundation::Language> languages{VelmoraNet::Foundation::Language::en_US};
        std::filesystem::path resources;  ///< empty: the built-in resources
        velm_test::ServicesWorld::RootDef root;
    };
    KitWorld() : KitWorld(Def{}) {}
    explicit KitWorld(const Def& def) : previousRoot_(engine::assets::Resources::Root()) {
        engine::assets::Resources::SetRoot(def.resources.empty() ? std::filesystem::path(VOR_SOURCE_DIR "/resources")
                                                                 : def.resources);
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        vor_test::UseApplicationFont();
        display_.setSize(def.window);
        engine::Screen::Install(&display_);
        input_ = std::make_unique<engine::InputSystem>(services_.world().world());
        VelmoraNet::Foundation::LocalizationManager::RegisterWithRoot(def.languages);
        Preferences::RegisterWithRoot();
        VelmoraNet::UserInterface::RegisterInterfaceKit();
        root_ = services_.MakeRoot(def.root);
        services_.Step();  // the root starts
    }
    ~KitWorld() {
        VelmoraNet::Foundation::VelmTester::SetToastPresenter(nullptr);
        input_.reset();
        engine::Screen::Install(nullptr);
        engine::assets::Resources::SetRoot(previousRoot_);
    }

    VelmoraNet::Foundation::CoreApplication* root() const { return root_; }
    Preferences& preferences() const { return *root_->Service<Preferences>(); }
    void SetDisplayMode(DisplayMode mode) { preferences().SetInterfaceDisplayMode(mode); }
    engine::testing::LogCapture& log() { return services_.log(); }
    engine::World& world() { return services_.world().world(); }
    engine::NullDisplay& display() { return display_; }
    void Step(int frames = 1) { services_.Step(frames); }

    /// Holds a key down for one frame, then releases it.
    void Keys(const std::vector<engine::KeyCode>& held, engine::KeyCode pressed) {
        for (engine::KeyCode k : held) input_->Post(engine::KeyEvent{k, true});
        input_->Post(engine::KeyEvent{pressed, true});
        Step();
        for (engine::KeyCode k : held) input_->Post(engine::KeyEvent{k, false});
        input_->Post(engine::KeyEvent{pressed, false});
        Step();
    }
    /// Moves, presses and releases the left button over two frames (screen pixels, bottom-left origin).
    void Click(glm::vec2 screen) {
        const glm::vec2 window{screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
        input_->Post(engine::MouseMoveEvent{window});
        input_->Post(engine::MouseButtonEvent{0, true, window});
        Step();
        input_->Post(engine::MouseButtonEvent{0, false, window});
        Step();
    }

    /// A template parsed from `text` and instantiated (null, with a test failure, when it fails).
    engine::GameObject* Make(std::string_view text) {
        auto file = engine::assets::Template::FromText(text, "Test.template.json");
        if (!file) {
            ADD_FAILURE() << file.error().message;
            return nullptr;
        }
        templates_.push_back(*file);
        return engine::Instantiate(**file);
    }

private:
    std::filesystem::path previousRoot_;
    velm_test::ServicesWorld services_;
    engine::NullDisplay display_;
    std::unique_ptr<engine::InputSystem> input_;
    VelmoraNet::Foundation::CoreApplication* root_ = nullptr;
    std::vector<std::shared_ptr<engine::assets::Template>> templates_;
};

/// "[Severity][Module] message" lines of one engine log type.
inline bool Logged(engine::testing::LogCapture& log, engine::LogType type, const std::string& body) {
    return velm_test::HasBody(log, type, body);
}

}  // namespace kit_test
