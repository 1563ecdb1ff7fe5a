/*
 * Binds an item record to a board node, shows its picture and turns taps into events for the
 * node's own state machine. The options exist only once a model is bound, and the option methods
 * do nothing before that. Revealing the node is what registers it with the item manager.
 */
#include "play/Vor/Items/Vor_NodeItem.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "framework/GameView/MenuViewManager.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/Manager.h"

void Vor_NodeItem::Initialize(ItemModel* model, bool wasGenerated) {
    if (!model) return;
    // Binding the same model again keeps the options that scripts have set; only a different model
    // replaces them with four empty ones.
    if (model != _model.get()) {
        _model = ContentRef<ItemModel>(model);
        _interactions.emplace();
    }
    _wasGenerated = wasGenerated;
    // A generated item counts as visible at once, which Start reads to reveal it; a placed one
    // starts hidden.
    _isVisible = wasGenerated;
    ShowImage();
}

void Vor_NodeItem::Initialize() {
    // Options already present, from the other overload for instance, are left alone.
    if (_model && !_interactions) {
        _interactions.emplace();
        ShowImage();
    }
    Vor_NodeFeature::Initialize();
}

void Vor_NodeItem::ShowImage() {
    engine::SpritePtr sprite = ItemImage();
    // Without a picture the renderer is not even looked up and keeps the sprite it has.
    engine::SpriteRenderer* renderer = sprite ? GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) renderer->setSprite(std::move(sprite));
}

engine::SpritePtr Vor_NodeItem::ItemImage() const {
    return _model && _model->Image.HasPath() ? _model->Image.Sprite() : nullptr;
}

void Vor_NodeItem::Interact() {
    if (_fsm) _fsm->machine().SendEvent(kActivateEvent);
}

void Vor_NodeItem::Interact(int index) {
    if (!_interactions || !Qor::Common::MenuViewManager<Vor_NodeItem>::IsVisible()) return;
    // An index out of range lands on the nearest option: -1 becomes 0 and 7 becomes 3.
    index = std::clamp(index, 0, kInteractionCount - 1);
    const InteractionOption& option = (*_interactions)[static_cast<std::size_t>(index)];
    if (option.EventName.empty()) {
        DebugBehaviour::LogWarning("No event associated with index: " + std::to_string(index));
        return;
    }
    if (_fsm) _fsm->machine().SendEvent(option.EventName);
}

void Vor_NodeItem::Start() {
    // An item revealed before its first frame (spawned, or restored by a load) stays shown.
    const bool shown = _isVisible;
    Vor_NodeFeature::Start();
    if (shown) Reveal(false, false);
}

void Vor_NodeItem::SetInteractionOption(int index, std::shared_ptr<LocalizationPacket> localization, std::string eventName) {
    if (!_interactions) return;
    InteractionOption& option = (*_interactions)[static_cast<std::size_t>(std::clamp(index, 0, kInteractionCount - 1))];
    option.Localization = std::move(localization);
    option.EventName = std::move(eventName);
}

void Vor_NodeItem::OnReveal() {
    // The registry refuses an item it holds already (a collected one revealed, a second reveal).
    Manager<Vor_NodeItem>::AddItem(this);
}
