/*
 * Plays a cutscene as a coroutine on the singleton controller and records when it is over.
 * CoroutinePlay only starts the template and the sound; completion comes from OnExitCutscene,
 * reached by a second tap or by a failed load. Callers poll CutsceneCompleted for the result.
 */
#include "framework/Common/Cutscene/CutsceneController.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "framework/Tools/DebugBehaviour.h"

namespace Qor::Common {

bool CutsceneController::CutsceneCompleted() {
    CutsceneController* c = Instance();
    return !c || c->_cutsceneCompleted;
}

void CutsceneController::HalfTransitionAndPlay(Cutscene cutsceneID) {
    // Started on the controller itself, so the StopAllCoroutines call in OnExitCutscene covers it.
    if (CutsceneController* c = Instance()) c->StartCoroutine(c->CoroutinePlay(cutsceneID));
}

std::string CutsceneController::GetPrefabResourcePathForCutscene(Cutscene cutsceneToLoad) {
    return std::string(kBaseResourcePath) + std::to_string(static_cast<int>(cutsceneToLoad));
}

engine::Routine CutsceneController::CoroutinePlay(Cutscene cutsceneID) {
    const std::string path = PrefabPathFor(cutsceneID);
    // An empty path skips the load and yields an empty asset, which then takes the same exit as a
    // failed load.
    auto file = path.empty() ? engine::assets::Asset<engine::assets::Template>()
                             : engine::assets::Resources::Load<engine::assets::Template>(path);
    if (!file) {
        CompleteWithoutTemplate(path);
        co_return;
    }
    engine::Transform* parent = UIRoot ? UIRoot->transform() : nullptr;
    engine::Instantiate(*file, parent);
    if (CutsceneAudio) CutsceneAudio->Play();
    co_await engine::NextFrame{};
}

void CutsceneController::CompleteWithoutTemplate(const std::string& path) {
    // The game waits on CutsceneCompleted: a cutscene that cannot play ends now.
    DebugBehaviour::LogError("Cutscene template not found: \"" + path + "\"");
    // The qualified name bypasses virtual dispatch, so a derived class's override of
    // OnExitCutscene does not run here.
    CutsceneController::OnExitCutscene();
}

void CutsceneController::OnCutsceneTapped() {
    if (_showingSkip)
        OnExitCutscene();
    else
        _showingSkip = true;
}

void CutsceneController::OnExitCutscene() {
    if (CutsceneAudio) CutsceneAudio->Stop();
    StopAllCoroutines();
    _cutsceneCompleted = true;
}

}  // namespace Qor::Common
