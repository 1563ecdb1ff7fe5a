#pragma once
// The repository's resources, found upwards from the program (build/<dir>/bench/bench_<name>).

#include <filesystem>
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

}  // namespace vor_bench
