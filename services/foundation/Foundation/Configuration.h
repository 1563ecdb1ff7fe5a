#pragma once
// The configuration records that the services root and its delegate are set up with. They are
// plain data: the scene or data-asset loader fills them, the services only read them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VelmoraNet::Foundation {

class SDKVersionManager {
public:
    static constexpr const char* kVersion = "1.2.4";
    static std::string Version() { return kVersion; }
};

/// The debug tools' switches, set on the services root's delegate.
struct DebugToolsParameters {
    bool useStandardActivation = false;    ///< the hidden corner-tap gesture toggles the debug contents
    bool enableConsole = false;            ///< make the debug console and its hub tab
    int consoleSize = 1000;                ///< most lines the console keeps
    bool showConsoleOnError = false;       ///< an Error or Fatal line brings up the console tab
    bool trackKeyValueStoreUsage = false;  ///< the key-value store records the keys it is asked for
};

}  // namespace VelmoraNet::Foundation

namespace VelmoraNet::Network {

/// Per-platform OAuth client credentials.
struct RestAPIClientCredentials {
    std::string runtimePlatform;  ///< the engine's platform name, e.g. "Linux"
    std::string ClientId;
    std::string ClientSecret;  ///< a secret: never logged
};

/// The account service's parameters, supplied with the build (never compiled in). The services root
/// requires them; the token gate reads them.
struct NetworkParameters {
    std::string RestAPIHostName;
    std::vector<std::string> RestAPIPinPublicKeys{std::string()};  ///< pinned server public keys
    std::string _restAPIClientId;      ///< used when no per-platform entry applies
    std::string _restAPIClientSecret;  ///< a secret: never logged
    std::optional<std::vector<RestAPIClientCredentials>> _restAPIClientCredentials;
    /// PEM certificates trusted for the account service in place of the system's (test servers);
    /// empty: the system's.
    std::filesystem::path RestAPICaFile;
};

namespace RestApi {
/// An online-feature tag of the account service (the services root's base feature among them).
struct OnlineFeature {
    std::string tag;
    std::string webcard;
};
}  // namespace RestApi

}  // namespace VelmoraNet::Network
