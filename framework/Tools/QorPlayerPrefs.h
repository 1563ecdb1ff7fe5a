#pragma once
// QorPlayerPrefs: the game's wrapper over the preference store. Keys are used unchanged; an empty
// key is refused with "Key cannot be null/empty". Booleans are stored as integers (1 is true).

#include <string>

class QorPlayerPrefs {
public:
    static constexpr const char* kErrorNullKey = "Key cannot be null/empty";
    static constexpr const char* EDITOR_KEY_PREFIX = "EDITOR_";

    static bool SetInt(const std::string& key, int data);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetString(const std::string& key, const std::string& data);
    /// Empty for an empty key (logged), else the stored text or `defaultValue`.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetBool(const std::string& key, bool data);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};
