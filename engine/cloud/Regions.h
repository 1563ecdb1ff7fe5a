#pragma once
// The storage service's regions by system name ("eu-west-3"), and the address of a region's
// object-storage service.

#include <optional>
#include <string>
#include <string_view>

namespace engine::cloud {

struct Region {
    std::string systemName;   ///< "eu-west-3"
    std::string displayName;  ///< "Europe (Paris)"
};

/// The region of that system name; nullopt for a name that is not a region.
std::optional<Region> FindRegion(std::string_view systemName);

/// "https://s3.<region>.amazonaws.com": the region's object storage (buckets as host names).
std::string StorageEndpoint(const Region& region);

}  // namespace engine::cloud
