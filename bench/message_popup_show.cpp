// A message of five inserts resolved and shown in the real pop-up, laid out in one frame: what a
// message action does when it runs. Goal: under 2 ms in a release build.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchResources.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"

namespace {

// Sets up a UI root, the pop-up and its manager once, then times a loop that changes one insert,
// resolves the packet, hands it to the manager and steps the host. Types and the resource root are
// registered before the template is loaded. The scene and the packet are reused by all iterations,
// so only the new number forces fresh work. The text table is global state, so it is cleared
// before loading and again at the end. The MSG_FIVE row is quoted because its text contains a
// comma.
constexpr const char* kTexts = "KEY,English\n"
                               "MSG_FIVE,\"{0} counts {1}, then {2} and {3}; the answer is {4}.\"\n"
                               "OPT_A,the cellar\nOPT_B,the barn\n";

void MessagePopupShow(benchmark::State& state) {
    engine::testing::HeadlessHost host;
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    Qor::Common::InitializeGame({});
    const auto resources = vor_bench::FindResources();
    if (resources.empty()) return state.SkipWithError("no resources folder");
    engine::assets::Resources::SetRoot(resources);
    engine::ui::Localization::Reset();
    if (!engine::ui::Localization::LoadCsv(kTexts, "bench.csv")) return state.SkipWithError("texts");

    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::ui::UIRoot>();
    auto popupTemplate = engine::assets::Resources::Load<engine::assets::Template>("Templates/Messages/MessagePopup");
    if (!popupTemplate) return state.SkipWithError("no pop-up template");
    engine::GameObject* popup = engine::Instantiate(*popupTemplate, root->transform());
    auto* manager = engine::GameObject::Create("Messages")->AddComponent<MessageViewManager>();
    // The manager is created bare, so it is given its pop-up by hand before the first step and
    // before ShowNormal needs it.
    manager->_messagePopup = popup->GetComponent<Vor_MessagePopup>();
    // Runs the first frame of the new objects here, which keeps it out of the timed loop.
    host.Step();

    Vor_LocalizationPacket packet("MSG_FIVE", LocalizationFilterType::Variable_Int);
    packet.Inserts[0].VariableInt = 4;
    packet.Inserts[1].Filter = LocalizationFilterType::PlayerCount;
    packet.Inserts[2].Filter = LocalizationFilterType::RandomLocalizationKey;
    // Both options are keys in the table above, so either pick has a text.
    packet.Inserts[2].LocalizationOptions = {{1.0f, "OPT_A"}, {2.0f, "OPT_B"}};
    packet.Inserts[3].Filter = LocalizationFilterType::SpecificLocalizationKey;
    packet.Inserts[3].SpecificLocalizationKey = LocalizationPacket("OPT_A");
    packet.Inserts[4].Filter = LocalizationFilterType::Variable_Bool;
    int shown = 0;
    for (auto _ : state) {
        packet.Inserts[0].VariableInt = ++shown;  // a new text each time: the label lays it out again
        // Must follow the insert change and precede ShowNormal, or the pop-up would get the
        // previous number. The first pass shows 1, because the pre-increment replaces the 4 set
        // above.
        packet.ResolveLocalization();
        MessageViewManager::ShowNormal(packet, Qor::Common::PopupStyle(), Qor::Common::PopupPlacement(), nullptr);
        host.Step();  // laid out and drawn (null renderer)
    }
    engine::ui::Localization::Reset();
}

}  // namespace

BENCHMARK(MessagePopupShow)->Unit(benchmark::kMicrosecond);
