#pragma once
// The services' persistent store of small values. Callers use the static operations; behind them
// sits one installed store (the services root installs one on the engine's preference store). Every
// key is stored with the running platform's name in front ("Linux" + "CurrentLanguage"), so the
// services' keys share the preference file with the game's without clashing. Without an installed
// store, reads give the caller's default and writes do nothing. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VelmoraNet::Foundation {

class KeyValueStore {
public:
    static constexpr const char* _kModuleName = "KeyValueStore";
    enum class ValueType { Integer, Float, Text };

    virtual ~KeyValueStore() = default;

    static KeyValueStore* Instance() { return s_instance.get(); }
    static void SetInstance(std::shared_ptr<KeyValueStore> store) { s_instance = std::move(store); }
    /// Back to no store; the services root calls it when the app quits.
    static void ResetInstance() { s_instance.reset(); }

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stored, but written to storage only by the next Save.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void Save();
    static void DeleteKey(const std::string& key);
    /// Removes every key of the underlying store, the game's own preferences included.
    static void DeleteAll();

    /// The platform's name followed by the key.
    static std::string NormalizeKey(const std::string& key);

    /// The unprefixed keys used since this store was made, with the type of their last use; filled
    /// only while usage tracking is on (the debug tools' `trackKeyValueStoreUsage`).
    const std::map<std::string, ValueType>& Keys() const { return _keys; }

protected:
    // Each receives the prefixed key.
    virtual void _DeleteAll() = 0;
    virtual void _DeleteKey(const std::string& key) = 0;
    virtual bool _HasKey(const std::string& key) = 0;
    virtual void _Save() = 0;
    virtual int _GetInt(const std::string& key, int defaultValue) = 0;
    virtual float _GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string _GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void _SetInt(const std::string& key, int value) = 0;
    virtual void _SetFloat(const std::string& key, float value) = 0;
    virtual void _SetString(const std::string& key, const std::string& value) = 0;

private:
    /// The installed store, or null after logging the miss at Trace.
    static KeyValueStore* Checked();
    /// Decided once, at the first call that needs it, from the services root's debug tools.
    bool TracksUsage();
    void Record(const std::string& key, ValueType type);

    static inline std::shared_ptr<KeyValueStore> s_instance;
    std::map<std::string, ValueType> _keys;
    std::optional<bool> _trackKeyValueStoreUsage;
};

/// The store on the engine's preference store (engine::PlayerPrefs).
class PlayerPrefsKeyValueStore final : public KeyValueStore {
protected:
    void _DeleteAll() override;
    void _DeleteKey(const std::string& key) override;
    bool _HasKey(const std::string& key) override;
    void _Save() override;
    int _GetInt(const std::string& key, int defaultValue) override;
    float _GetFloat(const std::string& key, float defaultValue) override;
    std::string _GetString(const std::string& key, const std::string& defaultValue) override;
    void _SetInt(const std::string& key, int value) override;
    void _SetFloat(const std::string& key, float value) override;
    void _SetString(const std::string& key, const std::string& value) override;
};

/// An in-memory store: a key holds one value of one type; Save does nothing.
class NonPersistentKeyValueStore final : public KeyValueStore {
protected:
    void _DeleteAll() override;
    void _DeleteKey(const std::string& key) override;
    bool _HasKey(const std::string& key) override;
    void _Save() override {}
    int _GetInt(const std::string& key, int defaultValue) override;
    float _GetFloat(const std::string& key, float defaultValue) override;
    std::string _GetString(const std::string& key, const std::string& defaultValue) override;
    void _SetInt(const std::string& key, int value) override;
    void _SetFloat(const std::string& key, float value) override;
    void _SetString(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, int> _ints;
    std::map<std::string, float> _floats;
    std::map<std::string, std::string> _strings;
};

}  // namespace VelmoraNet::Foundation
