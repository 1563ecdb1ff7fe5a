#pragma once
// The game's one start-up call, made by the app before the "Start" scene loads: it registers the
// game's components and data assets for scene files and takes the build settings that the game
// reads.

#include <map>
#include <string>

namespace Qor::Common {

/// The build settings the game reads; members carry their defaults.
struct GameSettings {
    /// The bundle server's base address, ending in "/AssetBundles/" (https://, loopback http:// or
    /// file://).
    std::string bundleServerUrl;
    /// The web store's base address; product pages are under its "/products/". Empty: none.
    std::string storeBaseAddress;
    /// The page each promoted product opens, by its StoreItem::ItemID member name. Empty: none.
    std::map<std::string, std::string> promotionAddresses;
};

/// Once, on the main thread, after the engine's types are registered and the world is made (the
/// machines' globals are declared into it). Registering again does nothing.
void InitializeGame(const GameSettings& settings);

}  // namespace Qor::Common
