/*
 * Forwards a sign-in request to the root community hub and relays the answer through one of two
 * scene-bound events, as long as the component still exists.
 */
#include "services/samples/Connect.h"

#include "engine/assets/Registry.h"
#include "engine/core/Ref.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

void Connect::Describe(engine::assets::TypeBuilder<Connect>& t) {
    t.Field("m_OnConnectionSucceeded", &Connect::m_OnConnectionSucceeded)
        .Field("m_OnConnectionFailed", &Connect::m_OnConnectionFailed)
        .Method("OnConnect", &Connect::OnConnect)
        .Method("AutoConnect", &Connect::AutoConnect);
}

void Connect::Register() {
    engine::assets::Register<Connect>("Connect");
}

void Connect::OnConnect(bool silentFailure) {
    using namespace VelmoraNet::UserInterface;
    CommunityHub* hub = CommunityHubLauncher::RootCommunityHub();
    // Without a hub no request is made: the failure event fires at once, inside this call, so a
    // caller must be ready for it before OnConnect returns.
    if (!hub) {
        VelmoraNet::Foundation::VelmLogger::Warning(_kModuleName,
                                                    std::string_view("No community hub launched"));
        m_OnConnectionFailed.Invoke();
        return;
    }
    // The answer may come frames later, when this component may be gone.
    engine::Ref<Connect> self(this);
    hub->RequireOnlineStatus<InternetConnectionWithPrivateScopeTokenRequiredStatus>(
        [self] {
            // The reference is resolved when the answer arrives, not when the request starts. A
            // component destroyed meanwhile gives null, and neither event fires.
            if (Connect* c = self.get()) c->m_OnConnectionSucceeded.Invoke();
        },
        [self] {
            if (Connect* c = self.get()) c->m_OnConnectionFailed.Invoke();
        },
        silentFailure);
}
