#pragma once
// Bundle names, platform names and the bundle server's layout:
//   base ("…/AssetBundles/") + version + "/" + platform + "/" + bundle name
// and the manifest bundle, named after the platform, in that same folder. Names become parts of
// addresses and of cache paths, so every one is checked before it is used.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::bundles {

/// A bundle name is a relative path in lower case: "scenarios", "localization/main",
/// "textures/logoquv20/en", "logos.hd" (a variant "hd" of "logos"). Refused, with the reason: an
/// empty name, an absolute one, one holding "..", a backslash, an empty or "." part, or a
/// character outside [a-z0-9_./-]. The manifest bundles, named after a platform of
/// PlatformForAssetBundles ("Linux"), are the only names allowed outside that set.
Result<void> CheckBundleName(std::string_view name);

/// A version folder ("0.1.0", "err"): letters, digits, ".", "_" and "-", not "." or "..".
Result<void> CheckVersionName(std::string_view version);

/// The platform folder and manifest bundle name for a runtime platform: "Windows", "Android",
/// "OSX", "iOS", "WebGL" and "Linux" name themselves; any other gives nullopt.
std::optional<std::string> PlatformForAssetBundles(std::string_view runtimePlatform);
/// The running platform's: "Linux".
const std::string& PlatformName();

/// "logos.hd" -> "hd"; "" when the name has no variant (no "." in its last part).
std::string VariantOf(std::string_view name);
/// "logos.hd" -> "logos"; the name itself without a variant.
std::string BaseOf(std::string_view name);

/// Bundle addresses may be https:// (any host), http:// for loopback hosts only, or file://.
Result<void> CheckServerUrl(std::string_view url);

/// base + version + "/": the root of one version on the server. `base` ends in "/".
Result<std::string> VersionRoot(std::string_view base, std::string_view version);
/// root + platform + "/": the folder of the bundles and of the manifest bundle.
std::string PlatformFolder(std::string_view root, std::string_view platform = PlatformName());
/// folder + name, after the name's check.
Result<std::string> BundleUrl(std::string_view folder, std::string_view name);

}  // namespace engine::bundles
