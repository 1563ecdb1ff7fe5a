#pragma once
// The repository's resources, found upwards from the program (build/<dir>/bench/bench_<name>).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace vor_bench {

/// The "resources" folder; empty when none is found.
inline std::filesystem::path FindResources() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (std::filesystem::exists(dir / "resources" / "Fonts" / "DejaVuSans.ttf")) return dir / "resources";
    return {};
}

/// A benchmark whose set-up fails stops with the reason.
[[noreturn]] inline void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

/// Copies `files` (paths under the resources folder) into `folder`, keeping their paths; gives the
/// resources folder.
inline std::filesystem::path CopyResources(const std::filesystem::path& folder,
                                           std::initializer_list<const char*> files) {
    const std::filesystem::path source = FindResources();
    if (source.empty()) Fail("no resources folder found");
    for (const char* file : files) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::filesystem::copy_file(source / file, folder / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return source;
}

}  // namespace vor_bench
