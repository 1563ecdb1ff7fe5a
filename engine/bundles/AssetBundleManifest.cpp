/*
 * Turns manifest text into a checked list of bundles and back, and answers questions about that
 * list. Parse reads the JSON, checks its header fields, then passes entries one by one through
 * Add, the same gate the packer uses. Once the whole list is in, CheckDependencies confirms that
 * the names it refers to exist. The queries then look bundles up through Find in that one vector,
 * which keeps manifest order.
 */
#include "engine/bundles/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/ContentHash.h"

namespace engine::bundles {

using nlohmann::json;

namespace {

Error Bad(const std::string& file, const std::string& why) {
    return MakeError(file + " is not a valid manifest: " + why);
}

// Gives nullptr both for an absent member and for one of another type, so callers report the two
// alike. The result points into `object` and is valid only while that JSON value lives.
const json* Member(const json& object, const char* name, json::value_t type) {
    auto it = object.find(name);
    if (it == object.end()) return nullptr;
    // The library stores a parsed 1 as unsigned but a negative number as a signed integer.
    // Accepting both here lets "format": -1 reach the caller, whose comparison with kFormat
    // refuses it.
    if (it->type() != type && !(type == json::value_t::number_unsigned && it->is_number_integer()))
        return nullptr;
    return &*it;
}

}  // namespace

Result<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, const std::string& file) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw, so that has
    // to be tested before anything else is asked of `doc`.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Bad(file, "it is not JSON");
    if (!doc.is_object()) return Bad(file, "it is not a JSON object");
    const json* type = Member(doc, "type", json::value_t::string);
    if (!type || type->get<std::string>() != kAssetName)
        return Bad(file, "its \"type\" is not \"AssetBundleManifest\"");
    const json* format = Member(doc, "format", json::value_t::number_unsigned);
    if (!format || format->get<long long>() != kFormat)
        return Bad(file, "its \"format\" is not " + std::to_string(kFormat));
    const json* version = Member(doc, "version", json::value_t::string);
    const json* platform = Member(doc, "platform", json::value_t::string);
    const json* bundles = Member(doc, "bundles", json::value_t::array);
    if (!version || !platform || !bundles)
        return Bad(file, "it needs \"version\", \"platform\" and \"bundles\"");

    AssetBundleManifest manifest(version->get<std::string>(), platform->get<std::string>());
    for (std::size_t i = 0; i < bundles->size(); ++i) {
        const json& entry = (*bundles)[i];
        const std::string where = "bundle " + std::to_string(i);
        if (!entry.is_object()) return Bad(file, where + " is not an object");
        const json* name = Member(entry, "name", json::value_t::string);
        const json* hash = Member(entry, "hash", json::value_t::string);
        const json* deps = Member(entry, "dependencies", json::value_t::array);
        if (!name || !hash) return Bad(file, where + " needs a \"name\" and a \"hash\"");
        BundleInfo info{name->get<std::string>(), hash->get<std::string>(), {}};
        // The list is optional: an entry without it is a bundle with no dependencies.
        if (deps) {
            for (const json& d : *deps) {
                if (!d.is_string()) return Bad(file, where + " has a dependency that is not a name");
                info.dependencies.push_back(d.get<std::string>());
            }
        }
        if (auto added = manifest.Add(std::move(info)); !added) return Bad(file, added.error().message);
    }
    // This has to wait until the loop is done, because an entry may depend on one listed after it.
    // Checked inside the loop, a valid manifest with "a" before its dependency "b" would be
    // refused.
    if (auto deps = manifest.CheckDependencies(); !deps) return Bad(file, deps.error().message);
    return manifest;
}

// The JSON library keeps object keys sorted, so the text does not depend on the order the members
// are written in here. The bundles stay in the order they were added.
std::string AssetBundleManifest::ToJson() const {
    json list = json::array();
    for (const BundleInfo& b : bundles_)
        list.push_back({{"name", b.name}, {"hash", b.hash}, {"dependencies", b.dependencies}});
    json doc = {{"type", kAssetName},
                {"format", kFormat},
                {"version", version_},
                {"platform", platform_},
                {"bundles", list}};
    return doc.dump(2) + "\n";
}

// Stores the bundle only after the checks have passed, so a refused one leaves the manifest as it
// was.
Result<void> AssetBundleManifest::Add(BundleInfo info) {
    if (auto ok = CheckBundleName(info.name); !ok) return ok.error();
    // CheckBundleName accepts platform names such as "Linux", so they need their own refusal here.
    if (PlatformForAssetBundles(info.name))
        return MakeError("the manifest bundle '" + info.name + "' cannot be listed");
    if (Find(info.name)) return MakeError("bundle '" + info.name + "' is listed twice");
    if (!IsContentHash(info.hash))
        return MakeError("bundle '" + info.name + "' has the hash '" + info.hash +
                         "' (64 lower-case hexadecimal digits expected)");
    // Only the form of a dependency is checked, not whether it is listed. A platform name gets
    // through here, but CheckDependencies refuses it, since Add lets no such bundle into the list.
    for (const std::string& d : info.dependencies) {
        if (auto ok = CheckBundleName(d); !ok)
            return MakeError("bundle '" + info.name + "': dependency " + ok.error().message);
        if (d == info.name) return MakeError("bundle '" + info.name + "' depends on itself");
    }
    bundles_.push_back(std::move(info));
    return {};
}

Result<void> AssetBundleManifest::CheckDependencies() const {
    for (const BundleInfo& b : bundles_)
        for (const std::string& d : b.dependencies)
            if (!Find(d))
                return MakeError("bundle '" + b.name + "' depends on '" + d + "', which is not listed");
    return {};
}

// A linear search for the exact name, case included. The pointer goes into bundles_, so a later
// Add may leave it dangling; the callers here use it at once.
const BundleInfo* AssetBundleManifest::Find(std::string_view name) const {
    auto it =
        std::find_if(bundles_.begin(), bundles_.end(), [&](const BundleInfo& b) { return b.name == name; });
    return it == bundles_.end() ? nullptr : &*it;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    out.reserve(bundles_.size());
    for (const BundleInfo& b : bundles_) out.push_back(b.name);
    return out;
}

// A name counts when VariantOf finds text after the last dot of its last part: "logos.hd" is
// listed, "logos" is not.
std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const BundleInfo& b : bundles_)
        if (!VariantOf(b.name).empty()) out.push_back(b.name);
    return out;
}

std::optional<std::string> AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    const BundleInfo* b = Find(name);
    return b ? std::optional<std::string>(b->hash) : std::nullopt;
}

// An unlisted bundle and one without dependencies both give an empty list; GetAssetBundleHash
// tells them apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view name) const {
    const BundleInfo* b = Find(name);
    return b ? b->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
    // Breadth first, so nearer dependencies come first; the visited set ends cycles.
    std::vector<std::string> out;
    // Starting with the bundle itself in the set keeps it out of its own result when a cycle leads
    // back to it.
    std::set<std::string, std::less<>> seen{std::string(name)};
    std::vector<std::string> frontier{std::string(name)};
    // Each pass handles one level. If a needs b and c, b needs d, and c needs d and a, the first
    // pass adds b and c, the second adds d once and skips a, the third finds nothing new, and the
    // result is b, c, d.
    while (!frontier.empty()) {
        std::vector<std::string> next;
        for (const std::string& n : frontier)
            for (const std::string& d : GetDirectDependencies(n))
                if (seen.insert(d).second) {
                    out.push_back(d);
                    next.push_back(d);
                }
        frontier = std::move(next);
    }
    return out;
}

}  // namespace engine::bundles
