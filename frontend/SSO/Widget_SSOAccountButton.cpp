/*
 * Sends a click on the account control one of two ways, chosen afresh at each click by the cloud
 * save controller's combined connection and login check.
 */
#include "frontend/SSO/Widget_SSOAccountButton.h"

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "frontend/SSO/Widget_SSOManager.h"
#include "services/samples/Connect.h"

namespace VelmoraNet::UserInterface::SSO {

void Widget_SSOAccountButton::Describe(engine::assets::TypeBuilder<Widget_SSOAccountButton>& t) {
    t.Field("SignIn", &Widget_SSOAccountButton::SignIn)
        .Field("Panel", &Widget_SSOAccountButton::Panel)
        .Method("OnAccountClicked", &Widget_SSOAccountButton::OnAccountClicked);
}

void Widget_SSOAccountButton::OnAccountClicked() {
    if (!Qor::Core::CloudSave::CloudSaveController::HasInternetAndLoggedToVelmConnect()) {
        // With no Connect bound the click ends here; the panel is not opened in its place.
        if (::Connect* connect = SignIn.get()) connect->AutoConnect();
        return;
    }
    if (Widget_SSOManager* panel = Panel.get()) panel->OnShowUserInfoDialog();
}

}  // namespace VelmoraNet::UserInterface::SSO
