#pragma once
// Loads scenes additively and asynchronously, makes the new scene the active one and unloads the
// former, optionally behind a full-screen fade, and reports each step through four events. While
// a transition runs, interaction events are ignored. A component of the services root's scene
// object. Main thread.
//
// The fade is drawn by a FadeOverlay and interaction is held off by an InteractionLock: components
// on the same scene object that implement them (the interface kit's overlay and focus navigation).
// Without an overlay the manager adds a ScreenFadeOverlay, which draws the fade with the interface
// toolkit; without a lock the transition runs the same, without one.

#include <map>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace engine {
class Scene;
}

namespace VelmoraNet::Foundation {

/// Draws the fade over the whole screen, in front of all other overlay drawing.
class FadeOverlay {
public:
    virtual ~FadeOverlay() = default;
    /// `alpha` in 0..1 scales the texture's colour; `depth` is the overlay depth (−1000: in front).
    virtual void DrawFade(const engine::TexturePtr& texture, float alpha, int depth) = 0;
};

/// Begins and ends ignoring interaction events on behalf of a requester (focus navigation).
class InteractionLock {
public:
    virtual ~InteractionLock() = default;
    virtual void BeginIgnoringInteractionEvents(const std::string& requester) = 0;
    virtual void EndIgnoringInteractionEvents(const std::string& requester) = 0;
};

class SceneTransitionManager : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "SceneTransitionManager";
    static constexpr int kOverlayDepth = -1000;

    enum class TransitionType { None = 0, FadeOut = 1, FadeIn = 2, FadeOutIn = 3 };

    /// Makes the services root look the manager up on its scene object (and log it when missing),
    /// as CoreApplication::Companion<SceneTransitionManager>(). Call once at start-up.
    static void RegisterWithRoot();

    engine::Event<const std::string&> SceneWillLoad;
    engine::Event<engine::Scene*> SceneDidLoad;
    engine::Event<engine::Scene*> SceneWillUnload;
    engine::Event<engine::Scene*> SceneDidUnload;

    /// The fade's colour; opaque black by default.
    engine::Color fadingColor{0.0f, 0.0f, 0.0f, 1.0f};

    bool IsTransitioning() const { return isTransitioning; }
    /// Stores the flag; a change begins (true) or ends (false) ignoring interaction events, so
    /// every begin is paired with one end.
    void SetIsTransitioning(bool value);
    /// A transition of type None runs, or the fade speed is approximately 0.
    bool IsInstantTransition() const;
    bool IsCurrentScene(const std::string& sceneName) const;

    /// Loads the scene up to its activation and holds it there; refused during a transition.
    void PreLoadScene(const std::string& sceneName);
    /// Displays the scene (loading it unless it is loaded or loading, or forceReload is set)
    /// behind a fade of `transitionDuration` seconds (below 0 counts as 0: each fade then
    /// completes at its first pass). Refused during a transition. A load that fails ends the
    /// transition at once and gives interaction back.
    void DisplayScene(const std::string& sceneName, TransitionType transitionType, float transitionDuration,
                      bool forceReload = false);

    void StartFadeOut();
    void StartFadeIn();
    /// The screen stays covered.
    void PauseFade();
    void StopFade();

    float FadingAlpha() const { return fadingAlpha; }
    int FadingDirection() const { return fadingDirection; }
    TransitionType CurrentTransitionType() const { return transitionType; }
    /// Loads waiting for permission to activate, by scene name.
    bool HasPendingLoad(const std::string& sceneName) const { return pendingLoads.count(sceneName) != 0; }

    /// One pass of the fade (the manager runs one each frame, after the frame's updates).
    void FadePass(float frameSeconds);

protected:
    void LateUpdate() override;

private:
    struct PendingLoad {
        bool allowActivation = false;
        std::shared_ptr<engine::AsyncOperation> operation;  ///< the load; held at activation until allowed
    };

    engine::Routine LoadScene(std::string sceneName, bool allowActivation);
    void ActivateScene(engine::Scene* scene);
    void FinishLoadingScene(const std::string& sceneName);
    /// The end of a transition whose load failed: no fade, interaction given back.
    void AbandonTransition();
    /// Hands the fade as it stands to the overlay.
    void DrawOverlay();

    std::map<std::string, std::shared_ptr<PendingLoad>> pendingLoads;
    std::map<std::string, int> loadsInFlight;  ///< scenes being loaded (held or not), by name
    bool isTransitioning = false;
    TransitionType transitionType = TransitionType::None;
    float transitionSpeed = 0.0f;   ///< alpha units per second; unused for a zero-length fade
    bool zeroLengthFade = false;    ///< the duration was 0: each fade completes at its first pass
    std::string nextSceneName;
    engine::TexturePtr fadingTexture;
    float fadingAlpha = 0.0f;
    int fadingDirection = 0;
};

}  // namespace VelmoraNet::Foundation
