/*
 * Keeps one process-wide set of makers, checks and settings that modules fill at start-up and the
 * services root reads back. Registrations are appended in call order, and slot order is applied
 * only when a list is read. The lists are handed out as sorted copies, so a reader can walk one
 * while the registry changes. The token gate, cloud identity and sync check answer null or false
 * when nobody supplied them.
 */
#include "services/foundation/Foundation/CoreApplicationPlugins.h"

#include <algorithm>
#include <optional>

#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/EventManager.h"

namespace VelmoraNet::Foundation {
namespace {

struct Registry {
    std::vector<CoreApplicationPlugins::Companion> companions;
    std::vector<CoreApplicationPlugins::Service> services;
    std::optional<CoreApplicationPlugins::TokenGate> tokenGate;
    std::function<std::unique_ptr<CloudIdentity>()> cloudIdentity;
    std::function<bool()> cloudSaveSynced;
    std::shared_ptr<const Network::NetworkParameters> networkParameters;
    Network::RestApi::OnlineFeature baseOnlineFeature;
};

// Built on first use, so a registration made during static initialisation of another source file
// still finds a live registry.
Registry& State() {
    static Registry r;
    return r;
}

// The add and pause functions stay empty here; a missing built-in is to be logged rather than
// added, so a reader must test them before a call.
template <class T>
CoreApplicationPlugins::Companion BuiltIn(CompanionSlot slot, const char* name) {
    return {slot,
            typeid(T),
            name,
            WhenMissing::LogError,
            [](engine::GameObject& go) -> engine::Component* { return go.GetComponent<T>(); },
            nullptr,
            nullptr};
}

}  // namespace

void CoreApplicationPlugins::RegisterCloudIdentity(std::function<std::unique_ptr<CloudIdentity>()> make) {
    State().cloudIdentity = std::move(make);
}

void CoreApplicationPlugins::SetCloudSaveSyncedCheck(std::function<bool()> isSynced) {
    State().cloudSaveSynced = std::move(isSynced);
}

void CoreApplicationPlugins::SetRootConfiguration(
    std::shared_ptr<const Network::NetworkParameters> networkParameters,
    Network::RestApi::OnlineFeature baseOnlineFeature) {
    State().networkParameters = std::move(networkParameters);
    State().baseOnlineFeature = std::move(baseOnlineFeature);
}

std::shared_ptr<const Network::NetworkParameters> CoreApplicationPlugins::RootNetworkParameters() {
    return State().networkParameters;
}

Network::RestApi::OnlineFeature CoreApplicationPlugins::RootBaseOnlineFeature() {
    return State().baseOnlineFeature;
}

void CoreApplicationPlugins::Clear() {
    State() = Registry{};
}

std::vector<CoreApplicationPlugins::Companion> CoreApplicationPlugins::Companions() {
    std::vector<Companion> all{
        BuiltIn<CoreApplicationDelegate>(CompanionSlot::CoreApplicationDelegate, "CoreApplicationDelegate"),
        BuiltIn<EventManager>(CompanionSlot::EventManager, "EventManager")};
    for (const Companion& c : State().companions) all.push_back(c);
    // Stability keeps registration order within a slot. With AvatarManager registered before
    // SceneTransitionManager, the result is CoreApplicationDelegate, SceneTransitionManager,
    // EventManager, AvatarManager.
    std::stable_sort(all.begin(), all.end(),
                     [](const Companion& a, const Companion& b) { return a.slot < b.slot; });
    return all;
}

std::vector<CoreApplicationPlugins::Service> CoreApplicationPlugins::Services() {
    std::vector<Service> all = State().services;
    std::stable_sort(all.begin(), all.end(),
                     [](const Service& a, const Service& b) { return a.slot < b.slot; });
    return all;
}

// The pointer leads into the registry itself, so it must not be kept across Clear.
const CoreApplicationPlugins::TokenGate* CoreApplicationPlugins::TokenGateMaker() {
    return State().tokenGate ? &*State().tokenGate : nullptr;
}

std::unique_ptr<CloudIdentity> CoreApplicationPlugins::MakeCloudIdentity() {
    return State().cloudIdentity ? State().cloudIdentity() : nullptr;
}

bool CoreApplicationPlugins::HasCloudIdentityMaker() {
    return static_cast<bool>(State().cloudIdentity);
}

bool CoreApplicationPlugins::IsCloudSaveSynced() {
    // Without a check the second call is skipped; calling an empty std::function would throw.
    return State().cloudSaveSynced && State().cloudSaveSynced();
}

void CoreApplicationPlugins::Add(Companion companion) {
    // A later registration of the same type replaces the earlier one.
    auto& list = State().companions;
    // The type is the key, not the slot: two types may share a slot, and a type registered again
    // moves behind the others there.
    std::erase_if(list, [&](const Companion& c) { return c.type == companion.type; });
    list.push_back(std::move(companion));
}

void CoreApplicationPlugins::Add(Service service) {
    auto& list = State().services;
    std::erase_if(list, [&](const Service& s) { return s.type == service.type; });
    list.push_back(std::move(service));
}

void CoreApplicationPlugins::SetTokenGate(TokenGate gate) {
    State().tokenGate = std::move(gate);
}

}  // namespace VelmoraNet::Foundation
