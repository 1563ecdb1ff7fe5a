/*
 * Creates the account panel once, on Awake, and turns its close and sign-out signals into
 * scene-bound events followed by removal from the root hub.
 */
#include "services/samples/AccountDetails.h"

#include "engine/assets/Registry.h"
#include "services/interface/UserInterface/Account/UserAccountContent.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

using VelmoraNet::UserInterface::CommunityHubLauncher;

void AccountDetails::Describe(engine::assets::TypeBuilder<AccountDetails>& t) {
    t.Field("m_OnUserCloseAccount", &AccountDetails::m_OnUserCloseAccount)
        .Field("m_OnUserLogOut", &AccountDetails::m_OnUserLogOut)
        .Method("OnAccountDetails", &AccountDetails::OnAccountDetails);
}

void AccountDetails::Awake() {
    // A panel already assigned is left alone; this also keeps a repeated Awake from subscribing
    // the two handlers twice.
    if (m_UserAccountContent) return;
    m_UserAccountContent = std::make_shared<VelmoraNet::UserInterface::UserAccountContent>();
    m_UserAccountContent->UserAccountDidClose.Add(this, &AccountDetails::OnUserCloseAccount);
    m_UserAccountContent->UserDidLogOut.Add(this, &AccountDetails::OnUserLoggedOut);
}

void AccountDetails::OnUserCloseAccount() {
    m_OnUserCloseAccount.Invoke();
    // Removal comes after the event, so listeners run before this handler takes the panel off.
    // Without a root hub only the event fires.
    if (auto* hub = CommunityHubLauncher::RootCommunityHub()) hub->RemoveContent(m_UserAccountContent);
}

void AccountDetails::OnUserLoggedOut() {
    m_OnUserLogOut.Invoke();
    if (auto* hub = CommunityHubLauncher::RootCommunityHub()) hub->RemoveContent(m_UserAccountContent);
}
