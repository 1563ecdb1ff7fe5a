// vor-bundle: packs a content folder (one folder a bundle) into the bundles and the manifest of
// one version and platform, in the bundle server's layout:
//   vor-bundle content --out build/bundles/AssetBundles --version-file resources/_version
// Exit status 0 on success, 1 with an error line on stderr otherwise; nothing half-built is left.

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Files.h"

int main(int argc, char** argv) {
    namespace bundles = engine::bundles;
    CLI::App app{"Packs a content folder into content bundles and their manifest"};
    bundles::PackOptions options;
    std::string contentDir, outDir, version, versionFile;
    app.add_option("content", contentDir, "the content folder (one folder a bundle)")->required();
    app.add_option("--out", outDir,
                   "the bundle server's base folder; bundles go to <out>/<version>/<platform>/")
        ->required();
    auto* v = app.add_option("--version", version, "the version folder, e.g. 0.1.0");
    auto* f = app.add_option("--version-file", versionFile,
                             "a \"_version\" text (version#build) to take the version from");
    v->excludes(f);
    app.add_option("--platform", options.platform, "the platform folder and manifest name")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (version.empty() == versionFile.empty()) {
        std::cerr << "vor-bundle: give --version or --version-file\n";
        return 1;
    }
    if (!versionFile.empty()) {
        auto text = engine::files::ReadText(versionFile);
        auto parsed =
            text ? bundles::VersionFromText(text.value()) : engine::Result<std::string>(text.error());
        if (!parsed) {
            std::cerr << "vor-bundle: " << versionFile << ": " << parsed.error().message << "\n";
            return 1;
        }
        version = parsed.value();
    }
    options.contentDir = contentDir;
    options.outDir = outDir;
    options.version = version;

    auto result = bundles::PackContent(options);
    if (!result) {
        std::cerr << "vor-bundle: " << result.error().message << "\n";
        return 1;
    }
    for (const auto& b : result->bundles)
        std::cout << b.name << "  " << b.assets << " asset(s), " << b.size << " bytes  -> " << b.file.string()
                  << "\n";
    return 0;
}
