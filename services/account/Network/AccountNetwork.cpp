/*
 * Works out the address and client identity from the network parameters and sends requests with
 * the certificate check attached. Callers are expected to test the address with
 * InsecureAddressReason before SendPinned, which does not look at it. The client id and secret are
 * looked up in the same way, so they come from the same platform entry or both from the plain
 * fields.
 */
#include "services/account/Network/AccountNetwork.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/account/Network/CertificateVerifier.h"

namespace VelmoraNet::Network {
namespace {

const RestAPIClientCredentials* PlatformEntry(const NetworkParameters& p) {
    // The list is optional; without it, or without an entry for this platform, callers use the
    // plain fields. With duplicates the first entry wins.
    if (!p._restAPIClientCredentials) return nullptr;
    for (const RestAPIClientCredentials& c : *p._restAPIClientCredentials)
        if (c.runtimePlatform == engine::Application::platform()) return &c;
    return nullptr;
}

}  // namespace

std::string RestAPIBaseUrl(const NetworkParameters& parameters) {
    if (parameters.RestAPIHostName.starts_with("http")) return parameters.RestAPIHostName;
    return "https://" + parameters.RestAPIHostName;
}

const std::string& RestAPIClientId(const NetworkParameters& parameters) {
    const auto* entry = PlatformEntry(parameters);
    return entry ? entry->ClientId : parameters._restAPIClientId;
}

const std::string& RestAPIClientSecret(const NetworkParameters& parameters) {
    const auto* entry = PlatformEntry(parameters);
    return entry ? entry->ClientSecret : parameters._restAPIClientSecret;
}

std::chrono::system_clock::time_point Now() {
    return engine::World::Exists() ? engine::Time::utcNow() : std::chrono::system_clock::now();
}

std::optional<std::string> InsecureAddressReason(std::string_view url) {
    if (url.starts_with("https://")) return std::nullopt;
    return "the account service address is not https://, so nothing was sent";
}

engine::net::WebRequestPtr SendPinned(engine::net::WebRequestDef def, const NetworkParameters& parameters,
                                      const std::shared_ptr<CertificateVerifier>& verifier) {
    def.caFile = parameters.RestAPICaFile;
    // The lambda shares ownership of the verifier, which therefore lives as long as the request's
    // check does.
    def.certificateCheck = [verifier](std::span<const std::uint8_t> der) {
        return verifier->ValidateCertificate(der);
    };
    return engine::net::WebRequest::Send(std::move(def));
}

}  // namespace VelmoraNet::Network
