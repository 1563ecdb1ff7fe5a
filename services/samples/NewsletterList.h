#pragma once
// The newsletter screen's list: one row per subscription on offer, its value the subscription's
// id and its name the description. Main thread.

#include <string>
#include <vector>

#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/samples/ListBehaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

class NewsletterList final : public ListBehaviour<VelmoraNet::Network::RestApi::UserSubscriptionGetSubscriptionData::Subscription> {
public:
    using Subscription = VelmoraNet::Network::RestApi::UserSubscriptionGetSubscriptionData::Subscription;
    static void Describe(engine::assets::TypeBuilder<NewsletterList>& t);

    void InitList(std::vector<Subscription>& data) override;

protected:
    std::string ToText(const Subscription& value) const override { return value.Description; }
};
