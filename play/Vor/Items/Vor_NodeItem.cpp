#include "play/Vor/Items/Vor_NodeItem.h"

#include <algorithm>

#include "framework/Tools/Manager.h"

void Vor_NodeItem::Initialize(ItemModel* model, bool wasGenerated) {
    if (!model) return;
    if (model != _model.get()) {
        _model = ContentRef<ItemModel>(model);
        _interactions.emplace();
    }
    _wasGenerated = wasGenerated;
    _isVisible = wasGenerated;
}

void Vor_NodeItem::Initialize() {
    if (_model && !_interactions) _interactions.emplace();
    Vor_NodeFeature::Initialize();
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
    // Once: a collected item restored by a load is registered before its reveal.
    if (Manager<Vor_NodeItem>::IndexOf(this) < 0) Manager<Vor_NodeItem>::AddItem(this);
}
