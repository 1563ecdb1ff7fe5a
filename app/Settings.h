#pragma once
// Build settings: a JSON object read at start from the `--settings` file (bundle server address,
// account host and the like, added by later issues). Every key is kept, known or not, and read
// by name. Values are never logged: some are secrets.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace vor::app {

class Settings {
public:
    /// Empty settings: every lookup gives nothing.
    Settings() = default;
    /// A missing, unreadable or broken file is an error that names the file (and the line for broken JSON).
    static engine::Result<Settings> Load(const std::filesystem::path& file);
    /// The same from text; `what` names the source in errors.
    static engine::Result<Settings> Parse(std::string_view text, const std::string& what);

    bool Has(std::string_view key) const;
    /// The value of `key` when it is present and of that kind.
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<double> GetNumber(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    /// The whole object, unknown keys included.
    const nlohmann::json& values() const { return values_; }
    /// Where they came from; empty for empty settings.
    const std::filesystem::path& source() const { return source_; }

    /// The program's settings, installed once at start.
    static void Install(Settings settings);
    static const Settings& Current();

private:
    nlohmann::json values_ = nlohmann::json::object();
    std::filesystem::path source_;
};

}  // namespace vor::app
