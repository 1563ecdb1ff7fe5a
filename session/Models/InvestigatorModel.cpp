/*
 * Loads an investigator's pictures, at once or through a request, from paths built on its asset
 * name, and compares investigators for sorting.
 */
#include "session/Models/InvestigatorModel.h"

#include <stdexcept>

#include "session/Models/TextRules.h"

engine::assets::Asset<engine::Texture> InvestigatorModel::LoadImage() const {
    return engine::assets::Resources::Load<engine::Texture>(ImagePath());
}

engine::SpritePtr InvestigatorModel::LoadIcon() const {
    auto texture = engine::assets::Resources::Load<engine::Texture>(IconPath());
    // Each call makes a new sprite around the texture, which is handed over as a shared pointer; a
    // failed load gives null.
    return texture ? engine::Sprite::Create({.name = IconPath(), .texture = texture->shared_from_this()}) : nullptr;
}

std::shared_ptr<engine::assets::ResourceRequest<engine::Texture>> InvestigatorModel::LoadImageAsync() const {
    return engine::assets::Resources::LoadAsync<engine::Texture>(ImagePath());
}

std::shared_ptr<engine::assets::ResourceRequest<engine::Texture>> InvestigatorModel::LoadIconAsync() const {
    return engine::assets::Resources::LoadAsync<engine::Texture>(IconPath());
}

int InvestigatorModel::CompareTo(const ContentRecord* obj) const {
    if (!obj) return 1;
    const auto* other = dynamic_cast<const InvestigatorModel*>(obj);
    if (!other) throw std::invalid_argument("Argument is not an Investigator Model cannot compare.");
    // Names are looked up in the current language, so a sorted list must be sorted again after a
    // language change.
    return TextRules::CompareLocalized(Name.LocalizedText(), other->Name.LocalizedText());
}
