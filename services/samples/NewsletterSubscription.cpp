/*
 * Connects the newsletter screen to the account endpoints. Reading uses two independent requests:
 * one fills the list with what is on offer, the other selects, among the rows present when it
 * answers, those matching the player's subscriptions. Writing sends the general flag and the
 * selected ids separately. Results arrive in callbacks, which test their Refs before touching the
 * screen.
 */
#include "services/samples/NewsletterSubscription.h"

#include <memory>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIToggle.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/SubscriptionEndpoints.h"
#include "services/account/Network/RestApi/User.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/samples/NewsletterList.h"

namespace RestApi = VelmoraNet::Network::RestApi;
using VelmoraNet::Network::WebErrorPtr;

namespace {
// Looked up anew on each call, so a callback reads the gate of that moment; it may be null, which
// the readers here check.
VelmoraNet::Network::OAuthGate* Gate() {
    return VelmoraNet::UserInterface::SSO::RootGate();
}
// Empty without a gate, a user record or a login name, so a log line can be built in each of these
// states.
std::string LoginName() {
    const auto* gate = Gate();
    return gate && gate->UserDetailsRecord() ? gate->UserDetailsRecord()->LoginName().value_or("") : std::string();
}
/// "{…}" with {0} the login name, {1} the error text and {2} the HTTP status.
std::string ErrorLine(const std::string& before, const std::string& middle, const std::string& after,
                      const WebErrorPtr& error) {
    // The error is dereferenced, so callers come here only after testing it. With status 404 and
    // login player1, the pieces of GetUserNewsletterList give "Error 404 while gathering
    // newsletter for user 'player1' : " and then the error text.
    return before + std::to_string(error->status) + middle + LoginName() + after + error->error;
}
}  // namespace

void NewsletterSubscription::Describe(engine::assets::TypeBuilder<NewsletterSubscription>& t) {
    t.Field("m_OnSubscriptionSucceeded", &NewsletterSubscription::m_OnSubscriptionSucceeded)
        .Field("m_OnSubscriptionFailed", &NewsletterSubscription::m_OnSubscriptionFailed)
        .Field("m_SubscribeToggle", &NewsletterSubscription::m_SubscribeToggle)
        .Field("m_NewslettersList", &NewsletterSubscription::m_NewslettersList)
        .Method("GetUserNewsletterList", &NewsletterSubscription::GetUserNewsletterList)
        .Method("SetUserNewsletterList", &NewsletterSubscription::SetUserNewsletterList)
        .Method("OnSubscribe", &NewsletterSubscription::OnSubscribe)
        .Method("OnGetNewsletterSubscriptions", &NewsletterSubscription::OnGetNewsletterSubscriptions);
}

void NewsletterSubscription::RefreshNewsletterList(const std::string& language) {
    if (!m_NewslettersList) return;
    // The old rows go before the request is sent, so after a failed request the list stays empty.
    m_NewslettersList->ClearList();
    auto request = std::make_shared<RestApi::SubscriptionsGetListEndpoint>(language, Gate());
    // The callback captures the list rather than this, so it does not depend on the component when
    // the answer comes.
    engine::Ref<NewsletterList> list = m_NewslettersList;
    request->Execute([list](std::optional<RestApi::UserSubscriptionGetSubscriptionData> data, WebErrorPtr error) {
        if (error) {
            engine::Log::Info("Error " + std::to_string(error->status) +
                              " while gathering the list of available subscription newsletter : " + error->error);
            return;
        }
        if (list && data && data->Subscriptions) list->InitList(*data->Subscriptions);
    });
}

