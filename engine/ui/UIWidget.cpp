/*
 * Holds a widget's cached quads and passes size changes to its UIRect. Setters mark the cache
 * dirty, and geometry() rebuilds it on the next request, so several changes in between cost one
 * rebuild.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {

void UIWidget::Awake() { rect_ = EnsureRect(gameObject()); }

float UIWidget::width() const { return rect_ ? rect_->width() : 0.0f; }
float UIWidget::height() const { return rect_ ? rect_->height() : 0.0f; }

void UIWidget::SetDimensions(float w, float h) {
    // The rect is null before Awake and may be destroyed before the widget.
    if (!rect_) return;
    rect_->SetSize({std::max(w, static_cast<float>(minWidth())), std::max(h, static_cast<float>(minHeight()))});
}

const UIGeometry& UIWidget::geometry() {
    if (geometryDirty_) {
        OnBeforeFill();  // may resize the widget, which marks it dirty again: clear the flag after
        geometryDirty_ = false;
        geometry_.Clear();
        OnFill(geometry_);
        ++detail::UISystem::stats().geometryRebuilds;
    }
    return geometry_;
}

// For changes that can alter the preferred size; MarkGeometryDirty is enough for the rest.
void UIWidget::MarkChanged() {
    geometryDirty_ = true;
    if (rect_) detail::UISystem::MarkLayoutDirty(rect_.get());
}

UIPanel* UIWidget::panel() const { return UIPanel::Find(transform()); }

float UIWidget::finalAlpha() const {
    const UIPanel* p = panel();
    return color_.a * (p ? p->finalAlpha() : 1.0f);
}

float UIWidget::preferredLayoutWidth() const { return width(); }
float UIWidget::preferredLayoutHeight() const { return height(); }

void UIWidget::OnRectDimensionsChanged() { geometryDirty_ = true; }

void UIWidget::OnEnable() {
    geometryDirty_ = true;
    // A widget that appears or goes away changes what the containers above have to arrange.
    detail::UISystem::MarkLayoutDirtyAbove(transform());
}

void UIWidget::OnDisable() { detail::UISystem::MarkLayoutDirtyAbove(transform()); }

}  // namespace engine::ui
