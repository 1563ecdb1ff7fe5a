// The services' interface kit on one screen: 40 responsive components (4 pop-ups, 12 fonts by
// display mode, 4 homogenizers of 3 labels each, 10 rectangle and 10 object modifiers) and 20
// toasts over the eight anchors, under the services root, drawn by the null renderer.
//   KitFrameNoChange      a frame where nothing changed (goal: under 0.1 ms in release)
//   KitFrameNoChangeWithoutKit  the same frame with every kit component switched off: what the
//                         toolkit's own layout and draw-list pass costs for these widgets; the
//                         difference to the frame above is the kit's share
//   KitDisplayModeChange  the display mode switches between Small and Big: every pop-up and
//                         modifier lays out again, fonts resize, the toasts' stacks are laid out and
//                         the homogenizers run their two passes (the frame of the change and the
//                         next; goal: under 2 ms in release)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchInterface.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/FontSizeHomogenizer.h"
#include "services/interface/UserInterface/GameObjectModifier.h"
#include "services/interface/UserInterface/InterfaceKit.h"
#include "services/interface/UserInterface/RectTransformModifier.h"
#include "services/interface/UserInterface/ResponsiveFont.h"
#include "services/interface/UserInterface/Toasts/Toaster.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"

using namespace VelmoraNet::UserInterface;
using VelmoraNet::Foundation::Preferences;
using DisplayMode = Preferences::DisplayMode;

namespace {

// Measures what the interface kit adds to a frame and what a display mode change costs. Each
// benchmark makes its own KitScreen, whose constructor starts the services, builds the widgets and
// steps the world until they settle, so the timed loops hold only frames and mode switches. A
// switch goes through the Preferences service, and the frames after it carry out the new layout.
// The pop-up template gives each mode its own rule: Small fills the space, Regular is 640 by 400
// and Big is 800 by 500.
constexpr const char* kPopUp = R"({"objects": [{"name": "PopUp", "components": [
    {"type": "UIRoot", "referenceResolution": [1280, 720]}, {"type": "UIPanel"},
    {"type": "ResponsivePopUp", "container": "PopUp/Window", "autoFadeOnEnable": false,
     "responsiveScope": "PerDisplayMode", "smallSettings": {"strategy": "FillSpace"},
     "regularSettings": {"strategy": "FixedSize", "size": [640, 400]}, "bigSettings": {"strategy": "FixedSize", "size": [800, 500]}}],
  "children": [{"name": "Window", "components": [{"type": "UIRect"}]}]}]})";

class KitScreen {
public:
    // The order matters: the plugins are registered before CoreApplication is added, because
    // preferences() expects the service to exist, and the mode is set before Build so that the
    // widgets start from a known one.
    KitScreen() {
        using namespace VelmoraNet::Foundation;
        VelmLogger::SetGlobalLogLevel(VelmLogger::Severity::Error);  // the figures, not the log

        // Plugin registrations are static and can outlive a screen, so leftovers are dropped
        // before new ones are added.
        CoreApplicationPlugins::Clear();
        LocalizationManager::RegisterWithRoot();
        Preferences::RegisterWithRoot();
        RegisterInterfaceKit();
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        go->AddComponent<CoreApplicationDelegate>(nullptr);
        go->AddComponent<EventManager>();
        root_ = go->AddComponent<CoreApplication>(std::make_shared<VelmoraNet::Network::NetworkParameters>());
        world_.Step();
        preferences().SetInterfaceDisplayMode(DisplayMode::Regular);
        Build();
        world_.Step(120);  // faded in, slid into place, fonts stable
    }
    // The body runs before the members are destroyed, so the plugins are cleared while the world
    // still exists. The log level is global, so the override is lifted here for whatever runs
    // next.
    ~KitScreen() {
        VelmoraNet::Foundation::CoreApplicationPlugins::Clear();
        VelmoraNet::Foundation::VelmLogger::SetGlobalLogLevel(std::nullopt);
    }

