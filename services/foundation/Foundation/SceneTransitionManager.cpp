/*
 * Changes the active scene, optionally behind a fade. DisplayScene records the target and the
 * fade, then starts a load, releases a held one or uses a scene already loaded. The LoadScene
 * coroutine waits for the engine's load and hands the scene to ActivateScene, which unloads the
 * former one. Meanwhile LateUpdate runs FadePass: once the screen is covered it lets the target
 * activate, waits until that scene is the only one left, then uncovers it. pendingLoads holds
 * loads waiting for permission and loadsInFlight counts unfinished ones; both are keyed by scene
 * name and link the coroutine to the fade.
 */
#include "services/foundation/Foundation/SceneTransitionManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/ScreenFadeOverlay.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/MathUtils.h"

namespace VelmoraNet::Foundation {
namespace {

const char* TransitionTypeName(SceneTransitionManager::TransitionType type) {
    switch (type) {
        case SceneTransitionManager::TransitionType::None:
            return "None";
        case SceneTransitionManager::TransitionType::FadeOut:
            return "FadeOut";
        case SceneTransitionManager::TransitionType::FadeIn:
            return "FadeIn";
        case SceneTransitionManager::TransitionType::FadeOutIn:
            return "FadeOutIn";
    }
    return "None";
}

void DebugLine(const std::string& message, const ExtraInfo& extra = ExtraInfo()) {
    VelmLogger::Debug(SceneTransitionManager::_kModuleName, message, extra);
}

// 42.5 for 0.425: the shortest text that reads back the same.
std::string Percent(float progress) {
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, progress * 100.0f).ptr;
    return std::string(buffer, end);
}

// The first loaded scene of that name that is not the active one.
engine::Scene* LoadedSceneNamed(const std::string& name) {
    // A forced reload leaves two scenes of the same name loaded for a while. Skipping the active
    // one makes the search find the new copy rather than the one about to be replaced.
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene != active && scene->name() == name && scene != engine::SceneManager::PersistentScene()) return scene;
    return nullptr;
}

}  // namespace

void SceneTransitionManager::RegisterWithRoot() {
    CoreApplicationPlugins::RegisterCompanion<SceneTransitionManager>(CompanionSlot::SceneTransitionManager,
                                                                      "SceneTransitionManager");
}

// ---------------------------------------------------------------- state

void SceneTransitionManager::SetIsTransitioning(bool value) {
    if (value == isTransitioning) return;
    isTransitioning = value;
    if (auto* lock = GetComponent<InteractionLock>()) {
        if (value)
            lock->BeginIgnoringInteractionEvents(_kModuleName);
        else
            lock->EndIgnoringInteractionEvents(_kModuleName);
    }
}

bool SceneTransitionManager::IsInstantTransition() const {
    return transitionType == TransitionType::None || Utils::MathUtils::ApproximatelyEqual(transitionSpeed, 0.0f);
}

bool SceneTransitionManager::IsCurrentScene(const std::string& sceneName) const {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == sceneName;
}

void SceneTransitionManager::StartFadeOut() {
    fadingDirection = 1;
    // A type without a fade-out starts at 1, already covered, so the first pass with a frame time
    // above 0 completes this phase.
    fadingAlpha = transitionType == TransitionType::FadeOut || transitionType == TransitionType::FadeOutIn ? 0.0f : 1.0f;
}

void SceneTransitionManager::StartFadeIn() {
    fadingDirection = -1;
    // FadeOut alone starts at 0 here, so the next pass with a frame time above 0 drops below 0 and
    // ends the transition with no visible fade-in.
    fadingAlpha = transitionType == TransitionType::FadeIn || transitionType == TransitionType::FadeOutIn ? 1.0f : 0.0f;
}

void SceneTransitionManager::PauseFade() {
    fadingAlpha = 1.0f;
    // Direction 0 stops only the movement of the alpha: during a transition, FadePass still starts
    // the fade-in once the target is active, alone and no longer loading.
    fadingDirection = 0;
}

void SceneTransitionManager::StopFade() {
    fadingAlpha = 0.0f;
    fadingDirection = 0;
}

// ---------------------------------------------------------------- requests

void SceneTransitionManager::PreLoadScene(const std::string& sceneName) {
    if (isTransitioning) {
        VelmLogger::Warning(_kModuleName, std::string_view("Pre loading a scene during a transition is not supported"));
        return;
    }
    StartCoroutine(LoadScene(sceneName, false));
}

