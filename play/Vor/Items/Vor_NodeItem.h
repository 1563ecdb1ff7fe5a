#pragma once
// Vor_NodeItem: one item card or story object on the board, placed in the scene (hidden and
// unregistered until revealed or collected) or generated on a spawn point. It carries four
// interaction options that scripts set and the save keeps; a tap on its drawer entry, or on one
// of its options, sends an event to its own machine.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "session/Models/ContentRef.h"
#include "session/Models/ItemModel.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"

class Vor_NodeItem : public Vor_NodeFeature {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_NodeItem>& t) {
        Vor_NodeFeature::Describe(t);
        t.Field("_model", &Vor_NodeItem::_model);
    }

    static constexpr int kInteractionCount = 4;
    static constexpr const char* kActivateEvent = "ACTIVATE_ITEM";

    /// One option of the item: its label and the event it sends to the item's own machine
    /// (empty: no option).
    struct InteractionOption {
        std::shared_ptr<LocalizationPacket> Localization;
        std::string EventName;
    };
    using Options = std::array<InteractionOption, kInteractionCount>;

    /// A null model changes nothing; a new model gives four empty options.
    void Initialize(ItemModel* model, bool wasGenerated);
    /// The node's own: four empty options when the scene set a model, then the base's.
    void Initialize() override;

    ItemModel* Model() const { return _model.get(); }
    /// The options; none until a model is bound.
    const std::optional<Options>& Interactions() const { return _interactions; }
    bool WasGenerated() const { return _wasGenerated; }
    /// The model's name packet; null without a model.
    const LocalizationPacket* ItemName() const { return _model ? &_model->Name : nullptr; }
    /// The model's picture; null without a model or a picture path.
    engine::SpritePtr ItemImage() const;
    /// Stores label and event in option `index`, clamped to 0..3; nothing without options.
    void SetInteractionOption(int index, std::shared_ptr<LocalizationPacket> localization, std::string eventName);
    /// Sends "ACTIVATE_ITEM" to the item's own machine, when it has one.
    void Interact();
    /// Sends option `index`'s event (clamped to 0..3); nothing without options or while the item
    /// drawer is hidden; a warning for an option without an event.
    void Interact(int index);

    bool IsFsmSerialized() const override { return !_wasGenerated; }
    void OnReveal() override;
    void Start() override;

private:
    void ShowImage();

    ContentRef<ItemModel> _model;
    std::optional<Options> _interactions;
    bool _wasGenerated = false;
};
