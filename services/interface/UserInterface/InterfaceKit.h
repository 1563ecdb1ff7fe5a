#pragma once
// The interface kit's start-up registration: its component and data-asset types for templates, the
// interface-skin service of the services root, and the tester's toasts. Main thread, before the
// services root is created.

#include "engine/assets/Asset.h"

namespace VelmoraNet::UserInterface {

class InterfaceSkin;

/// `skin` is the one set up for the app; empty falls back to "InterfaceDefaultSkin" when the root
/// is made.
void RegisterInterfaceKit(engine::assets::Asset<InterfaceSkin> skin = {});

}  // namespace VelmoraNet::UserInterface
