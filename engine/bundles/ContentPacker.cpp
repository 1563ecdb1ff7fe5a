/*
 * Turns a content folder into bundle files plus a manifest bundle for one version and platform.
 * PackContent drives the run: FindBundles groups the files by folder, BuildBundle packs each group
 * in memory and picks up its dependencies, and the manifest collects names, hashes and
 * dependencies. The dependency check needs the complete manifest, and writing starts after
 * everything is built. Bundles and their files are handled in sorted order, so the result does not
 * follow the order in which the file system lists them.
 */
#include "engine/bundles/ContentPacker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/ContentHash.h"
#include "engine/core/Files.h"

namespace engine::bundles {

namespace fs = std::filesystem;

namespace {

// This file steers the packing of its folder and does not become an asset.
constexpr const char* kBundleSettings = "bundle.json";

struct Found {
    std::string name;
    fs::path folder;
    std::vector<fs::path> files;  // sorted
};

// Looks at the last path component alone, so a plain file inside a hidden folder does not count as
// hidden.
bool Hidden(const fs::path& p) {
    return p.filename().string().starts_with(".");
}

// Every folder under the content folder that holds files, by bundle name.
Result<std::vector<Found>> FindBundles(const fs::path& content) {
    std::error_code ec;
    if (!fs::is_directory(content, ec))
        return MakeError("content folder '" + content.string() + "' does not exist");
    // The map keeps the bundles sorted by name, whatever order the directory walk takes.
    std::map<std::string, Found> bundles;
    fs::recursive_directory_iterator it(content, ec), end;
    if (ec) return MakeError("content folder '" + content.string() + "' cannot be read: " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) return MakeError("content folder '" + content.string() + "' cannot be read: " + ec.message());
        const fs::path& path = it->path();
        if (Hidden(path)) {
            // Without this the walk would enter the hidden folder and pack its files, since their
            // own names need not start with a dot.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Folders get no entry of their own. A bundle comes into being with its first file, so an
        // empty folder, or one with just sub-folders, is no bundle.
        if (it->is_directory(ec)) continue;
        if (!it->is_regular_file(ec))
            return MakeError("'" + path.string() + "' cannot be read: it is not a regular file");
        const fs::path folder = path.parent_path();
        // For content/localization/main/Localization_en.csv this gives "localization/main". A file
        // directly in the content folder gives ".", which is rejected next.
        const std::string name = fs::relative(folder, content, ec).generic_string();
        if (name.empty() || name == ".")
            return MakeError("'" + path.string() +
                             "' lies directly in the content folder: files belong in a bundle's folder");
        if (auto ok = CheckBundleName(name); !ok)
            return MakeError("folder '" + folder.string() + "': " + ok.error().message);
        Found& found = bundles[name];
        found.name = name;
        found.folder = folder;
        found.files.push_back(path);
    }
    // Filled in name order, which the clash check below relies on: "a" sorts before "a/b", so
    // looking at later entries is enough. It must look at all of them and not just the next one,
    // because "a-b" sorts between the two ('-' comes before '/').
    std::vector<Found> out;
    for (auto& [name, found] : bundles) {
        std::sort(found.files.begin(), found.files.end());
        out.push_back(std::move(found));
    }
    // On a server and on disk a bundle is a file: "a" and "a/b" cannot both exist.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            if (out[j].name.starts_with(out[i].name + "/"))
                return MakeError("bundle '" + out[i].name + "' holds files and also the bundle folder '" +
                                 out[j].name + "': a bundle's folder cannot hold other bundles' folders");
    if (out.empty())
        return MakeError("content folder '" + content.string() + "' holds no bundle (no folder with files)");
    return out;
}

// With exceptions off, malformed JSON parses to a discarded value that is no object, so it gets
// the same message as a wrong shape. An object without "dependencies" is fine and gives an empty
// list.
Result<std::vector<std::string>> ReadDependencies(const fs::path& file) {
    auto text = files::ReadText(file);
    if (!text) return MakeError("'" + file.string() + "' cannot be read: " + text.error().message);
    const nlohmann::json doc = nlohmann::json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
    std::vector<std::string> out;
    const bool shaped = doc.is_object() && (!doc.contains("dependencies") || doc["dependencies"].is_array());
    if (shaped && doc.contains("dependencies"))
        for (const auto& d : doc["dependencies"]) {
            if (!d.is_string())
                return MakeError("'" + file.string() + "': every dependency must be a bundle name");
            out.push_back(d.get<std::string>());
        }
    if (!shaped)
        return MakeError("'" + file.string() +
                         "' must be an object like {\"dependencies\": [\"bundle/name\"]}");
    return out;
}

struct Built {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t assets = 0;
};

// Fills `dependencies` as a side result; it is left untouched when the folder has no settings
// file.
Result<Built> BuildBundle(const Found& found, std::vector<std::string>& dependencies) {
    BundleBuilder builder(found.name);
    for (const fs::path& file : found.files) {
        if (file.filename() == kBundleSettings) {
            auto deps = ReadDependencies(file);
            if (!deps) return deps.error();
            dependencies = std::move(deps).value();
            continue;
        }
        auto bytes = files::ReadText(file);
        if (!bytes) return MakeError("'" + file.string() + "' cannot be read: " + bytes.error().message);
        if (auto added = builder.Add(file.filename().string(), std::move(bytes).value()); !added)
            return MakeError("'" + file.string() + "': " + added.error().message);
    }
    // A folder with nothing but bundle.json does count as a bundle in FindBundles, so it is
    // refused here.
    if (builder.assetCount() == 0)
        return MakeError("bundle folder '" + found.folder.string() + "' holds no asset");
    auto bytes = builder.Build();
    if (!bytes) return bytes.error();
    return Built{found.name, std::move(bytes).value(), builder.assetCount()};
}

Result<void> Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    return files::WriteFileAtomic(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// Needs exactly one '#'. In " 0.1.0 #1" it is found at index 7, the part before it is " 0.1.0 ",
// and trimming leaves "0.1.0". Neither "0.1.0" nor "0.1.0#1#2" is accepted. The build part is
// otherwise not examined.
Result<std::string> VersionFromText(std::string_view text) {
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos || text.find('#', hash + 1) != std::string_view::npos)
        return MakeError("a version text is the version, '#', then the build (\"0.1.0#1\")");
    std::string_view version = text.substr(0, hash);
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can hold.
    while (!version.empty() && std::isspace(static_cast<unsigned char>(version.front())))
        version.remove_prefix(1);
    while (!version.empty() && std::isspace(static_cast<unsigned char>(version.back())))
        version.remove_suffix(1);
    if (auto ok = CheckVersionName(version); !ok) return ok.error();
    return std::string(version);
}

Result<PackResult> PackContent(const PackOptions& options) {
    // Version and platform become folder names under outDir, so both are checked before any work
    // starts.
    if (auto ok = CheckVersionName(options.version); !ok) return ok.error();
    if (!PlatformForAssetBundles(options.platform))
        return MakeError("'" + options.platform + "' is not a bundle platform");
    auto found = FindBundles(options.contentDir);
    if (!found) return found.error();

    PackResult result{AssetBundleManifest(options.version, options.platform), {}};
    std::vector<Built> built;
    for (const Found& f : found.value()) {
        std::vector<std::string> dependencies;
        auto bundle = BuildBundle(f, dependencies);
        if (!bundle) return bundle.error();
        // The hash is taken from the very bytes that are written later, and has to be taken before
        // the bundle is moved into `built`.
        if (auto added = result.manifest.Add({f.name, ContentHash(bundle->bytes), std::move(dependencies)});
            !added)
            return MakeError("folder '" + f.folder.string() + "': " + added.error().message);
        built.push_back(std::move(bundle).value());
    }
    // Runs after the loop because a bundle may depend on one that sorts after it: "a" may need
    // "b", which is not in the manifest yet when "a" is added.
    for (const BundleInfo& info : result.manifest.bundles())
        for (const std::string& d : info.dependencies)
            if (!result.manifest.GetAssetBundleHash(d))
                return MakeError("bundle '" + info.name + "' depends on '" + d +
                                 "', which the content folder does not hold");
    // Built ahead of the first Write, so a failure here leaves the output folder as it was.
    auto manifestBundle = BuildManifestBundle(result.manifest);
    if (!manifestBundle) return manifestBundle.error();

    // The manifest goes last, so it never names bundles that are not written yet.
    const fs::path folder = options.outDir / options.version / options.platform;
    for (const Built& b : built) {
        // A name with slashes becomes nested folders: "localization/main" ends up as file "main"
        // in folder "localization".
        const fs::path file = folder / b.name;
        if (auto ok = Write(file, b.bytes); !ok) return ok.error();
        result.bundles.push_back({b.name, file, b.bytes.size(), b.assets});
    }
    // The manifest bundle is named after the platform, so version "0.1.0" for "Linux" puts it at
    // 0.1.0/Linux/Linux under outDir.
    const fs::path manifestFile = folder / options.platform;
    if (auto ok = Write(manifestFile, manifestBundle.value()); !ok) return ok.error();
    result.bundles.push_back({options.platform, manifestFile, manifestBundle->size(), 1});
    return result;
}

}  // namespace engine::bundles
