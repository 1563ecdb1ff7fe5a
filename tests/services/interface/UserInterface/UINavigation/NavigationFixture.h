/*
 * Builds a complete navigation set-up for one test and takes it down again. The constructor clears
 * process-wide state, registers the manager and the scene transitions, and then creates the
 * application root that brings the manager to life; the helpers add controls and layers
 * afterwards. A test usually places its controls, steps a frame so the manager collects them, and
 * then moves focus or sends input. Places are given as fractions of a 1280 × 720 screen
 * throughout, so the same pair serves to create a button and to click it.
 */
#pragma once
// The services root with focus navigation registered, in a headless interface world: the game's
// interface root of UiWorld and a second root for the services' screens, where buttons with
// focusables are placed by their position in 0..1 of the screen.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "services/interface/UserInterface/UINavigation/Focusable.h"
#include "services/interface/UserInterface/UINavigation/FocusableLayer.h"
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/services/foundation/TestSupport.h"

namespace nav_test {

using namespace VelmoraNet::UserInterface;
using Direction = UINavigationManager::Direction;

class NavigationWorld {
public:
    NavigationWorld() {
        // Plugins, key-value store and event system are shared by the whole process, so what an
        // earlier test left is cleared before anything is registered.
        VelmoraNet::Foundation::CoreApplicationPlugins::Clear();
        VelmoraNet::Foundation::KeyValueStore::ResetInstance();
        engine::ui::UIEventSystem::Ensure().Reset();
        // Registration has to come before the CoreApplication component is added, since the root
        // creates its registered companions then and the manager is fetched right after.
        UINavigationManager::RegisterWithRoot();
        VelmoraNet::Foundation::SceneTransitionManager::RegisterWithRoot();
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        go->AddComponent<VelmoraNet::Foundation::CoreApplicationDelegate>();
        go->AddComponent<VelmoraNet::Foundation::EventManager>();
        go->AddComponent<VelmoraNet::Foundation::SceneTransitionManager>();
        root = go->AddComponent<VelmoraNet::Foundation::CoreApplication>(
            std::make_shared<VelmoraNet::Network::NetworkParameters>());
        manager = root->Companion<UINavigationManager>();
        auto* services = engine::GameObject::Create("Services UI");
        servicesRoot = services->AddComponent<engine::ui::UIRoot>();
        servicesRoot->setReferenceResolution({1280.0f, 720.0f});
        servicesRoot->setSortingOrder(10);
        engine::ui::UIRoot::ForceUpdate();
    }
    // The body runs before the members are destroyed, so the shared state is cleared while the
    // interface world still exists.
    ~NavigationWorld() {
        engine::ui::UIEventSystem::Ensure().Reset();
        VelmoraNet::Foundation::CoreApplicationPlugins::Clear();
        VelmoraNet::Foundation::KeyValueStore::ResetInstance();
    }

    /// A button at (x, y) in 0..1 of the screen (y up), under `parent` (the services root when null).
    engine::GameObject* Button(const char* name, glm::vec2 at, engine::GameObject* parent = nullptr,
                               bool focusable = true) {
        // Turns a fraction of the screen into an offset from the centre: (0.3, 0.5) becomes (-0.2,
        // 0) and then (-256, 0). This fits a parent that covers the screen around its centre, as
        // the roots and the objects made by Layer do.
        engine::GameObject* go = ui.Child(name, {80.0f, 40.0f}, (at - glm::vec2(0.5f)) * glm::vec2(1280.0f, 720.0f),
                                          parent ? parent : servicesRoot->gameObject());
        go->AddComponent<engine::ui::UISprite>();
        go->AddComponent<engine::ui::UIButton>();
        if (focusable) go->AddComponent<Focusable>();
        return go;
    }
    engine::GameObject* InputField(const char* name, glm::vec2 at) {
        engine::GameObject* go =
            ui.Child(name, {200.0f, 40.0f}, (at - glm::vec2(0.5f)) * glm::vec2(1280.0f, 720.0f), servicesRoot->gameObject());
        ui.Child("Label", {200.0f, 40.0f}, {0, 0}, go)->AddComponent<engine::ui::UILabel>();
        go->AddComponent<engine::ui::UIInput>();
        go->AddComponent<Focusable>();
        return go;
    }
    /// An object with a layer, under the services root.
    FocusableLayer* Layer(const char* name, bool modal) {
        // Full screen size and centred, so buttons placed under the layer keep the same
        // coordinates as those under the root.
        engine::GameObject* go = ui.Child(name, {1280.0f, 720.0f}, {0, 0}, servicesRoot->gameObject());
        auto* layer = go->AddComponent<FocusableLayer>();
        layer->modal = modal;
        return layer;
    }
    /// Screen pixels of a place in 0..1 of the screen.
    static glm::vec2 Screen(glm::vec2 at) { return at * glm::vec2(1280.0f, 720.0f); }

    // Null for a button made with `focusable` false.
    Focusable* FocusOf(engine::GameObject* go) const { return go->GetComponent<Focusable>(); }
    // The event system's selection and the manager's focus are separate: after a click on a plain
    // game button the selection is that button while the focus is empty. Tests compare both for
    // that reason.
    engine::GameObject* Selected() const { return engine::ui::UIEventSystem::current()->selectedObject(); }
    engine::GameObject* Focused() const {
        Focusable* f = manager->CurrentFocusable();
        return f ? f->gameObject() : nullptr;
    }
    engine::testing::LogCapture& log() { return ui.headless().log(); }

    // Members are built in this order and destroyed in reverse, so the logger guard is in place
    // before the interface world and outlasts it. The pointers below refer to components held by
    // their game objects and are not deleted here.
    velm_test::LoggerGuard logger;
    vor_ui_test::UiWorld ui;
    VelmoraNet::Foundation::CoreApplication* root = nullptr;
    UINavigationManager* manager = nullptr;
    engine::ui::UIRoot* servicesRoot = nullptr;
};

}  // namespace nav_test
