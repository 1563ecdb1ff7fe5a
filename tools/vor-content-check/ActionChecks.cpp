/*
 * Loads the English CSV texts and turns the authoring problems of state machines into entries of
 * the report. The scene and object overloads gather MachineComponents and pass them through
 * ReportComponent to the single-machine overload, the one place that runs CheckAuthoring. The
 * texts have to be loaded before machines are checked, because checks that count placeholders look
 * them up.
 */
#include "tools/vor-content-check/ActionChecks.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/ui/Localization.h"
#include "framework/Tools/QorTools.h"

namespace fs = std::filesystem;

namespace ContentCheck {

void LoadEnglishTexts(Context& ctx) {
    const fs::path folder = ctx.content() / "localization";
    if (!fs::is_directory(folder)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with("_en.csv")) files.push_back(entry.path());
    // Directory iteration has no set order, so sorting keeps the load order and the order of the
    // reported problems the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, ctx.content()).generic_string();
        auto text = engine::files::ReadText(file.string());
        auto loaded = text ? engine::ui::Localization::LoadCsv(text.value(), name) : engine::Result<void>(engine::MakeError("cannot be read"));
        if (!loaded) ctx.Report(name, "", "", loaded.error().message);
    }
}

void ReportAuthoring(Context& ctx, const std::string& file, const std::string& where, const engine::fsm::Machine& machine) {
    for (const auto& problem : engine::fsm::CheckAuthoring(machine)) ctx.Report(file, where, problem.where, problem.problem);
}

namespace {
void ReportComponent(Context& ctx, const std::string& file, const engine::fsm::MachineComponent& component) {
    ReportAuthoring(ctx, file, QorTools::GetFullName(component.gameObject()), component.machine());
}
}  // namespace

void ReportAuthoring(Context& ctx, const std::string& file, const engine::Scene& scene) {
    // The search takes no scene, so objects of other loaded scenes can turn up; the comparison
    // keeps their problems from being filed under this scene's file.
    for (const engine::fsm::MachineComponent* c : engine::FindObjectsOfType<engine::fsm::MachineComponent>(true))
        if (c->gameObject()->scene() == &scene) ReportComponent(ctx, file, *c);
}

void ReportAuthoring(Context& ctx, const std::string& file, const engine::GameObject& root) {
    for (const engine::fsm::MachineComponent* c : root.GetComponentsInChildren<engine::fsm::MachineComponent>(true))
        ReportComponent(ctx, file, *c);
}

}  // namespace ContentCheck
