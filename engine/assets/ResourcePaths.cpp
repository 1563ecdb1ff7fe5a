/*
 * Turns the resource paths written in content or code into files below a root folder.
 * CheckResourcePath judges the text alone, and FindResourceFile then probes the disk for the path
 * as given, with the listed extensions, or with any extension when none are listed.
 * ReadResourcePath applies the same text check while a content file is read, without looking for
 * the file.
 */
#include <algorithm>
#include <system_error>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/ValueTraits.h"
#include "engine/assets/detail/Internal.h"

namespace engine::assets::detail {

std::string CheckResourcePath(std::string_view path) {
    if (path.empty()) return "the resource path is empty";
    if (path.front() == '/') return "the resource path '" + std::string(path) + "' is absolute";
    if (path.find('\0') != std::string_view::npos) return "the resource path contains a NUL character";
    // Resources stay inside their folder, whoever wrote the path.
    std::size_t start = 0;
    // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes. The
    // bound includes size() so that an empty segment after a trailing slash ends the loop
    // normally.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..")
            return "the resource path '" + std::string(path) + "' leaves the resource folder";
        start = end + 1;
    }
    return {};
}

namespace {
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

// Returns a path relative to root, or an empty one when nothing matches. An exact file name wins
// over added extensions, and those are tried in list order.
std::filesystem::path FindResourceFile(const std::filesystem::path& root, std::string_view path,
                                       const std::vector<std::string>& extensions) {
    const std::filesystem::path rel{std::string(path)};
    if (IsFile(root / rel)) return rel;
    for (const std::string& ext : extensions) {
        std::filesystem::path candidate{std::string(path) + ext};
        if (IsFile(root / candidate)) return candidate;
        // A path cut at its last dot ("Crate.template" of "Crate.template.json") names the file too.
        const std::size_t lastDot = ext.rfind('.');
        // For ".template.json" the last dot is at 9, so a path ending in ".template" gets just
        // ".json" added. An extension with a single leading dot has no inner part to match.
        if (lastDot != 0 && lastDot != std::string::npos && path.ends_with(std::string_view(ext).substr(0, lastDot))) {
            std::filesystem::path trimmed{std::string(path) + ext.substr(lastDot)};
            if (IsFile(root / trimmed)) return trimmed;
        }
    }
    if (!extensions.empty()) return {};
    // Any extension: "Texts/Main" is "Texts/Main.csv"; the first such name in sorted order wins.
    const std::filesystem::path dir = root / rel.parent_path();
    const std::string stem = rel.filename().string();
    std::error_code ec;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // Needs the stem, a dot, at least one more character and no second dot: "Main" matches
        // "Main.csv" but neither "Main.en.csv" nor "Main2.csv".
        if (name.size() > stem.size() + 1 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.' &&
            name.find('.', stem.size() + 1) == std::string::npos)
            matches.push_back(name);
    }
    if (matches.empty()) return {};
    std::sort(matches.begin(), matches.end());
    return rel.parent_path() / matches.front();
}

// Drops the folders, then the suffix or else the last extension: "Data/Crate.template.json" gives
// "Crate" with the suffix ".template.json" and "Crate.template" without one. A name whose only dot
// comes first is kept whole.
std::string AssetNameOf(std::string_view file, std::string_view suffix) {
    std::string_view name = file;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (!suffix.empty() && name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        return std::string(name.substr(0, name.size() - suffix.size()));
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace engine::assets::detail

namespace engine::assets::detail {

bool ReadResourcePath(ReadContext& ctx, const Json& value, std::string& out) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_string()) {
        ctx.WrongType("a resource path", value);
        return false;
    }
    std::string path = value.get<std::string>();
    // An empty string means no resource here, so it must skip the check, which would report it as
    // an error.
    if (!path.empty()) {
        if (std::string why = CheckResourcePath(path); !why.empty()) {
            ctx.Error(why);
            return false;
        }
    }
    out = std::move(path);
    return true;
}

}  // namespace engine::assets::detail
