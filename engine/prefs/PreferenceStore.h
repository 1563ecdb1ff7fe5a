#pragma once
// The preference store: integer, float and string values by key in one JSON file that keeps each
// value's type. Keys are used as given. Saved atomically with owner-only permissions.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class PreferenceStore {
public:
    /// Reads `file` when it exists. A corrupt or unreadable file is logged and moved aside (its
    /// name plus ".bad"), and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    /// The stored value, or `fallback` when the key is absent or holds another type.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file when something changed since the last save.
    Result<void> Save();
    const std::filesystem::path& file() const { return file_; }

    using Value = std::variant<int, float, std::string>;
    /// The values of a preference file's text; the error names the first bad entry.
    static Result<std::map<std::string, Value>> Parse(std::string_view text);

private:
    void Load();
    template <class T>
    T Get(const std::string& key, T fallback) const;
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

/// Static access to the installed store (by default "prefs.json" in the persistent data folder).
class PlayerPrefs {
public:
    static void Install(std::shared_ptr<PreferenceStore> store);
    static PreferenceStore& Store();

    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Logs a failed write; preferences stay in memory either way.
    static void Save();
};

}  // namespace engine
