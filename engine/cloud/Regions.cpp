/*
 * Looks up a region in a fixed table by its system name and forms the address of its object
 * storage. A Region holds its own copies of the table's strings.
 */
#include "engine/cloud/Regions.h"

#include <array>
#include <utility>

namespace engine::cloud {

namespace {

// The size is written by hand and must match the list: with 25 for these 24 entries the last pair
// would be empty, and FindRegion("") would find it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kRegions{{
    {"us-east-1", "US East (N. Virginia)"},
    {"us-east-2", "US East (Ohio)"},
    {"us-west-1", "US West (N. California)"},
    {"us-west-2", "US West (Oregon)"},
    {"ca-central-1", "Canada (Central)"},
    {"sa-east-1", "South America (Sao Paulo)"},
    {"eu-west-1", "Europe (Ireland)"},
    {"eu-west-2", "Europe (London)"},
    {"eu-west-3", "Europe (Paris)"},
    {"eu-central-1", "Europe (Frankfurt)"},
    {"eu-central-2", "Europe (Zurich)"},
    {"eu-north-1", "Europe (Stockholm)"},
    {"eu-south-1", "Europe (Milan)"},
    {"eu-south-2", "Europe (Spain)"},
    {"ap-east-1", "Asia Pacific (Hong Kong)"},
    {"ap-south-1", "Asia Pacific (Mumbai)"},
    {"ap-northeast-1", "Asia Pacific (Tokyo)"},
    {"ap-northeast-2", "Asia Pacific (Seoul)"},
    {"ap-northeast-3", "Asia Pacific (Osaka)"},
    {"ap-southeast-1", "Asia Pacific (Singapore)"},
    {"ap-southeast-2", "Asia Pacific (Sydney)"},
    {"ap-southeast-3", "Asia Pacific (Jakarta)"},
    {"me-south-1", "Middle East (Bahrain)"},
    {"af-south-1", "Africa (Cape Town)"},
}};

}  // namespace

std::optional<Region> FindRegion(std::string_view systemName) {
    // The match is exact and case-sensitive: "EU-WEST-3" gives nullopt.
    for (const auto& [name, display] : kRegions)
        if (name == systemName) return Region{std::string(name), std::string(display)};
    return std::nullopt;
}

// TargetOf in StorageClient.cpp spells the same host form with the bucket in front, so a change
// here concerns both.
std::string StorageEndpoint(const Region& region) {
    return "https://s3." + region.systemName + ".amazonaws.com";
}

}  // namespace engine::cloud
