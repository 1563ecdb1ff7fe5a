/*
 * Fills the list with each subscription's Id as the row value instead of its index, so
 * SelectedList yields ids that can be sent back.
 */
#include "services/samples/NewsletterList.h"

#include "engine/assets/Registry.h"

void NewsletterList::Describe(engine::assets::TypeBuilder<NewsletterList>& t) {
    t.Field("m_ItemPrefab", &NewsletterList::m_ItemPrefab)
        .Field("m_OnSelectionChanged", &NewsletterList::m_OnSelectionChanged);
}

void NewsletterList::InitList(std::vector<Subscription>& data) {
    if (!Content()) return;
    for (std::size_t i = 0; i < data.size(); ++i) CreateListItem(static_cast<int>(i), data[i].Id, data[i].Description);
}
