#pragma once
// Zip archives in memory (libzip): the container of a bundle. Archives are written
// reproducibly (entries in the order given, one fixed time stamp), so the same content always
// gives the same bytes and the same content hash.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

struct zip;

namespace engine::bundles::detail {

class ZipReader {
public:
    /// Opens the archive held in `bytes` (kept alive by the reader); checks its structure.
    static Result<std::unique_ptr<ZipReader>> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// Entry names in archive order.
    const std::vector<std::string>& names() const { return names_; }
    /// The entry's bytes, checked against its CRC.
    Result<std::string> Read(std::size_t index) const;

private:
    ZipReader() = default;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    zip* archive_ = nullptr;
    std::vector<std::string> names_;
};

/// An archive of (name, bytes) entries, compressed with deflate.
Result<std::vector<std::uint8_t>> WriteZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace engine::bundles::detail
