#pragma once
// Node: a clickable board token. Hidden and unclickable until revealed; revealed and hidden with
// a 0.45 s alpha fade; moved with a fade out and in; carries at most one highlight. The game
// derives its node kinds and sends the clicks into the node's state machine.
//
// Child renderers follow the node's visibility when a fade ends (or at once without a fade).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/render/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Tweens.h"
#include "framework/Tools/RuntimeAsset.h"

namespace Qor::Common {

class GameViewHighlight;

class Node : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.45f;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Method("Click", &Node::Click);
    }

    const std::string& Name() const;
    bool IsVisible() const { return _isVisible; }
    bool HasBeenRevealed() const { return _hasBeenRevealed; }
    void SetHasBeenRevealed(bool value) { _hasBeenRevealed = value; }
    int OriginalSortingOrder() const { return _originalSortingOrder; }
    /// The renderer's sprite (after Initialize); null without a renderer.
    engine::SpritePtr NodeSprite();
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const;
    void SetSortingOrder(int order);
    /// The node's state machine, or null.
    engine::fsm::MachineComponent* Fsm() const { return _fsm.get(); }

    /// The highlight shown behind the node, or null; cleared by Hide.
    engine::Ref<GameViewHighlight> Highlight;

    void Reveal(bool notify) { Reveal(notify, true); }
    virtual void Reveal(bool notify, bool tween);
    void Hide() { Hide(true); }
    virtual void Hide(bool tween);
    /// Starts the move (faded with `tween`) and returns at once.
    void MoveTo(const glm::vec3& worldPosition, bool tween);
    void Click() { OnNodeClicked(); }
    /// The image becomes the sprite of the node's renderer (the one found at creation, else the
    /// sprite renderer on the object now); nothing for a null image, one without a path, or no renderer.
    void InitializeImage(RuntimeAsset<engine::Sprite>* image);

    /// Whether the node's machines go into the save (an FsmSerializer is added at start).
    virtual bool IsFsmSerialized() const { return true; }
    /// A tap on the node reached it; the base does nothing.
    virtual void OnNodeClicked() {}
    virtual void OnReveal() {}
    virtual void Initialize();

    void Start() override;

protected:
    void Awake() override;

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::Collider> _collider;
    bool _isVisible = false;
    bool _hasBeenRevealed = false;
    engine::Ref<engine::fsm::MachineComponent> _fsm;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
    std::vector<engine::Ref<engine::SpriteRenderer>> _additionalRenderers;
    bool _initialized = false;
    int _originalSortingOrder = 0;

private:
    void OnTweenFinished();
    engine::Routine CoroutineMoveTo(glm::vec3 worldPosition, bool tween);
};

/// A node with health set in the scene.
class NPC : public Node {
public:
    static void Describe(engine::assets::TypeBuilder<NPC>& t) {
        Node::Describe(t);
        t.Field("_currentHealth", &NPC::_currentHealth).Field("_maxHealth", &NPC::_maxHealth);
    }
    int Health() const { return _currentHealth; }
    int MaxHealth() const { return _maxHealth; }

private:
    int _currentHealth = 0;
    int _maxHealth = 0;
};

}  // namespace Qor::Common
