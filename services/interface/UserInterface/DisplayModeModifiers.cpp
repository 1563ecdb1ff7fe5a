/*
 * Switches a sprite or a set of layout values on the modifier's own object when the display mode
 * changes. Awake looks up the component once, and OnPreferencesChanged picks the entry for the
 * current mode and copies it over. With no matching entry or no component, the object keeps what
 * it had. The Describe methods tie template field names to members, so a renamed string no longer
 * matches existing templates.
 */
#include "services/interface/UserInterface/DisplayModeModifiers.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UISprite.h"
#include "services/interface/UserInterface/DisplayModeChoice.h"
#include "services/interface/UserInterface/DisplayModeNames.h"

namespace VelmoraNet::UserInterface {

void ImageModifier::DisplayModeToSprite::Describe(engine::assets::TypeBuilder<DisplayModeToSprite>& t) {
    t.Field("displayMode", &DisplayModeToSprite::displayMode).Field("sprite", &DisplayModeToSprite::sprite);
}

void ImageModifier::Describe(engine::assets::TypeBuilder<ImageModifier>& t) {
    t.Field("displayModeToSprite", &ImageModifier::displayModeToSprite);
}

void ImageModifier::Awake() { image_ = GetComponent<engine::ui::UISprite>(); }

void ImageModifier::OnPreferencesChanged() {
    const auto* entry = OneEntryForDisplayMode(displayModeToSprite, CurrentDisplayMode());
    if (image_ && entry) image_->setSpriteName(entry->sprite);
}

using LayoutEntry = LayoutElementModifier::DisplayModeToLayoutElement;

// LayoutEntry is an alias, so this defines Describe of the struct nested in LayoutElementModifier.
void LayoutEntry::Describe(engine::assets::TypeBuilder<LayoutEntry>& t) {
    t.Field("displayMode", &LayoutEntry::displayMode)
        .Field("ignoreLayout", &LayoutEntry::ignoreLayout)
        .Field("minWidth", &LayoutEntry::minWidth)
        .Field("minHeight", &LayoutEntry::minHeight)
        .Field("preferredWidth", &LayoutEntry::preferredWidth)
        .Field("preferredHeight", &LayoutEntry::preferredHeight)
        .Field("flexibleWidth", &LayoutEntry::flexibleWidth)
        .Field("flexibleHeight", &LayoutEntry::flexibleHeight)
        .Field("layoutPriority", &LayoutEntry::layoutPriority);
}

void LayoutElementModifier::Describe(engine::assets::TypeBuilder<LayoutElementModifier>& t) {
    t.Field("displayModeToLayoutElementParameters", &LayoutElementModifier::displayModeToLayoutElementParameters);
}

void LayoutElementModifier::Awake() { element_ = GetComponent<engine::ui::LayoutElement>(); }

void LayoutElementModifier::OnPreferencesChanged() {
    const LayoutEntry* e = OneEntryForDisplayMode(displayModeToLayoutElementParameters, CurrentDisplayMode());
    if (!element_ || !e) return;
    // Values left at -1 are copied too: an entry with only minWidth 200 sets the element's
    // preferredWidth to -1 rather than keeping the old one.
    element_->ignoreLayout = e->ignoreLayout;
    element_->minWidth = e->minWidth;
    element_->minHeight = e->minHeight;
    element_->preferredWidth = e->preferredWidth;
    element_->preferredHeight = e->preferredHeight;
    element_->flexibleWidth = e->flexibleWidth;
    element_->flexibleHeight = e->flexibleHeight;
    element_->priority = e->layoutPriority;
    // Marked once, after the last write, so the layout is refreshed from the complete set.
    element_->SetDirty();
}

}  // namespace VelmoraNet::UserInterface
