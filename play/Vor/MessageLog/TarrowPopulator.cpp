/*
 * Shows a long message list through a small pool of row objects. LoadMessages starts a coroutine
 * that rebuilds the pool, fills it with the newest messages and scrolls to the end. Rows that
 * scroll out then start CoroutineItemIsInvisible, which moves rows from one end to the other
 * through Refill. dataTracker maps a message index to the pool number of its row, and it must
 * agree with each row's itemDataIndex and with the order of the table's children.
 */
#include "play/Vor/MessageLog/TarrowPopulator.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Spring.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "play/Vor/MessageLog/TarrowItemBehavior.h"

using Qor::Common::LogMessage;

namespace {
// Row backgrounds take the first colour when a message's Data is 0 and the second for other
// values.
const engine::Color kMessageColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kMythosColor{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

TarrowItemBehavior* TarrowPopulator::Row(int poolIndex) const {
    if (poolIndex < 0 || static_cast<std::size_t>(poolIndex) >= itemsPool.size()) return nullptr;
    engine::GameObject* go = itemsPool[static_cast<std::size_t>(poolIndex)].get();
    return go ? go->GetComponent<TarrowItemBehavior>() : nullptr;
}

TarrowItemBehavior* TarrowPopulator::RowOf(int dataIndex) const {
    const auto it = dataTracker.find(dataIndex);
    return it == dataTracker.end() ? nullptr : Row(it->second);
}

void TarrowPopulator::LoadMessages(const std::vector<LogMessage>* messages) {
    if (!messages) return;
    // An earlier load may still be waiting for its next frame, so it is stopped before the pool is
    // rebuilt.
    if (_coroutineLoad) StopCoroutine(_coroutineLoad);
    // The coroutine takes the messages by value, so after a suspension it does not depend on the
    // caller's vector.
    _coroutineLoad = StartCoroutine(CoroutineLoad(*messages));
}

void TarrowPopulator::Fill(TarrowItemBehavior* row, int dataIndex) {
    const LogMessage& message = dataList[static_cast<std::size_t>(dataIndex)];
    row->listPopulator = this;
    row->itemDataIndex = dataIndex;
    if (engine::ui::UIScrollView* view = draggablePanel.get()) row->panel = view->GetComponent<engine::ui::UIPanel>();
    row->gameObject()->setName("item" + std::to_string(dataIndex));
    if (engine::ui::UILabel* label = row->label.get()) label->setText(message.Message);
    if (engine::ui::UIWidget* background = row->backgroundSprite.get())
        background->setColor(message.Data == 0 ? kMessageColor : kMythosColor), background->MarkChanged();
    // Only the new index is entered here. When a row is reused, Refill has to erase the index it
    // showed before.
    dataTracker[dataIndex] = row->itemNumber;
}

engine::Routine TarrowPopulator::CoroutineLoad(std::vector<LogMessage> messages) {
    engine::ui::UIScrollView* view = draggablePanel.get();
    if (view) view->StopMomentum();

    // The old rows go at once, so the table holds none of them when the new ones are laid out
    // below.
    for (const auto& old : itemsPool)
        if (engine::GameObject* go = old.get()) engine::DestroyImmediate(go);
    itemsPool.clear();
    engine::ui::UITable* list = table.get();
    engine::GameObject* prefab = itemPrefab.get();
    if (!list || !prefab) co_return;
    const engine::ui::UIPanel* viewPanel = view ? view->GetComponent<engine::ui::UIPanel>() : nullptr;
    const engine::ui::UIRect* viewRect = viewPanel ? viewPanel->rectTransform() : nullptr;
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject* go = engine::Instantiate(prefab, list->transform());
        go->SetActive(false);
        go->setName("item" + std::to_string(i));
        go->transform()->setLocalPosition(glm::vec3(0.0f));
        go->transform()->setLocalScale(glm::vec3(1.0f));
        if (auto* row = go->GetComponent<TarrowItemBehavior>()) {
            row->itemNumber = i;
            // The label is 20 units narrower than the view, cut to a whole number: a width of
            // 500.6 gives 480. Its height is kept.
            if (engine::ui::UILabel* label = row->label.get(); label && viewRect)
                label->SetDimensions(static_cast<float>(static_cast<int>(viewRect->width() - 20.0f)), label->height());
        }
        itemsPool.emplace_back(go);
    }

    const int count = static_cast<int>(messages.size());
    // With 25 messages and 10 rows this is 15, so the rows show 15 to 24. With 4 messages it is 0,
    // and the other six rows stay inactive.
    startIndex = std::max(0, count - poolSize);
    dataList = std::move(messages);
    dataTracker.clear();
    for (int i = 0; startIndex + i < count && i < poolSize; ++i)
        if (TarrowItemBehavior* row = Row(i)) {
            row->gameObject()->SetActive(true);
            Fill(row, startIndex + i);
        }
    list->Reposition();

    // Bounds and scroll position are set a frame after the rows are filled and laid out, so that
    // they rest on the finished layout.
    co_await engine::NextFrame{};
    // The newest messages at the bottom, in view.
    if (view) {
        view->InvalidateBounds();
        view->SetDragAmount(0.0f, 1.0f);
    }
}

void TarrowPopulator::Refill(TarrowItemBehavior* row, int oldIndex, int newIndex) {
    Fill(row, newIndex);
    row->UpdateAnchors();
    dataTracker.erase(oldIndex);
    // Fill has already written this entry; writing it again after the erase keeps it when both
    // indices are equal.
    dataTracker[newIndex] = row->itemNumber;

    engine::ui::UITable* list = table.get();
    const std::vector<engine::Transform*> rows = list->GetChildList();
    if (rows.empty()) return;
    const bool toTop = newIndex < oldIndex;
    engine::Transform* neighbour = toTop ? rows.front() : rows.back();
    // The row is already at the end it should move to, so its position stands.
    if (neighbour == row->transform()) return;
    const auto* other = neighbour->gameObject()->GetComponent<TarrowItemBehavior>();
    const int h1 = other ? other->Height() : 0;
    const int h2 = row->Height();
    const int padding = static_cast<int>(list->padding.y);
    // Distance between the two row centres: half of each height plus the padding. Heights 40 and
    // 60 with padding 4 give 54.
    const float step = static_cast<float>(padding + (h1 + h2) / 2);
    const glm::vec3 at = neighbour->localPosition();
    row->transform()->setLocalPosition(toTop ? at + glm::vec3(0.0f, step, 0.0f) : at - glm::vec3(0.0f, step, 0.0f));
    // The sibling order has to follow the position, because the next refill finds its end rows
    // through the child list.
    if (toTop) row->transform()->SetAsFirstSibling();
    else row->transform()->SetAsLastSibling();
}

engine::Routine TarrowPopulator::CoroutineItemIsInvisible(int itemNumber) {
    while (isUpdatingList) co_await engine::NextFrame{};
    const int count = static_cast<int>(dataList.size());
    TarrowItemBehavior* gone = Row(itemNumber);
    // When the pool can hold all messages, no row has to be reused.
    if (count <= poolSize || !gone || !table) co_return;
    // Nothing below suspends before the flag is cleared, so one pass completes before another can
    // change the rows.
    isUpdatingList = true;
    const int d = gone->itemDataIndex;
    const auto shownVisible = [this](int index) {
        const TarrowItemBehavior* row = RowOf(index);
        return row && row->isVisible;
    };
    const auto firstRow = [this]() -> TarrowItemBehavior* {
        const auto rows = table->GetChildList();
        return rows.empty() ? nullptr : rows.front()->gameObject()->GetComponent<TarrowItemBehavior>();
    };
    const auto lastRow = [this]() -> TarrowItemBehavior* {
        const auto rows = table->GetChildList();
        return rows.empty() ? nullptr : rows.back()->gameObject()->GetComponent<TarrowItemBehavior>();
    };
    // A visible successor means that row d left over the top edge; a visible predecessor means it
    // left at the bottom. If neither is visible, no row moves.
    if (shownVisible(d + 1)) {
        // Dragged upwards: rows above d go below the last one.
        for (int o = d - poolSize; o <= d - 1; ++o)
            if (RowOf(o) && o + poolSize < count)
                if (TarrowItemBehavior* row = firstRow()) Refill(row, row->itemDataIndex, o + poolSize);
        if (engine::ui::UIScrollView* view = draggablePanel.get()) view->InvalidateBounds();
    } else if (shownVisible(d - 1)) {
        // Dragged downwards: rows below d go above the first one.
        for (int o = d + poolSize; o >= d + 1; --o)
            if (RowOf(o) && o - poolSize >= 0)
                if (TarrowItemBehavior* row = lastRow()) Refill(row, row->itemDataIndex, o - poolSize);
        if (engine::ui::UIScrollView* view = draggablePanel.get()) view->InvalidateBounds();
    }
    isUpdatingList = false;
}

void TarrowPopulator::Close() {
    // This ends a waiting load as well as waiting recycling passes; the handle and flag are then
    // reset so that the next load starts afresh.
    StopAllCoroutines();
    _coroutineLoad = {};
    isUpdatingList = false;
    engine::ui::UIScrollView* view = draggablePanel.get();
    if (!view) return;
    view->StopMomentum();
    // A spring can move the content apart from the view's momentum, so it is switched off
    // separately.
    if (engine::ui::UIRect* content = view->content.get())
        if (auto* spring = content->GetComponent<engine::ui::SpringPosition>()) spring->setEnabled(false);
}