    Preferences& preferences() { return *root_->Service<Preferences>(); }
    void Frame() { world_.Step(); }
    /// Switches every kit component on or off (the widgets stay).
    void SetKitEnabled(bool enabled) {
        // Only the components' enabled flags change, not the objects' active state, so the widgets
        // are still laid out and drawn.
        for (auto* c : engine::FindObjectsOfType<PreferencesFollower>()) c->setEnabled(enabled);
        for (auto* c : engine::FindObjectsOfType<Toaster>()) c->setEnabled(enabled);
        for (auto* c : engine::FindObjectsOfType<ToasterController>()) c->setEnabled(enabled);
    }

private:
    void Build() {
        auto popUp = engine::assets::Template::FromText(kPopUp, "PopUp.template.json");
        // No benchmark state is at hand here to report an error to, so a template that does not
        // parse ends the process.
        if (!popUp) std::exit(1);
        popUp_ = *popUp;
        for (int i = 0; i < 4; ++i) engine::Instantiate(*popUp_);

        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::ui::UIRoot>();
        // Makes the object inactive, so that the caller can add components and fill in their
        // fields before they are enabled. Each caller has to activate the element when done, or it
        // would take no part in the frames.
        const auto element = [&](glm::vec2 anchor, glm::vec2 size) {
            engine::GameObject* go = engine::GameObject::Create("Element", screen->transform());
            go->SetActive(false);
            engine::ui::EnsureRect(go)->SetPointAnchored(anchor, size);
            return go;
        };
        const auto label = [&](engine::GameObject* go, const std::string& text) {
            auto* l = go->AddComponent<engine::ui::UILabel>();
            l->setOverflow(engine::ui::LabelOverflow::ClampContent);
            l->setMultiLine(false);
            l->setText(text);
            return l;
        };
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* go = element({0.1f + 0.07f * static_cast<float>(i), 0.9f}, {120, 30});
            label(go, "Font " + std::to_string(i));
            go->AddComponent<ResponsiveFont>();
            go->SetActive(true);
        }
        for (int h = 0; h < 4; ++h) {
            engine::GameObject* group = element({0.2f * static_cast<float>(h + 1), 0.6f}, {240, 120});
            auto* homogenizer = group->AddComponent<FontSizeHomogenizer>();
            // The labels hang under a group that is still inactive, so the homogenizer has all
            // three in its list when the group is switched on. Their texts are equally long but
            // their widths are 100, 140 and 180, so each leaves different room for font size 28.
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* go = engine::GameObject::Create("Label", group->transform());
                engine::ui::EnsureRect(go)->SetPointAnchored({0.5f, 0.2f + 0.3f * static_cast<float>(i)},
                                                             {100.0f + 40.0f * static_cast<float>(i), 30});
                auto* l = label(go, "Homogenized label " + std::to_string(i));
                l->setFontSize(28);
                homogenizer->labels.emplace_back(l);
            }
            group->SetActive(true);
        }
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* go = element({0.05f + 0.09f * static_cast<float>(i), 0.3f}, {60, 40});
            auto* m = go->AddComponent<RectTransformModifier>();
            m->parameters = static_cast<RectTransformModifier::Parameters>(1 | 8);
            RectTransformModifier::RectTransformSpecification small, big;
            small.sizeDelta = {50, 30};
            big.sizeDelta = {80, 50};
            big.scale = glm::vec3(1.2f);
            m->displayModeSpecifications = {{DisplayMode::Unknown, small}, {DisplayMode::Big, big}};
            auto* objects = go->AddComponent<GameObjectModifier>();
            objects->_gameObjects = {engine::GameObject::Create("Shown", go->transform())};
            // Each list holds one flag for the one object in _gameObjects. Small has its own entry
            // here and Big has none, the reverse of the rectangle specifications above, which
            // cover Unknown and Big.
            objects->displayModeSpecifications = {{DisplayMode::Unknown, {{true}}}, {DisplayMode::Small, {{false}}}};
            go->SetActive(true);
        }
        // The remainder spreads the 20 toasts over anchors 0 to 7: the first four get three each
        // and the last four get two, so every anchor has a stack to lay out.
        for (int i = 0; i < 20; ++i)
            ToasterController::InstantiateToaster("Toast " + std::to_string(i), "A message that wraps over two lines",
                                                  true, true, static_cast<ToasterController::Anchor>(i % 8));
    }

    // Must stay declared before world_, which is bound to the world inside it: members are
    // initialized in declaration order.
    vor_bench::InterfaceScreen screen_;
    engine::testing::HeadlessWorld& world_ = screen_.world();
    VelmoraNet::Foundation::CoreApplication* root_ = nullptr;
    std::shared_ptr<engine::assets::Template> popUp_;
};

void KitFrameNoChange(benchmark::State& state) {
    KitScreen screen;
    for (auto _ : state) screen.Frame();
}

void KitFrameNoChangeWithoutKit(benchmark::State& state) {
    KitScreen screen;
    screen.SetKitEnabled(false);
    // This untimed frame takes up what switching the components off may have left to do, so that
    // the loop sees steady frames.
    screen.Frame();
    for (auto _ : state) screen.Frame();
}

void KitDisplayModeChange(benchmark::State& state) {
    KitScreen screen;
    bool big = false;
    for (auto _ : state) {
        // big starts false and is flipped first, so the first pass goes from Regular to Big and
        // later ones alternate between Small and Big. The mode therefore changes on each pass, and
        // one reported iteration covers one switch and two frames.
        big = !big;
        screen.preferences().SetInterfaceDisplayMode(big ? DisplayMode::Big : DisplayMode::Small);
        screen.Frame();
        screen.Frame();
    }
}

BENCHMARK(KitFrameNoChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(KitFrameNoChangeWithoutKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(KitDisplayModeChange)->Unit(benchmark::kMicrosecond);

}  // namespace
