/*
 * Opens a zip archive held in memory as a bundle, checks its index entry and lists the other
 * entries as assets. Lookups turn a name into a position in that list, then into an archive index,
 * and unpack the entry on request. Everything that reads content depends on reader_, which Unload
 * drops; the names stay.
 */
#include "engine/bundles/AssetBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/detail/SceneRegistration.h"
#include "engine/bundles/Zip.h"

namespace engine::bundles {

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kTemplateSuffix = ".template.json";

// Compares byte by byte, ignoring case. The casts matter because std::tolower is undefined for
// negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Error NotABundle(const std::string& why) {
    return MakeError("not a valid asset bundle: " + why);
}

}  // namespace

// "Town.scene.json" gives "Town" and "icon.png" gives "icon". The double suffixes go first, since
// cutting at the last dot would leave "Town.scene". A name whose only dot comes first is kept
// whole.
std::string AssetStem(std::string_view entry) {
    for (std::string_view suffix : {kSceneSuffix, kTemplateSuffix})
        if (entry.size() > suffix.size() && entry.ends_with(suffix))
            return std::string(entry.substr(0, entry.size() - suffix.size()));
    const std::size_t dot = entry.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? entry : entry.substr(0, dot));
}

// Drops the folders first: "maps/Town.scene.json" gives "Town".
std::string SceneNameOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return AssetStem(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
    auto reader =
        ZipReader::Open(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), kMaxBundleBytes);
    if (!reader) return NotABundle(reader.error().message);
    const auto& names = reader.value()->names();
    auto index = std::find(names.begin(), names.end(), kIndexEntry);
    if (index == names.end()) return NotABundle(std::string("it has no '") + kIndexEntry + "' entry");
    auto text = reader.value()->Read(static_cast<std::size_t>(index - names.begin()), kMaxIndexBytes);
    if (!text) return NotABundle(text.error().message);
    // With exceptions off, bad JSON yields a discarded value, which fails the is_object test
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
    // The order matters: each key is known to exist before it is read, as operator[] on a const
    // object requires.
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_number_integer() ||
        doc["format"] != kFormat || !doc.contains("name") || !doc["name"].is_string())
        return NotABundle(std::string("its '") + kIndexEntry + "' entry is not a format " +
                          std::to_string(kFormat) + " index");
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = doc["name"].get<std::string>();
    if (auto ok = CheckBundleName(bundle->name_); !ok) return NotABundle(ok.error().message);
    // assetNames_ and assetIndex_ grow together. If the index is entry 1 of 3, assetIndex_ becomes
    // {0, 2}, so asset 1 is archive entry 2.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == kIndexEntry) continue;
        bundle->assetNames_.push_back(names[i]);
        bundle->assetIndex_.push_back(i);
        if (names[i].size() > kSceneSuffix.size() && names[i].ends_with(kSceneSuffix))
            bundle->scenePaths_.push_back(names[i]);
    }
    bundle->reader_ = std::move(reader).value();
    // Comes last, so a load that fails registers no scenes and registration receives a filled
    // bundle.
    detail::RegisterScenes(bundle);
    return bundle;
}

AssetBundle::~AssetBundle() = default;

bool AssetBundle::isManifestBundle() const {
    return PlatformForAssetBundles(name_).has_value();
}

// False for every name once the bundle is unloaded, because Find then fails.
bool AssetBundle::Contains(std::string_view assetName) const {
    return Find(assetName).ok();
}

Error AssetBundle::Unloaded() const {
    return MakeError("bundle '" + name_ + "' is unloaded");
}

// Returns a position in assetNames_, not an archive index. Full names are tried across the whole
// list before stems, so with "icon.png" and "icon" present, "icon" finds the second. Among equal
// matches the first wins.
Result<std::size_t> AssetBundle::Find(std::string_view assetName) const {
    if (!reader_) return Unloaded();
    for (std::size_t i = 0; i < assetNames_.size(); ++i)
        if (SameText(assetNames_[i], assetName)) return i;
    for (std::size_t i = 0; i < assetNames_.size(); ++i)
        if (SameText(AssetStem(assetNames_[i]), assetName)) return i;
    return MakeError("bundle '" + name_ + "' has no asset '" + std::string(assetName) + "'");
}

Result<std::string> AssetBundle::LoadBytes(std::string_view assetName) const {
    auto entry = Find(assetName);
    if (!entry) return entry.error();
    // Find has failed already if reader_ is null, so the dereference holds.
    return Unpack(*reader_, name_, assetIndex_[*entry]);
}

Result<std::string> AssetBundle::Unpack(const ZipReader& reader, const std::string& bundleName,
                                        std::size_t archiveIndex) {
    auto bytes = reader.Read(archiveIndex, kMaxAssetBytes);
    if (!bytes) return MakeError("bundle '" + bundleName + "': " + bytes.error().message);
    return bytes;
}

// Later lookups report the bundle as unloaded; calling this again changes nothing.
void AssetBundle::Unload() {
    reader_.reset();
}

}  // namespace engine::bundles
