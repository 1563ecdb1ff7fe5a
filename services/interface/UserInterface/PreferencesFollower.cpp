/*
 * Connects a component to preference and language change events while it is enabled. OnEnable
 * drops old subscriptions, adds one for each chosen event and remembers the service it was made
 * on. The events arrive at Changed, which calls the derived OnPreferencesChanged. A service that
 * cannot be found leaves its events unfollowed.
 */
#include "services/interface/UserInterface/PreferencesFollower.h"

namespace VelmoraNet::UserInterface {

void PreferencesFollower::OnEnable() {
    Unsubscribe();
    if ((events_ & (kDisplayMode | kAspect)) != 0) {
        if (Preferences* p = RootPreferences()) {
            subscribedPreferences_ = p;
            if (events_ & kAspect) p->AspectDidChange.Add(this, &PreferencesFollower::Changed);
            if (events_ & kDisplayMode) p->InterfaceDisplayModeDidChange.Add(this, &PreferencesFollower::Changed);
        }
    }
    if (events_ & kLanguage) {
        if (LocalizationManager* l = RootLocalization()) {
            subscribedLocalization_ = l;
            languageToken_ = l->OnLanguageChanged.Add([this](LocalizationManager&) { Changed(); });
        }
    }
    // Runs even when no service was found, so derived classes must cope with missing preferences
    // here.
    if (events_ & kApplyOnEnable) OnPreferencesChanged();
}

void PreferencesFollower::OnDisable() {
    if (CoreApplication::IsQuitting()) return;
    Unsubscribe();
}

void PreferencesFollower::Unsubscribe() {
    // The services a subscription was made on may be gone with their root.
    if (!CoreApplication::HasInstance()) {
        subscribedPreferences_ = nullptr;
        subscribedLocalization_ = nullptr;
        return;
    }
    // The remembered pointer is compared with the live service before use, so one whose service
    // was replaced is dropped without being dereferenced.
    if (subscribedPreferences_ && subscribedPreferences_ == RootPreferences()) {
        subscribedPreferences_->AspectDidChange.Remove(this, &PreferencesFollower::Changed);
        subscribedPreferences_->InterfaceDisplayModeDidChange.Remove(this, &PreferencesFollower::Changed);
    }
    if (subscribedLocalization_ && subscribedLocalization_ == RootLocalization())
        subscribedLocalization_->OnLanguageChanged.Remove(languageToken_);
    subscribedPreferences_ = nullptr;
    subscribedLocalization_ = nullptr;
}

}  // namespace VelmoraNet::UserInterface
