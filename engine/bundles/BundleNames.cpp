/*
 * Decides which names, versions and addresses are acceptable and joins them into server addresses.
 * An address is built in steps: VersionRoot adds the version to the base, PlatformFolder adds the
 * platform, and BundleUrl adds the bundle name. Each step appends plain text, so the part before
 * it must already end in "/". The variant helpers only split a name and do not check it.
 */
#include "engine/bundles/BundleNames.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/Url.h"

namespace engine::bundles {

namespace {

Error Refused(std::string_view name, const std::string& why) {
    return MakeError("bundle name '" + std::string(name) + "' is refused: " + why);
}

// Upper case is left out, so two accepted names cannot differ only by case, except for the fixed
// platform names let through earlier.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/' || c == '-';
}

}  // namespace

Result<void> CheckBundleName(std::string_view name) {
    if (name.empty()) return Refused(name, "it is empty");
    // This must come before the character check, which would refuse "Linux" for its capital
    // letter.
    if (PlatformForAssetBundles(name)) return {};  // a manifest bundle
    if (name.front() == '/') return Refused(name, "it is absolute");
    if (name.find('\\') != std::string_view::npos) return Refused(name, "it holds a backslash");
    // Refuses two dots anywhere, so "a..b" fails as well as "a/../b".
    if (name.find("..") != std::string_view::npos) return Refused(name, "it holds '..'");
    for (char c : name)
        if (!IsNameChar(c)) return Refused(name, "it holds a character outside [a-z0-9_./-]");
    // Parts are checked one by one: "a//b" or "a/./b" would name the same folder as "a/b".
    std::size_t start = 0;
    // The test is <= so that an empty part after a final slash is seen. For "a/", the first pass
    // takes "a" and sets start to 2, which equals the size; the second pass finds an empty part
    // and refuses the name. For "a", start becomes 2, past the size of 1, and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return Refused(name, "it has an empty part");
        if (part == ".") return Refused(name, "it has a '.' part");
        start = end + 1;
    }
    return {};
}

// A slash is not among the allowed characters, so a version is always a single folder. Unlike
// bundle names it may hold capitals, and ".." is refused only as the whole name.
Result<void> CheckVersionName(std::string_view version) {
    if (version.empty() || version == "." || version == "..")
        return MakeError("version folder '" + std::string(version) + "' is refused");
    for (char c : version) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok)
            return MakeError("version folder '" + std::string(version) + "' is refused: it holds '" + c +
                             "'");
    }
    return {};
}

// The match is exact, case included: "Linux" is found, "linux" is not.
std::optional<std::string> PlatformForAssetBundles(std::string_view runtimePlatform) {
    static const std::array<std::string_view, 6> kPlatforms{"Windows", "Android", "OSX",
                                                            "iOS",     "WebGL",   "Linux"};
    for (std::string_view p : kPlatforms)
        if (p == runtimePlatform) return std::string(p);
    return std::nullopt;
}

// Worked out on the first call and kept for the life of the process. A platform outside the list
// falls back to "Linux".
const std::string& PlatformName() {
    static const std::string name = PlatformForAssetBundles(Application::platform()).value_or("Linux");
    return name;
}

std::string VariantOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "textures/v1.2/logo" has its dot at 11 and
    // its slash at 13, so it has no variant.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(name.substr(dot + 1));
}

std::string BaseOf(std::string_view name) {
    const std::string variant = VariantOf(name);
    // The extra 1 drops the dot: "logos.hd" has 8 characters, less 2 for "hd" and 1 for the dot
    // leaves "logos".
    return std::string(variant.empty() ? name : name.substr(0, name.size() - variant.size() - 1));
}

Result<void> CheckServerUrl(std::string_view url) {
    auto parts = net::ParseUrl(url);
    if (!parts) return MakeError("bundle address refused: " + parts.error().message);
    if (parts->scheme == "https" || parts->scheme == "file") return {};
    if (parts->scheme == "http") {
        // Plain http is accepted only when the host is this machine.
        if (net::IsLoopbackHost(parts->host)) return {};
        return MakeError("bundle address '" + std::string(url) +
                         "' is refused: http:// is only for loopback hosts (use https://)");
    }
    return MakeError("bundle address '" + std::string(url) +
                     "' is refused: only https://, loopback http:// and file:// are allowed");
}

// Only the version is checked; `base` is used as given. "0.1.0" adds "0.1.0/" to it.
Result<std::string> VersionRoot(std::string_view base, std::string_view version) {
    if (auto ok = CheckVersionName(version); !ok) return ok.error();
    return std::string(base) + std::string(version) + "/";
}

std::string PlatformFolder(std::string_view root, std::string_view platform) {
    return std::string(root) + std::string(platform) + "/";
}

// The name's own slashes stay in the address, so "localization/main" lies one folder below
// `folder`. The cache, in contrast, folds them into "@".
Result<std::string> BundleUrl(std::string_view folder, std::string_view name) {
    if (auto ok = CheckBundleName(name); !ok) return ok.error();
    return std::string(folder) + std::string(name);
}

}  // namespace engine::bundles
