// libFuzzer target for scene and template files: the text is read as both, then built into a
// scene and instantiated; every error is reported, nothing crashes or leaks.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::testing::HeadlessWorld* world = new engine::testing::HeadlessWorld();  // one for the run
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto scene = engine::assets::SceneFile::FromText(text, "Fuzz.scene.json")) {
        engine::SceneManager::RegisterScene("Fuzz", engine::assets::MakeSceneBuilder(scene.value()));
        (void)engine::SceneManager::LoadScene("Fuzz");
    }
    if (auto file = engine::assets::Template::FromText(text, "Fuzz.template.json")) {
        auto made = engine::assets::InstantiateChecked(*file.value());
        (void)made;
    }
    (void)engine::SceneManager::LoadScene("Empty");
    world->Step();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::assets::InstallSceneFiles();
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) -> engine::Result<void> { return {}; });
    return 0;
}
