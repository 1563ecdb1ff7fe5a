#include "services/account/Network/CertificateVerifier.h"

#include "engine/net/Certificate.h"

namespace VelmoraNet::Network {

bool CertificateVerifier::Matches(const std::vector<std::string>& pins, std::string_view keyText) {
    // An empty key (unreadable, or an 11-character pin cut to nothing) would match an empty pin.
    if (keyText.empty()) return false;
    for (const std::string& pin : pins) {
        if (pin == keyText) return true;
        if (pin.size() > 10 && std::string_view(pin).substr(11) == keyText) return true;
    }
    return false;
}

bool CertificateVerifier::ValidateCertificate(std::span<const std::uint8_t> certificate) {
    isValid = false;
    const auto key = engine::net::CertificatePublicKeyHex(certificate);
    if (!key.ok()) return false;
    isValid = Matches(_publicKeys, key.value());
    return isValid;
}

}  // namespace VelmoraNet::Network
