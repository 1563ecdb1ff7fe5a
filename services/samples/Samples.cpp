/*
 * Enters the sample components in the type registry, two of them through their own Register. A
 * newsletter screen needs three: NewsletterSubscription, its NewsletterList and the Item on each
 * row.
 */
#include "services/samples/Samples.h"

#include "engine/assets/Registry.h"
#include "services/samples/AccountDetails.h"
#include "services/samples/Connect.h"
#include "services/samples/GameManagerSample.h"
#include "services/samples/Item.h"
#include "services/samples/NewsletterList.h"
#include "services/samples/NewsletterSubscription.h"

void RegisterServicesSamples() {
    Connect::Register();
    GameManagerSample::Register();
    engine::assets::Register<AccountDetails>("AccountDetails");
    engine::assets::Register<NewsletterSubscription>("NewsletterSubscription");
    engine::assets::Register<Item>("Item");
    engine::assets::Register<NewsletterList>("NewsletterList");
}
