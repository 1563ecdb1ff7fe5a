#pragma once
// The services root's objects that the interface components follow. Each lookup goes through
// CoreApplication::Instance, which logs "Missing CoreApplication Instance" and gives null before
// start-up and after quit. Main thread.

#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"

namespace VelmoraNet::UserInterface {

using Foundation::CoreApplication;
using Foundation::LocalizationManager;
using Foundation::Preferences;
using DisplayMode = Foundation::Preferences::DisplayMode;

inline Preferences* RootPreferences() {
    CoreApplication* root = CoreApplication::Instance();
    return root ? root->Service<Preferences>() : nullptr;
}

inline LocalizationManager* RootLocalization() {
    CoreApplication* root = CoreApplication::Instance();
    return root ? root->Service<LocalizationManager>() : nullptr;
}

/// The current display mode; Unknown without display preferences.
inline DisplayMode CurrentDisplayMode() {
    Preferences* p = RootPreferences();
    return p ? p->InterfaceDisplayMode() : DisplayMode::Unknown;
}

}  // namespace VelmoraNet::UserInterface
