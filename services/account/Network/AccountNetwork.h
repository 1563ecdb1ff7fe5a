#pragma once
// What every token and REST request shares: the values derived from the network parameters, the
// local clock, and sending one pinned request to the account service.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "services/foundation/Foundation/Configuration.h"

namespace VelmoraNet::Network {

class CertificateVerifier;

/// The host itself when it starts with "http", else "https://" followed by it.
std::string RestAPIBaseUrl(const NetworkParameters& parameters);
/// The running platform's entry of the per-platform list when there is one, else the plain field.
const std::string& RestAPIClientId(const NetworkParameters& parameters);
const std::string& RestAPIClientSecret(const NetworkParameters& parameters);

/// The clock of token lifetimes and reminder dates: the world's wall clock (a test's manual
/// clock), or the system's when no world runs.
std::chrono::system_clock::time_point Now();

/// Why an address may not carry the account's secrets (anything but https://), or none.
std::optional<std::string> InsecureAddressReason(std::string_view url);

/// Sends `def` to the account service: the parameters' CA file, redirects to https:// only and
/// `verifier` attached as the certificate check. The address must be https://.
engine::net::WebRequestPtr SendPinned(engine::net::WebRequestDef def, const NetworkParameters& parameters,
                                      const std::shared_ptr<CertificateVerifier>& verifier);

}  // namespace VelmoraNet::Network
