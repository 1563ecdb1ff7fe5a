/*
 * Drives a board token's visibility, clicks and movement through one alpha tween. Reveal and Hide
 * set _isVisible first and then either play the tween or call OnTweenFinished directly, which
 * brings the renderers into line with that flag. Initialize looks up the components once, and
 * Awake prepares the tween and lists the child renderers. MoveTo uses the same tween for its fade
 * out and in, without touching _isVisible.
 */
#include "framework/Common/Nodes/Node.h"

#include "engine/core/GameObject.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Serialization/FsmSerializer.h"

namespace Qor::Common {

namespace {
// Ends when the tween switches itself off, or at once when it has been destroyed, so the waiting
// coroutine cannot hang on a lost tween.
engine::Routine WaitForTween(engine::Ref<engine::ui::TweenAlpha> tween) {
    co_await engine::WaitWhile([tween] { return tween && tween->enabled(); });
}
}  // namespace

const std::string& Node::Name() const { return gameObject()->name(); }

void Node::Awake() {
    Initialize();
    if (!_tweenAlpha) _tweenAlpha = GetComponent<engine::ui::TweenAlpha>();
    if (!_tweenAlpha) {
        _tweenAlpha = gameObject()->AddComponent<engine::ui::TweenAlpha>();
        _tweenAlpha->setEnabled(false);  // it plays only when the node fades
    }
    // Overwrites the values of a tween set up in the scene too, so that forward means appearing
    // and reverse means disappearing for every node.
    _tweenAlpha->from = 0.0f;
    _tweenAlpha->to = 1.0f;
    _tweenAlpha->setDuration(kFadeSeconds);
    // The callback holds a Ref and checks it, as the tween may finish after the node is gone.
    _tweenAlpha->AddOnFinished([self = engine::Ref<Node>(this)] {
        if (self) self->OnTweenFinished();
    });
    _additionalRenderers.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        _additionalRenderers.emplace_back(r);
}

void Node::Start() {
    if (_renderer) _renderer->setEnabled(false);
    // A hidden node shows none of its parts: the child renderers wait for the first reveal too.
    for (auto& r : _additionalRenderers)
        if (r) r->setEnabled(false);
    if (_collider) _collider->setEnabled(false);
    // A serializer already placed on the object is kept, so a node never gets a second one here.
    if (IsFsmSerialized() && !GetComponent<FsmSerializer>()) gameObject()->AddComponent<FsmSerializer>();
}

// Runs its lookups once. Awake, Reveal and NodeSprite all call it, so whichever comes first does
// the work.
void Node::Initialize() {
    if (_initialized) return;
    _renderer = GetComponent<engine::SpriteRenderer>();
    _collider = GetComponent<engine::Collider>();
    // Flattens a box collider to a depth of 0.01 and keeps its width and height. The cast gives
    // null for another collider kind or for none, and those are left as they are.
    if (auto* box = dynamic_cast<engine::BoxCollider*>(_collider.get())) {
        glm::vec3 size = box->size();
        size.z = 0.01f;
        box->setSize(size);
    }
    _fsm = GetComponent<engine::fsm::MachineComponent>();
    if (_renderer) _originalSortingOrder = _renderer->sortingOrder();
    _initialized = true;
}

void Node::InitializeImage(RuntimeAsset<engine::Sprite>* image) {
    if (!image || !image->HasPath()) return;
    // Falls back to a lookup so that an image can be set before Initialize has filled _renderer.
    engine::SpriteRenderer* renderer = _renderer ? _renderer.get() : GetComponent<engine::SpriteRenderer>();
    if (renderer) renderer->setSprite(image->Shared());
}

engine::SpritePtr Node::NodeSprite() {
    Initialize();
    return _renderer ? _renderer->sprite() : nullptr;
}

std::string Node::SortingLayerName() const { return _renderer ? _renderer->sortingLayerName() : std::string(); }
void Node::SetSortingLayerName(const std::string& name) {
    if (_renderer) _renderer->setSortingLayerName(name);
}
int Node::SortingOrder() const { return _renderer ? _renderer->sortingOrder() : 0; }
void Node::SetSortingOrder(int order) {
    if (_renderer) _renderer->setSortingOrder(order);
}

void Node::Reveal(bool notify, bool tween) {
    Initialize();
    _isVisible = true;
    _hasBeenRevealed = true;
    // The renderer must be on before the fade starts, or the fade would not be seen; the child
    // renderers wait for OnTweenFinished.
    if (_renderer) _renderer->setEnabled(true);
    if (tween && _tweenAlpha) {
        _tweenAlpha->setTweenFactor(0.0f);
        _tweenAlpha->PlayForward();
    } else {
        OnTweenFinished();
    }
    if (_collider) _collider->setEnabled(true);
    // With a tween this runs while the fade is still playing, not after it.
    if (notify) OnReveal();
}

void Node::Hide(bool tween) {
    // Set before the tween or the direct call, because OnTweenFinished reads it to decide between
    // showing and hiding.
    _isVisible = false;
    if (tween && _tweenAlpha) {
        _tweenAlpha->setTweenFactor(1.0f);
        _tweenAlpha->PlayReverse();
    } else {
        OnTweenFinished();
    }
    // Clicks stop at once, while the sprite may still be fading.
    if (_collider) _collider->setEnabled(false);
    if (Highlight) {
        HighlightPool::ClearHighlight(Highlight.get(), nullptr);
        // The node lets go immediately, though the highlight stays in use in the pool until its
        // own fade ends.
        Highlight.reset();
    }
}

void Node::OnTweenFinished() {
    if (_renderer) {
        _renderer->setEnabled(_isVisible);
        engine::Color c = _renderer->color();
        c.a = _isVisible ? 1.0f : 0.0f;
        _renderer->setColor(c);
    }
    for (auto& r : _additionalRenderers)
        if (r) r->setEnabled(_isVisible);
}

void Node::MoveTo(const glm::vec3& worldPosition, bool tween) { StartCoroutine(CoroutineMoveTo(worldPosition, tween)); }

// The position is taken by value because the caller's reference may be gone after the first wait.
// With a fade the move takes two tween runs, about 0.9 s; without one the node jumps at once.
engine::Routine Node::CoroutineMoveTo(glm::vec3 worldPosition, bool tween) {
    const bool fade = tween && _tweenAlpha;
    if (fade) {
        _tweenAlpha->setTweenFactor(1.0f);
        _tweenAlpha->PlayReverse();
        co_await WaitForTween(_tweenAlpha);
    }
    transform()->setPosition(worldPosition);
    // The tween is checked again, since it may have been destroyed during the wait.
    if (fade && _tweenAlpha) {
        _tweenAlpha->setTweenFactor(0.0f);
        _tweenAlpha->PlayForward();
        co_await WaitForTween(_tweenAlpha);
    }
}

}  // namespace Qor::Common
