#pragma once
// TarrowItemBehavior: one row of the recycled message list. While the scroll view moves it tests
// whether it lies in the panel's visible area; a row that leaves it asks the list to recycle it.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

class TarrowPopulator;

class TarrowItemBehavior : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<TarrowItemBehavior>& t) {
        t.Field("label", &TarrowItemBehavior::label).Field("backgroundSprite", &TarrowItemBehavior::backgroundSprite);
    }

    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UIWidget> backgroundSprite;
    engine::Ref<engine::ui::UIPanel> panel;
    engine::Ref<TarrowPopulator> listPopulator;
    int itemNumber = 0;
    int itemDataIndex = 0;
    bool isVisible = true;
    engine::Ref<engine::ui::UICollider> thisCollider;

    /// Whether the row (its background, else its label) overlaps the panel's visible area.
    bool IsInVisibleBounds() const;
    /// The background's height, else the label's.
    int Height() const;
    void UpdateAnchors();

protected:
    void Start() override;
    void Update() override;

private:
    engine::ui::UIWidget* Measured() const;
};
