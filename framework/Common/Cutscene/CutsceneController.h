#pragma once
// CutsceneController: plays a story screen. It instantiates the template named after the
// cutscene's value from the built-in resources under the interface root and starts the cutscene
// sound; a first tap shows the skip state, a second ends the cutscene. A cutscene whose template
// is missing completes at once (with an error line), so no one waits on it for ever.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Audio/CutsceneAudio.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

/// The framework's cutscene identifiers: it names no values (the game's enumeration does).
enum class Cutscene : int {};

class CutsceneController : public SingletonBehaviour<CutsceneController> {
public:
    static constexpr const char* kBaseResourcePath = "";

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("UIRoot", &CutsceneController::UIRoot)
            .Field("CutsceneAudio", &CutsceneController::CutsceneAudio)
            .Method("OnCutsceneTapped", &CutsceneController::OnCutsceneTapped);
    }

    /// The published controller, or null.
    static CutsceneController* Instance() { return s_instance.get(); }
    /// Whether the cutscene was exited; true without a controller (nothing can play).
    static bool CutsceneCompleted();
    static void HalfTransitionAndPlay(Cutscene cutsceneID);
    /// kBaseResourcePath and the value's decimal digits.
    static std::string GetPrefabResourcePathForCutscene(Cutscene cutsceneToLoad);

    engine::Ref<engine::ui::UIRoot> UIRoot;
    engine::Ref<Qor::Common::CutsceneAudio> CutsceneAudio;

    virtual void OnCutsceneTapped();
    virtual void OnExitCutscene();
    bool ShowingSkip() const { return _showingSkip; }

protected:
    void Initialize() override {}
    /// The template path of a cutscene; the game's controller has its own folder and names.
    virtual std::string PrefabPathFor(Cutscene cutsceneID) const { return GetPrefabResourcePathForCutscene(cutsceneID); }
    engine::Routine CoroutinePlay(Cutscene cutsceneID);
    /// A template that cannot be loaded: logs it and ends the cutscene now, so no one waits on it.
    void CompleteWithoutTemplate(const std::string& path);

    bool _cutsceneCompleted = false;
    bool _showingSkip = false;
};

}  // namespace Qor::Common
