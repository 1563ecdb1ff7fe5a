#pragma once
// The account panel as a hub content, as a game would hold it: closing it or signing out raises
// the sample's own events and takes the panel off the hub. The sample never adds it. Main thread.

#include <memory>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace VelmoraNet::UserInterface {
class UserAccountContent;
}

class AccountDetails final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AccountDetails>& t);

    engine::assets::PersistentEvent<> m_OnUserCloseAccount;
    engine::assets::PersistentEvent<> m_OnUserLogOut;
    std::shared_ptr<VelmoraNet::UserInterface::UserAccountContent> m_UserAccountContent;

    void OnUserCloseAccount();
    void OnUserLoggedOut();
    void OnAccountDetails() {}

protected:
    void Awake() override;
};
