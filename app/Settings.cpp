/*
 * Reads a JSON object from a file or text and answers typed lookups by key. Load checks and reads
 * the file, then leaves the rest to Parse, so both give the same errors for bad content. One
 * process-wide instance is replaced by Install and read through Current.
 */
#include "app/Settings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonError.h"

namespace vor::app {
namespace {
// Built on first use, so Current() gives empty settings before Install. Install assigns into the
// same object, so references taken earlier stay valid and show the new values.
Settings& Installed() {
    static Settings settings;
    return settings;
}
}  // namespace

engine::Result<Settings> Settings::Parse(std::string_view text, const std::string& what) {
    nlohmann::json j;
    try {
        // The `true` after the null callback makes bad JSON throw, which the catch below turns
        // into an error result.
        j = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        return engine::MakeError("settings file " + what + " is not valid JSON: " + engine::JsonParseErrorText(e));
    }
    // Lookups go by key, so a valid document that is a list or a single value is refused here.
    if (!j.is_object()) return engine::MakeError("settings file " + what + " must hold a JSON object");
    Settings s;
    s.values_ = std::move(j);
    s.source_ = what;
    return s;
}

engine::Result<Settings> Settings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return engine::MakeError("settings file " + file.string() + " not found");
    auto text = engine::files::ReadText(file);
    if (!text) return engine::MakeError("settings file " + file.string() + " could not be read: " + text.error().message);
    return Parse(*text, file.string());
}

bool Settings::Has(std::string_view key) const { return values_.contains(key); }

std::optional<std::string> Settings::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Whole numbers and fractions both come back as double, but a quoted "1000" is text and gives
// nothing.
std::optional<double> Settings::GetNumber(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<bool> Settings::GetBool(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

void Settings::Install(Settings settings) { Installed() = std::move(settings); }
const Settings& Settings::Current() { return Installed(); }

}  // namespace vor::app
