#pragma once
// The sign-in wizard's and the account pop-ups' start-up registration: their component types (and
// the busy button and localized label their templates use) for template files, and the token
// gate's update-e-mail reminder. Main thread, once, before templates load.

namespace VelmoraNet::UserInterface::SSO {

void RegisterSSO();

}  // namespace VelmoraNet::UserInterface::SSO
