#pragma once
// Stands for the item node until the items land: the data an item carries (model, four
// interaction options, generated flag) and its registration when revealed. The drawer and the
// interactions' events come with the items.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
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
    /// Stores label and event in option `index`, clamped to 0..3; nothing without options.
    void SetInteractionOption(int index, std::shared_ptr<LocalizationPacket> localization, std::string eventName);

    bool IsFsmSerialized() const override { return !_wasGenerated; }
    void OnReveal() override;
    void Start() override;

private:
    ContentRef<ItemModel> _model;
    std::optional<Options> _interactions;
    bool _wasGenerated = false;
};
