/*
 * Holds typed preferences in a map that is loaded once, by the constructor, and written back as
 * JSON by Save. Setters and deletions change the map under a mutex and mark it dirty, and Save
 * does nothing while it is not dirty. PlayerPrefs forwards to one process-wide store, which is
 * made on first use unless another has been installed.
 */
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// A number the file holds must be the number read back, never one wrapped or overflowed.
bool FitsInt(const json& v) {
    // Unsigned numbers are tested first because the library also counts them as integers:
    // 18446744073709551615 read as a signed 64-bit value would wrap to -1 and pass the range test
    // below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

bool FitsFloat(const json& v) {
    // The test is made in double, where 1e39 is still finite but lies beyond FLT_MAX. Whole
    // numbers such as 3 are accepted for a float.
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= FLT_MAX;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Result<std::map<std::string, PreferenceStore::Value>> PreferenceStore::Parse(std::string_view text) {
    // Format: {"values": {"key": {"type": "int"|"float"|"string", "value": ...}}}
    const json doc = json::parse(text, nullptr, false);
    // Parsing runs with exceptions off, so broken text arrives as a discarded value. The order of
    // the tests matters: indexing a constant JSON object by a key it lacks is undefined.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
        return MakeError("not a preference file");
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
            return MakeError("bad entry for key " + key);
        const json& type = entry["type"];
        const json& v = entry["value"];
        // The declared type decides how the number is read, so 3.0 is refused as an int. One bad
        // entry rejects the whole text.
        if (type == "int" && FitsInt(v)) {
            values[key] = v.get<int>();
        } else if (type == "float" && FitsFloat(v)) {
            values[key] = v.get<float>();
        } else if (type == "string" && v.is_string()) {
            values[key] = v.get<std::string>();
        } else {
            return MakeError("bad entry for key " + key);
        }
    }
    return values;
}

void PreferenceStore::Load() {
    std::error_code ec;
    // No file is the normal first start, so the store stays empty and nothing is logged.
    if (!std::filesystem::exists(file_, ec)) return;
    auto text = files::ReadText(file_);
    auto values = text ? Parse(*text) : Result<std::map<std::string, Value>>(text.error());
    if (values) {
        values_ = std::move(values).value();
        return;
    }
    // The name gains a suffix, as in prefs.json.bad, so that the next Save does not replace the
    // text that could not be read. The error-code form of rename keeps a failure from throwing out
    // of the constructor.
    std::filesystem::path aside = file_;
    aside += ".bad";
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Preferences " + file_.string() + " could not be read (" + values.error().message +
               "); moved aside to " + aside.string() + " and starting empty");
}

template <class T>
T PreferenceStore::Get(const std::string& key, T fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The type must match exactly: a key set as int and asked for as float gives the fallback,
    // with no conversion.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
int PreferenceStore::GetInt(const std::string& key, int fallback) const { return Get<int>(key, fallback); }
float PreferenceStore::GetFloat(const std::string& key, float fallback) const { return Get<float>(key, fallback); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return Get<std::string>(key, fallback);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // The |= keeps the mark of an earlier unsaved change when this key was absent.
    dirty_ |= values_.erase(key) != 0;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    dirty_ |= !values_.empty();
    values_.clear();
}

Result<void> PreferenceStore::Save() {
    std::string text;
    {
        // The lock covers building the text but not the disk write, so other threads can read and
        // set values meanwhile.
        std::lock_guard lock(mutex_);
        if (!dirty_) return {};
        json values = json::object();
        for (const auto& [key, v] : values_) {
            json entry;
            std::visit(
                [&entry](const auto& x) {
                    using X = std::decay_t<decltype(x)>;
                    entry["type"] = std::is_same_v<X, int> ? "int" : std::is_same_v<X, float> ? "float" : "string";
                    // A float widens exactly to the double that JSON holds: 0.1f is written as
                    // 0.10000000149011612 and narrows back to the same float.
                    entry["value"] = x;
                },
                v);
            values[key] = std::move(entry);
        }
        text = json{{"values", std::move(values)}}.dump(1);
        // Cleared under the lock, before the write, so a value set during the write marks the
        // store dirty again and goes out with the next Save.
        dirty_ = false;
    }
    auto written = files::WriteFileAtomic(file_, text, {.ownerOnly = true});
    if (!written) {
        std::lock_guard lock(mutex_);
        // The file does not hold the changes, so the next Save must try again.
        dirty_ = true;
    }
    return written;
}

namespace {
std::shared_ptr<PreferenceStore>& Installed() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

void PlayerPrefs::Install(std::shared_ptr<PreferenceStore> store) { Installed() = std::move(store); }

PreferenceStore& PlayerPrefs::Store() {
    auto& store = Installed();
    // Installing a null store leads here too, and the default is made anew. The returned reference
    // lasts only while something still holds that store, so don't keep it across an Install.
    if (!store) store = std::make_shared<PreferenceStore>(Application::persistentDataPath() / "prefs.json");
    return *store;
}

void PlayerPrefs::Save() {
    if (auto r = Store().Save(); !r) Log::Error("Preferences could not be saved: " + r.error().message);
}

}  // namespace engine
