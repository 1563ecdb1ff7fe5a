#pragma once
// The login panel's start-up registration: its component types for scene and template files, and
// the panel as every token gate's default sign-in handler. Main thread, once, before the services
// root is made.

namespace VelmoraNet::UserInterface::SSO {

void RegisterGameSSOTypes();

}  // namespace VelmoraNet::UserInterface::SSO
