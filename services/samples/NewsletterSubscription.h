#pragma once
// The newsletter sample: the subscriptions on offer in a list, the player's own ticked, and the
// general newsletter flag on a toggle; changes are sent to the account service. Every message
// goes to the engine log. Main thread.

#include <string>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIToggle;
}

class NewsletterList;

class NewsletterSubscription final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<NewsletterSubscription>& t);

    engine::assets::PersistentEvent<> m_OnSubscriptionSucceeded;  ///< never raised
    engine::assets::PersistentEvent<> m_OnSubscriptionFailed;     ///< never raised
    engine::Ref<engine::ui::UIToggle> m_SubscribeToggle;
    engine::Ref<NewsletterList> m_NewslettersList;

    void RefreshNewsletterList() { RefreshNewsletterList("en"); }
    void RefreshNewsletterList(const std::string& language);
    void GetUserNewsletterList();
    void SetUserNewsletterList();
    /// Sends an empty list whatever the toggle says: what a ticked or unticked toggle should
    /// send is not settled.
    void OnSubscribe();
    void OnGetNewsletterSubscriptions();
};
