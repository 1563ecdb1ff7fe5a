#pragma once
// The base of the interface components that follow the display preferences: while enabled they
// listen to the chosen change events (display mode, aspect, language) and hear of each one through
// OnPreferencesChanged (also once when enabled, with kApplyOnEnable). While the application quits the subscriptions are left alone (the services
// root may already be gone).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {

class PreferencesFollower : public engine::Behaviour {
public:
    /// Bits of the events a component follows.
    static constexpr unsigned kDisplayMode = 1, kAspect = 2, kLanguage = 4;
    /// Not an event: OnPreferencesChanged also runs when the component is enabled.
    static constexpr unsigned kApplyOnEnable = 8;

protected:
    explicit PreferencesFollower(unsigned events) : events_(events) {}
    PreferencesFollower(const PreferencesFollower& other) : engine::Behaviour(other), events_(other.events_) {}

    /// Subscribes (then applies, with kApplyOnEnable); derived components call this first from
    /// their own OnEnable.
    void OnEnable() override;
    void OnDisable() override;
    /// One of the followed events was raised.
    virtual void OnPreferencesChanged() = 0;

private:
    void Changed() { OnPreferencesChanged(); }
    void Unsubscribe();

    unsigned events_;
    Preferences* subscribedPreferences_ = nullptr;  ///< owned by the root; valid while it lives
    LocalizationManager* subscribedLocalization_ = nullptr;
    engine::Event<LocalizationManager&>::Token languageToken_ = 0;
};

}  // namespace VelmoraNet::UserInterface
