#pragma once
// InvestigatorModel: one investigator, with the items it always starts with and its random
// starting-item draws. Its portraits are built-in pictures named after its asset name.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/ItemModel.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/ModelBase.h"

class InvestigatorModel : public ModelBase {
public:
    static void Describe(engine::assets::TypeBuilder<InvestigatorModel>& t) {
        ModelBase::Describe(t);
        t.Field("Name", &InvestigatorModel::Name)
            .Field("Gender", &InvestigatorModel::Gender)
            .Field("_specificStartingItems", &InvestigatorModel::_specificStartingItems)
            .Field("_randomStartingItems", &InvestigatorModel::_randomStartingItems);
    }

    LocalizationPacket Name;
    InvestigatorGender Gender = InvestigatorGender::Male;
    const std::vector<ContentRef<ItemModel>>& SpecificStartingItems() const { return _specificStartingItems; }
    const std::vector<InitialItemRandom>& RandomStartingItems() const { return _randomStartingItems; }
    std::vector<ContentRef<ItemModel>>& SpecificStartingItems() { return _specificStartingItems; }
    std::vector<InitialItemRandom>& RandomStartingItems() { return _randomStartingItems; }

    /// The oval portrait (a texture).
    std::string ImagePath() const { return "Textures/Investigators/OvalPortraits/Oval_" + name(); }
    /// The round icon (a sprite).
    std::string IconPath() const { return "Textures/Investigators/CirclePortraits/Circle_" + name(); }
    /// Loaded at once; empty when the picture is missing.
    engine::assets::Asset<engine::Texture> LoadImage() const;
    engine::SpritePtr LoadIcon() const;
    std::shared_ptr<engine::assets::ResourceRequest<engine::Texture>> LoadImageAsync() const;
    std::shared_ptr<engine::assets::ResourceRequest<engine::Texture>> LoadIconAsync() const;

    /// Orders by the localized name (current language's collation); null sorts first (gives 1).
    /// Another kind of record throws std::invalid_argument.
    int CompareTo(const ContentRecord* obj) const;

private:
    std::vector<ContentRef<ItemModel>> _specificStartingItems;
    std::vector<InitialItemRandom> _randomStartingItems;
};