void SceneTransitionManager::DisplayScene(const std::string& sceneName, TransitionType type,
                                          float transitionDuration, bool forceReload) {
    if (isTransitioning) {
        VelmLogger::Warning(_kModuleName, std::string_view("Displaying a scene during a transition is not supported"));
        return;
    }
    nextSceneName = sceneName;
    transitionType = type;
    const float duration = std::max(0.0f, transitionDuration);
    // A zero-length fade has an infinite speed; the passes jump to its end instead of
    // multiplying by it (which a frame of 0 seconds would turn into NaN).
    zeroLengthFade = duration == 0.0f;
    // FadeOutIn fits two fades into the duration, so each runs twice as fast: 0.5 seconds gives 2
    // / 0.5 = 4 alpha units per second, 0.25 seconds each way. FadeOut alone over 0.5 seconds
    // gives 2.
    transitionSpeed = zeroLengthFade ? std::numeric_limits<float>::infinity()
                                     : (type == TransitionType::FadeOutIn ? 2.0f : 1.0f) / duration;
    const bool instant = IsInstantTransition();
    // Raised before the load starts, because a load can fail inside StartCoroutine and LoadScene
    // abandons the transition only when the flag is already set.
    SetIsTransitioning(!instant);
    const ExtraInfo extra{{"type", TransitionTypeName(type)}, {"duration", duration}, {"isInstant", instant}};

    engine::Scene* loaded = engine::SceneManager::GetSceneByName(sceneName);
    const bool loading = loadsInFlight.count(sceneName) != 0;
    if ((!loaded && !loading) || forceReload) {
        DebugLine("DisplayScene: " + sceneName + " [Not Loaded]", extra);
        StartCoroutine(LoadScene(sceneName, instant));
    } else if (!loading) {
        DebugLine("DisplayScene: " + sceneName + " [Already Loaded]", extra);
        // With a fade, activation is left to FadePass, which does it once the screen is covered.
        if (instant) ActivateScene(loaded);
    } else {
        DebugLine("DisplayScene: " + sceneName + " [Loading]", extra);
        if (instant) FinishLoadingScene(sceneName);
    }
    if (!instant && isTransitioning) StartFadeOut();  // a load that failed at once has ended it
}

// ---------------------------------------------------------------- loading

engine::Routine SceneTransitionManager::LoadScene(std::string sceneName, bool allowActivation) {
    // The name is taken by value because the coroutine lives on across frames, after the caller's
    // string may be gone.
    DebugLine("Will load scene: " + sceneName);
    SceneWillLoad.Invoke(sceneName);
    // A count rather than a flag, since a forced reload can overlap another load of the same name;
    // the entry goes only when the last of them finishes.
    ++loadsInFlight[sceneName];
    auto pending = std::make_shared<PendingLoad>();
    pending->allowActivation = allowActivation;
    // Only a held load is registered, as one allowed from the start needs no release. The
    // coroutine shares ownership, so erasing the map entry later does not destroy the state it is
    // still polling.
    if (!allowActivation) pendingLoads[sceneName] = pending;

    // The load runs up to activation at once; a held one waits there until it is allowed.
    pending->operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (pending->operation) pending->operation->setAllowSceneActivation(allowActivation);
    float progress = -1.0f;
    while (pending->operation && !pending->operation->isDone()) {
        if (pending->allowActivation) pending->operation->setAllowSceneActivation(true);
        if (pending->operation->progress() > progress) {
            progress = pending->operation->progress();
            DebugLine("Loading scene: " + sceneName + " [" + Percent(progress) + "%]");
        }
        co_await engine::NextFrame{};
    }
    // Done on success and failure alike, before the scene is activated. A leftover count would
    // make DisplayScene take the scene for one still loading and would keep the fade-in waiting.
    if (--loadsInFlight[sceneName] <= 0) loadsInFlight.erase(sceneName);

    if (engine::Scene* scene = pending->operation ? LoadedSceneNamed(sceneName) : nullptr) {
        DebugLine("Did load scene: " + sceneName);
        SceneDidLoad.Invoke(scene);
        ActivateScene(scene);
        co_return;
    }
    VelmLogger::Error(_kModuleName, std::string_view("Scene not found during loading"));
    // A failed load of some other scene leaves the running transition alone.
    if (isTransitioning && sceneName == nextSceneName) AbandonTransition();
}

