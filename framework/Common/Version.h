#pragma once
// Version: the build's version from the built-in text "_version" ("0.1.0#1": the version, "#",
// the build). The version part names the bundle folder on the server; the display form
// "v0.1.0(1)" is what the app shows and compares. Read on first use and kept for the run.

#include <optional>
#include <string>

namespace Qor::Common {

class Version {
public:
    static constexpr const char* kFileName = "_version";

    /// The version part ("0.1.0"); "err" when "_version" is missing.
    static const std::string& RawVersion();
    /// The build part ("1").
    static const std::string& BuildNumber();
    /// "v" + version + "(" + build + ")"; an unset part counts as empty.
    static const std::string& AppVersion();
    /// Reads "_version": a text without exactly one "#" leaves both parts as they were.
    static void ReadVersion();

    /// Forgets what was read (tests).
    static void Reset();

private:
    inline static std::string _version;
    inline static std::string _build;
    inline static std::string _versionApp;
};

}  // namespace Qor::Common
