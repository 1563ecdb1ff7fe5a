#pragma once
// The scene transition's fade, drawn with the interface toolkit: a texture stretched over the whole
// window in an interface root of its own, above every other root. The transition manager adds one
// to its scene object when no other FadeOverlay is there. Shown only while the fade covers
// anything; it takes no pointer input (the transition's interaction lock does that). Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"

namespace VelmoraNet::Foundation {

class ScreenFadeOverlay : public engine::Behaviour, public FadeOverlay {
public:
    /// The overlay's root sorts at −depth: depth −1000 puts it above roots of order below 1000.
    void DrawFade(const engine::TexturePtr& texture, float alpha, int depth) override;

    /// The widget that shows the fade; null before the first draw (tests).
    engine::ui::UITexture* fadeTexture() const { return texture_.get(); }
    engine::ui::UIRoot* fadeRoot() const { return root_.get(); }

protected:
    void OnDestroy() override;

private:
    void Make();

    engine::Ref<engine::ui::UIRoot> root_;
    engine::Ref<engine::ui::UITexture> texture_;
};

}  // namespace VelmoraNet::Foundation