void SceneTransitionManager::ActivateScene(engine::Scene* scene) {
    DebugLine("Set scene active: " + scene->name());
    engine::Scene* former = engine::SceneManager::GetActiveScene();
    engine::SceneManager::SetActiveScene(scene);
    // With no former scene, or when the scene was already active, there is nothing to unload.
    if (!former || former == scene) return;
    DebugLine("Will unload scene: " + former->name());
    SceneWillUnload.Invoke(former);
    engine::SceneManager::UnloadSceneAsync(former);
    engine::assets::Resources::UnloadUnusedAssets();
    DebugLine("Did unload scene: " + former->name());
    SceneDidUnload.Invoke(former);
}

void SceneTransitionManager::FinishLoadingScene(const std::string& sceneName) {
    DebugLine("Finish loading scene: " + sceneName);
    auto it = pendingLoads.find(sceneName);
    // A load that was not held has no entry and activates by itself, so there is nothing to
    // release.
    if (it == pendingLoads.end()) return;
    it->second->allowActivation = true;
    if (it->second->operation) it->second->operation->setAllowSceneActivation(true);
    pendingLoads.erase(it);
}

void SceneTransitionManager::AbandonTransition() {
    pendingLoads.erase(nextSceneName);
    StopFade();
    SetIsTransitioning(false);
    // FadePass returns early once the flag is down, so this last draw is what takes the cover off
    // the screen.
    DrawOverlay();
}

// ---------------------------------------------------------------- fading

void SceneTransitionManager::LateUpdate() {
    FadePass(engine::Time::deltaTime());
}

void SceneTransitionManager::FadePass(float frameSeconds) {
    if (!isTransitioning) return;
    // For example, speed 4 and frames of 0.1 seconds move the alpha 0, 0.4, 0.8, 1.2, and the last
    // value is cut back to 1 below. The zero-length values 2 and -1 merely lie past either end, so
    // the tests below succeed at once.
    if (fadingDirection != 0)
        fadingAlpha = zeroLengthFade ? (fadingDirection > 0 ? 2.0f : -1.0f)
                                     : fadingAlpha + transitionSpeed * static_cast<float>(fadingDirection) * frameSeconds;

    if (fadingDirection > 0 && fadingAlpha > 1.0f) {
        fadingAlpha = 1.0f;
        fadingDirection = 0;
        // Permission is given only now, so the scene switch happens behind the cover. If the
        // target is already the active scene and no load is held, neither branch applies and the
        // fade-in can start in this same pass.
        if (pendingLoads.count(nextSceneName)) {
            FinishLoadingScene(nextSceneName);
        } else if (engine::Scene* loaded = LoadedSceneNamed(nextSceneName);
                   loaded && !loadsInFlight.count(nextSceneName)) {
            // Displayed while already loaded: no load will make it active, so it is made active here.
            ActivateScene(loaded);
        }
    }
    // While a copy of the scene is still loading (a forced reload of the active scene), the scene
    // shown is the former one: the fade-in waits for the copy.
    if (fadingDirection == 0 && IsCurrentScene(nextSceneName) && engine::SceneManager::sceneCount() == 1 &&
        !loadsInFlight.count(nextSceneName))
        StartFadeIn();
    // A fade-in started just above has alpha 1 or 0, so it cannot end before the next pass.
    if (fadingDirection < 0 && fadingAlpha < 0.0f) {
        fadingAlpha = 0.0f;
        fadingDirection = 0;
        SetIsTransitioning(false);
    }

    DrawOverlay();
}

void SceneTransitionManager::DrawOverlay() {
    // Built once per transition and dropped at its end, so a new fadingColor shows from the next
    // transition on.
    if (!fadingTexture) fadingTexture = engine::Texture::Solid(fadingColor);
    // The interface kit may bring an overlay of its own; else the fade is drawn by the toolkit.
    FadeOverlay* overlay = GetComponent<FadeOverlay>();
    if (!overlay) overlay = gameObject()->AddComponent<ScreenFadeOverlay>();
    overlay->DrawFade(fadingTexture, std::clamp(fadingAlpha, 0.0f, 1.0f), kOverlayDepth);
    if (!isTransitioning) fadingTexture.reset();
}

}  // namespace VelmoraNet::Foundation
