/*
 * Runs the whole check list against a game started in a headless host, and formats the problems
 * found. Run points the resources at the given folder, registers the types and starts the game,
 * passes one Context through the checks in list order, then tears the world down and puts the old
 * root back.
 */
#include "tools/vor-content-check/ContentCheck.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "services/ServicesStartup.h"

namespace ContentCheck {

// Empty parts become "-", so that the parts keep their places: file "a.json" with field "x" and no
// object gives "a.json: -: x: " and the problem.
std::string Problem::ToString() const {
    return file + ": " + (where.empty() ? "-" : where) + ": " + (field.empty() ? "-" : field) + ": " + problem;
}

std::vector<Problem> Run(const std::filesystem::path& resources, const std::filesystem::path& content) {
    // A headless host with every type vor registers, so scenes build as they would in vor.
    engine::testing::HeadlessHost host;
    const auto previousRoot = engine::assets::Resources::Root();
    // Set before the game starts, so that whatever it loads from the resources comes from the
    // folder under check.
    engine::assets::Resources::SetRoot(resources);
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::ui::RegisterUITypes();
    engine::assets::InstallSceneFiles();
    VelmoraNet::RegisterServicesAtStartup();
    Qor::Common::InitializeGame({});

    Context context(resources, content);
    for (const Check& check : AllChecks()) check.run(context);
    host.headless().world().lifecycle().Teardown();
    engine::assets::Resources::SetRoot(previousRoot);
    return context.problems();
}

}  // namespace ContentCheck
