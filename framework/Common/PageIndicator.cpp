/*
 * Shows which page of several is open, either as a row of pips with a highlight sprite over the
 * current one, or as a text label. Initialize takes the page count, rebuilds the pips when needed
 * and selects the first page; UpdatePageHighlight then moves the mark as pages turn. Page numbers
 * are zero-based, and Initialize must run first because it sets the count and the pips that
 * UpdatePageHighlight uses.
 */
#include "framework/Common/PageIndicator.h"

#include "engine/ui/Localization.h"

namespace Qor::Common {

void PageIndicator::Describe(engine::assets::TypeBuilder<PageIndicator>& t) {
    t.Field("IndicatorType", &PageIndicator::IndicatorType)
        .Field("SpriteEmptyPrefab", &PageIndicator::SpriteEmptyPrefab)
        .Field("SpriteHighlight", &PageIndicator::SpriteHighlight)
        .Field("IndicatorTable", &PageIndicator::IndicatorTable)
        .Field("LabelPageIndicator", &PageIndicator::LabelPageIndicator)
        .Field("PageArrows", &PageIndicator::PageArrows);
}

void PageIndicator::DestroyPips() {
    for (auto& pip : EmptyPageSprites)
        if (engine::GameObject* go = pip.get()) {
            go->SetActive(false);  // gone from the table's layout now, freed at the end of the frame
            engine::Destroy(go);
        }
    EmptyPageSprites.clear();
}

void PageIndicator::ShowArrows(bool visible) {
    for (auto& arrow : PageArrows)
        if (engine::ui::UIButton* b = arrow.get()) b->gameObject()->SetActive(visible);
}

void PageIndicator::Initialize(int numOfPages) {
    if (IndicatorType == PageIndicatorType::Pips) {
        if (numOfPages <= 1) {
            DestroyPips();
            ShowArrows(false);
            if (engine::ui::UISprite* h = SpriteHighlight.get()) h->setAlpha(0.0f);
            // _curPageLength keeps its old value here. For counts 4, 1, 4 the last call finds the
            // length unchanged, and only the empty pip list makes it rebuild.
            return;
        }
        // Also when the count is unchanged but a single page removed the pips.
        if (numOfPages != _curPageLength || EmptyPageSprites.empty()) {
            DestroyPips();
            engine::ui::UITable* table = IndicatorTable.get();
            if (table) table->Reposition();
            if (const engine::GameObject* prefab = SpriteEmptyPrefab.get(); prefab && table) {
                for (int i = 0; i < numOfPages; ++i)
                    EmptyPageSprites.emplace_back(engine::Instantiate(prefab, table->transform()));
            }
            // Lays out the new pips before UpdatePageHighlight(0) below copies the first one's
            // position; otherwise the highlight would land on a place the pip then leaves.
            if (table) table->Reposition();
            for (auto& pip : EmptyPageSprites)
                if (auto* w = pip ? pip->GetComponent<engine::ui::UIWidget>() : nullptr) w->setAlpha(1.0f);
            if (engine::ui::UISprite* h = SpriteHighlight.get()) h->setAlpha(1.0f);
        }
    }
    // Stored before the update, since the label text includes the count.
    _curPageLength = numOfPages;
    UpdatePageHighlight(0);
    ShowArrows(true);
}

void PageIndicator::UpdatePageHighlight(int newPageNum) {
    if (IndicatorType == PageIndicatorType::Pips) {
        engine::ui::UISprite* h = SpriteHighlight.get();
        // An index out of range leaves the highlight where it is. This also covers an empty pip
        // list, as when the prefab or table is not set.
        if (!h || newPageNum < 0 || newPageNum >= static_cast<int>(EmptyPageSprites.size())) return;
        // World position is copied, so the highlight need not share a parent with the pips.
        if (engine::GameObject* pip = EmptyPageSprites[static_cast<std::size_t>(newPageNum)].get())
            h->transform()->setPosition(pip->transform()->position());
        return;
    }
    if (engine::ui::UILabel* label = LabelPageIndicator.get())
        label->setText(engine::ui::Localization::FormatArgs("UI_PAGE_INDICATOR", newPageNum + 1, _curPageLength));
}

}  // namespace Qor::Common
