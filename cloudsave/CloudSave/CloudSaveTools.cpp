#include "cloudsave/CloudSave/CloudSaveTools.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/crypto/Digest.h"

namespace Qor::Core::CloudSave {

engine::Result<std::string> CloudSaveTools::GetFileChecksum(const std::string& filePath) {
    const std::string failed = "Unable to checksum " + filePath + ": ";
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return engine::MakeError(failed + std::strerror(errno));
    // In chunks: a save slot file is read without holding it whole.
    engine::crypto::Digest digest(engine::crypto::DigestKind::Md5);
    std::array<char, 64 * 1024> chunk{};
    while (in) {
        in.read(chunk.data(), chunk.size());
        if (in.gcount() > 0) digest.Update(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) return engine::MakeError(failed + "read error");
    auto bytes = digest.Final();
    if (!bytes) return engine::MakeError(failed + bytes.error());
    return engine::crypto::ToHex(bytes.value());
}

}  // namespace Qor::Core::CloudSave
