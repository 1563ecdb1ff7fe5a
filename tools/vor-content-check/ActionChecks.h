#pragma once
// The authoring checks of the script actions: every action of every machine that the content
// check loads (in scenes, templates and machine templates) reports its own problem, as the
// action's ErrorCheck gives it. The English texts are loaded first, so that message packets can
// count their placeholders.

#include <string>

#include "engine/fsm/Machine.h"
#include "tools/vor-content-check/ContentCheck.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace ContentCheck {

/// Loads the English texts of the content folder (the main ones and every scenario's) into the
/// text table; an unreadable file is reported.
void LoadEnglishTexts(Context& ctx);
/// Reports the authoring problems of one machine found in `file` at `where`.
void ReportAuthoring(Context& ctx, const std::string& file, const std::string& where, const engine::fsm::Machine& machine);
/// The same for every machine on the objects of `scene`, or under `root`.
void ReportAuthoring(Context& ctx, const std::string& file, const engine::Scene& scene);
void ReportAuthoring(Context& ctx, const std::string& file, const engine::GameObject& root);

}  // namespace ContentCheck
