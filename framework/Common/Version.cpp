/*
 * Loads the version text on first demand and keeps its pieces as static strings. Each getter calls
 * ReadVersion while its own string is empty, and one successful read fills them all, so the
 * getters can be called in any order.
 */
#include "framework/Common/Version.h"

#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace Qor::Common {

namespace {
std::string Trim(std::string_view s) {
    // Both searches give npos for blank text, so testing b alone is enough. For " 1\n", b and e
    // are both 1 and the length is 1.
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}
}  // namespace

const std::string& Version::RawVersion() {
    if (_version.empty()) ReadVersion();
    return _version;
}

const std::string& Version::BuildNumber() {
    if (_build.empty()) ReadVersion();
    return _build;
}

const std::string& Version::AppVersion() {
    if (_versionApp.empty()) ReadVersion();
    return _versionApp;
}

void Version::ReadVersion() {
    auto asset = engine::assets::Resources::Load<engine::assets::TextAsset>(kFileName);
    if (!asset) {
        _version = "err";
        return;
    }
    const std::string_view text = asset->text();
    const auto hash = text.find('#');
    if (hash != std::string_view::npos && text.find('#', hash + 1) == std::string_view::npos) {
        // Trim copies its part out of the view, so the cached strings don't depend on the asset
        // released below.
        _version = Trim(text.substr(0, hash));
        _build = Trim(text.substr(hash + 1));
    }
    _versionApp = "v" + _version + "(" + _build + ")";
    asset.Release();
}

void Version::Reset() {
    _version.clear();
    _build.clear();
    _versionApp.clear();
}

}  // namespace Qor::Common