void NewsletterSubscription::GetUserNewsletterList() {
    if (!m_NewslettersList) return;
    m_NewslettersList->ClearList();
    RefreshNewsletterList("en");
    auto request = std::make_shared<RestApi::UserSubscriptionsGetListEndpoint>("", Gate());
    engine::Ref<NewsletterSubscription> self = this;
    request->Execute([self](std::optional<RestApi::UserSubscriptionGetSubscriptionData> data, WebErrorPtr error) {
        if (error) {
            engine::Log::Info(ErrorLine("Error ", " while gathering newsletter for user '", "' : ", error));
            return;
        }
        if (!self || !self->m_NewslettersList) return;
        NewsletterList& list = *self->m_NewslettersList;
        // Clears earlier ticks first, so that the result is not a mix of old and new selections.
        // Both this and the toggle writes below are silent and raise no change event.
        list.SetSelectedAll(false);
        if (self->m_SubscribeToggle) self->m_SubscribeToggle->SetWithoutNotify(false);
        // One subscription is enough to switch the toggle on, even with the user's flag unset;
        // with no subscriptions, the flag alone decides.
        const bool any = data && data->Subscriptions && !data->Subscriptions->empty();
        // Matches on the description, because that is the name NewsletterList gives its rows. A
        // subscription without a row yields -1, which SetSelected ignores.
        if (data && data->Subscriptions)
            for (const auto& subscription : *data->Subscriptions)
                list.SetSelected(list.FindItemByName(subscription.Description), true);
        if (self->m_SubscribeToggle) {
            const auto* gate = Gate();
            const bool flag = gate && gate->UserDetailsRecord() && gate->UserDetailsRecord()->Newsletter().value_or(false);
            self->m_SubscribeToggle->SetWithoutNotify(any || flag);
        }
    });
}

void NewsletterSubscription::SetUserNewsletterList() {
    // Without the toggle nothing is sent, not even the ids from the list.
    if (!m_SubscribeToggle) return;
    const bool subscribed = m_SubscribeToggle->value();
    auto flag = std::make_shared<RestApi::UserEmailNewsletterUpdateSubscriptionEndpoint>(subscribed, Gate());
    // Captures the value that was sent, so the log line stays right if the toggle moves before the
    // answer.
    flag->Execute([subscribed](WebErrorPtr error) {
        if (error)
            engine::Log::Info(ErrorLine("Error ", " while updating newsletters subscription for user '", "' : ", error));
        else
            engine::Log::Info("Newsletters subscription setting for user '" + LoginName() + "' has been updated to " +
                              (subscribed ? "True" : "False"));
    });
    // The flag request is already on its way here; without a list it is the only one. Neither
    // request waits for the other or is undone if the other fails.
    if (!m_NewslettersList) return;
    auto ids = std::make_shared<RestApi::UserSubscriptionsEditSubscriptionsEndpoint>(m_NewslettersList->SelectedList(), "", Gate());
    ids->Execute([](WebErrorPtr error) {
        if (error)
            engine::Log::Info(ErrorLine("Error ", " while gathering newsletter for user '", "' : ", error));
        else
            engine::Log::Info("Newsletters subscriptions for user '" + LoginName() + "' : has been updated");
    });
}

void NewsletterSubscription::OnSubscribe() {
    if (!m_SubscribeToggle) return;
    auto request = std::make_shared<RestApi::UserSubscriptionsEditSubscriptionsEndpoint>(std::vector<std::int32_t>{}, "", Gate());
    request->Execute([](WebErrorPtr error) {
        if (error)
            engine::Log::Info(ErrorLine("Error ", " while updating newsletters subscriptions for user '", "' : ", error));
        else
            engine::Log::Info("Updated newsletters subscriptions for user '" + LoginName() + "'");
    });
}

void NewsletterSubscription::OnGetNewsletterSubscriptions() {
    auto request = std::make_shared<RestApi::UserSubscriptionsGetListEndpoint>("", Gate());
    // Captures nothing, since the result goes only to the log; the component may be gone by then.
    request->Execute([](std::optional<RestApi::UserSubscriptionGetSubscriptionData> data, WebErrorPtr error) {
        if (error) {
            engine::Log::Info(ErrorLine("Error ", " while gathering newsletters subscription for user '", "': ", error));
            return;
        }
        std::string names;
        std::size_t count = 0;
        if (data && data->Subscriptions)
            for (const auto& subscription : *data->Subscriptions) {
                // The count is tested before it is raised, so the first name gets no separator:
                // names A and B give "A, B" and a count of 2.
                names += (count++ ? ", " : "") + subscription.Name;
            }
        engine::Log::Info("User '" + LoginName() + "' has subscribed to " + std::to_string(count) +
                          " newsletter(s) : " + names);
    });
}
