#pragma once
// TarrowPopulator: the scrolling list of one round's messages. It keeps ten rows and recycles them
// as the list is dragged: a row that leaves the visible area is refilled with the message that
// comes into view at the other end and moved there.

#include <unordered_map>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"

class TarrowItemBehavior;

class TarrowPopulator : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<TarrowPopulator>& t) {
        t.Field("itemPrefab", &TarrowPopulator::itemPrefab)
            .Field("table", &TarrowPopulator::table)
            .Field("draggablePanel", &TarrowPopulator::draggablePanel)
            .Field("poolSize", &TarrowPopulator::poolSize);
    }

    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<engine::ui::UITable> table;
    engine::Ref<engine::ui::UIScrollView> draggablePanel;
    int poolSize = 10;
    std::vector<engine::Ref<engine::GameObject>> itemsPool;
    int startIndex = 0;
    std::unordered_map<int, int> dataTracker;
    std::vector<Qor::Common::LogMessage> dataList;
    bool isUpdatingList = false;

    /// Shows the messages, the newest at the bottom and in view; nothing for none.
    void LoadMessages(const std::vector<Qor::Common::LogMessage>* messages);
    void Close();
    /// Started by a row that became invisible.
    engine::Routine CoroutineItemIsInvisible(int itemNumber);

    /// The row showing message `dataIndex`; null when none does.
    TarrowItemBehavior* RowOf(int dataIndex) const;

protected:
    void Awake() override { dataList.reserve(512); }

private:
    engine::Routine CoroutineLoad(std::vector<Qor::Common::LogMessage> messages);
    void Fill(TarrowItemBehavior* row, int dataIndex);
    /// Refills a row that showed `oldIndex` with `newIndex` and moves it next to its neighbour.
    void Refill(TarrowItemBehavior* row, int oldIndex, int newIndex);
    TarrowItemBehavior* Row(int poolIndex) const;

    engine::RoutineHandle _coroutineLoad;
    std::vector<engine::RoutineHandle> _recycling;
};
