#pragma once
// MainMenuDialogWarning: the confirm/cancel dialog the main menu puts in front of New Game and
// Continue when a saved game exists. It holds one waiting caller, called at most once.

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"

namespace Qor::Vor {

class MainMenuDialogWarning : public engine::Behaviour {
public:
    /// canceled: the player refused.
    using FinishedDelegate = std::function<void(bool canceled)>;

    static void Describe(engine::assets::TypeBuilder<MainMenuDialogWarning>& t);

    /// Stores the caller, shows the key's text and fades the dialog in.
    void ShowWarning(const std::string& warningKey, FinishedDelegate finishedCallback);
    /// Fades the dialog out.
    void Hide();
    bool IsShowing() const { return _isShowing; }

    void OnButtonConfirm() { Finish(false); }
    void OnButtonCancel() { Finish(true); }

    FinishedDelegate Finished;
    engine::Ref<engine::ui::UILabel> _labelWarning;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;

private:
    void Finish(bool canceled);
    bool _isShowing = false;
    engine::RoutineHandle _fadeOut;
};

}  // namespace Qor::Vor
