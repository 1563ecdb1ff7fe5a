// The services root with the localization manager and the display preferences registered, and a
// label that follows the services' language.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UILabel.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Localization/LocalizedText.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "tests/services/foundation/LocalizationTestSupport.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using velm_test::Text;
using velm_test::Xliff;

namespace {

TEST(FoundationServices, TheRootMakesAndStartsThemAndLabelsFollowTheLanguage) {
    velm_test::ServicesWorld services;
    // The language files have to be in place before the frame that starts the root, because the
    // manager loads them then.
    velm_test::ResourceFolder files({{"en-US.xlf", Xliff("en-US", {Text("Greeting", "Hello")})},
                                     {"fr-FR.xlf", Xliff("fr-FR", {Text("Greeting", "Bonjour")})}});
    // Fixes the system language, so the first text is "Hello" whatever the machine running the
    // test is set to.
    velm_test::SystemLanguage english("en_US.UTF-8");
    // The three registrations must come before MakeRoot, which creates the services from them.
    LocalizationManager::RegisterWithRoot({Language::en_US, Language::fr_FR});
    Preferences::RegisterWithRoot();
    SceneTransitionManager::RegisterWithRoot();
    CoreApplication* root = services.MakeRoot();
    // The scene transition manager is a component that this root's object lacks. That is reported,
    // and the two services are made all the same.
    EXPECT_TRUE(velm_test::HasBody(services.log(), engine::LogType::Error,
                                   "[Error][CoreApplication] Missing SceneTransitionManager component"));
    auto* manager = root->Service<LocalizationManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(root->Service<Preferences>(), nullptr);
    EXPECT_FALSE(manager->IsReady()) << "made on creation, loaded when the root starts";

    int initialized = 0;
    // Added before the step, because the event is raised while the root starts and a later handler
    // would miss it.
    manager->LocalizationManagerInitializedEvent.Add([&] { ++initialized; });
    services.Step();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(manager->GetLocalizedText("Greeting"), "Hello");

    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* label = go->AddComponent<engine::ui::UILabel>();
    auto* text = go->AddComponent<LocalizedText>();
    text->SetKey("Greeting");
    // No frame is run between setting the key and this check, so the label is filled at once; a
    // change of language below reaches it just as directly.
    EXPECT_EQ(label->text(), "Hello");
    manager->SetCurrentLanguage(Language::fr_FR);
    EXPECT_EQ(label->text(), "Bonjour");
    // The chosen language is saved as well. Callers use the plain key, while the stored preference
    // has the platform's name in front of it.
    EXPECT_EQ(KeyValueStore::GetString("CurrentLanguage"), "fr_FR");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("LinuxCurrentLanguage")) << "platform-prefixed";

    // Disabling stops the label from following the language but does not clear it, so the French
    // text stays after the switch back to English.
    text->setEnabled(false);
    manager->SetCurrentLanguage(Language::en_US);
    EXPECT_EQ(label->text(), "Bonjour") << "a disabled label no longer follows";
}

TEST(FoundationServices, ALocalizedTextWithoutALabelSaysSo) {
    velm_test::ServicesWorld services;
    engine::GameObject* go = engine::GameObject::Create("Bare");
    // The error is expected as soon as the component is added, without a frame, and it names the
    // object so that it can be found.
    go->AddComponent<LocalizedText>();
    EXPECT_TRUE(velm_test::HasBody(services.log(), engine::LogType::Error,
                                   "[Error][LocalizedText] Missing Text or RichLabel component in Bare"));
}

}  // namespace
