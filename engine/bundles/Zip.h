#pragma once
// Zip archives in memory (libzip): the container of a bundle, and the reader of any zip the
// program opens. Archives are written
// reproducibly (entries in the order given, one fixed time stamp), so the same content always
// gives the same bytes and the same content hash.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

struct zip;

namespace engine::bundles {

/// Reads stored and deflated entries only, each no larger than it states and than the caller's
/// limit; reads are thread-safe.
class ZipReader {
public:
    /// Opens the archive held in `bytes` (kept alive by the reader); checks its structure, the
    /// entries' compression, and that the archive and its entries' stated sizes together stay
    /// within `maxTotalBytes`.
    static Result<std::unique_ptr<ZipReader>> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                   std::uint64_t maxTotalBytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// Entry names in archive order.
    const std::vector<std::string>& names() const { return names_; }
    /// The entry's bytes, checked against its CRC. Refused when the entry states more than
    /// `maxBytes`; reading stops at the stated size. Any thread.
    Result<std::string> Read(std::size_t index, std::uint64_t maxBytes) const;

private:
    ZipReader() = default;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    zip* archive_ = nullptr;
    mutable std::mutex mutex_;  // libzip's archive is not safe for concurrent reads
    std::vector<std::string> names_;
    std::vector<std::uint64_t> sizes_;  // as stated in the central directory
};

/// An archive of (name, bytes) entries, compressed with deflate.
Result<std::vector<std::uint8_t>> WriteZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace engine::bundles
