#pragma once
// PageIndicator: shows which page of a paged screen is current, as a row of pips with a highlight
// on the current one, or as a text ("UI_PAGE_INDICATOR" formatted with the page and the count).
// Pages count from 0. The selection screens of the front end use it.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Qor::Common {

class PageIndicator : public engine::Behaviour {
public:
    /// Numeric values kept for scene files.
    enum class PageIndicatorType { Pips = 0, Text = 1 };

    static void Describe(engine::assets::TypeBuilder<PageIndicator>& t);

    PageIndicatorType IndicatorType = PageIndicatorType::Pips;
    engine::Ref<engine::GameObject> SpriteEmptyPrefab;
    engine::Ref<engine::ui::UISprite> SpriteHighlight;
    engine::Ref<engine::ui::UITable> IndicatorTable;
    engine::Ref<engine::ui::UILabel> LabelPageIndicator;
    std::vector<engine::Ref<engine::ui::UIButton>> PageArrows;
    std::vector<engine::Ref<engine::GameObject>> EmptyPageSprites;
    /// A mark callers set once they have laid the indicator out.
    bool isRepositioned = false;

    void Initialize(int numOfPages);
    void UpdatePageHighlight(int newPageNum);
    int curPageLength() const { return _curPageLength; }

private:
    void DestroyPips();
    void ShowArrows(bool visible);

    int _curPageLength = 0;
};

}  // namespace Qor::Common

namespace Qor::Common {
inline constexpr engine::assets::EnumEntry<PageIndicator::PageIndicatorType> kPageIndicatorTypeNames[] = {
    {"Pips", PageIndicator::PageIndicatorType::Pips}, {"Text", PageIndicator::PageIndicatorType::Text}};
constexpr engine::assets::EnumTable<PageIndicator::PageIndicatorType> DescribeEnum(PageIndicator::PageIndicatorType) {
    return {"PageIndicatorType", kPageIndicatorTypeNames};
}
}  // namespace Qor::Common
