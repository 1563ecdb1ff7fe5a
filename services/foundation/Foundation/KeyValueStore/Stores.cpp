// The two concrete stores: on the engine's preference store, and in memory.
#include "engine/prefs/PreferenceStore.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"

namespace VelmoraNet::Foundation {

// The engine's store is reached through static calls and this class has no fields, so a second
// instance would work on the same preferences.
void PlayerPrefsKeyValueStore::_DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}
void PlayerPrefsKeyValueStore::_DeleteKey(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}
bool PlayerPrefsKeyValueStore::_HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}
void PlayerPrefsKeyValueStore::_Save() {
    engine::PlayerPrefs::Save();
}
int PlayerPrefsKeyValueStore::_GetInt(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}
float PlayerPrefsKeyValueStore::_GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}
std::string PlayerPrefsKeyValueStore::_GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}
void PlayerPrefsKeyValueStore::_SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}
void PlayerPrefsKeyValueStore::_SetFloat(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}
void PlayerPrefsKeyValueStore::_SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

// All three tables have to be emptied together, or _HasKey would still find a key left in one of
// them.
void NonPersistentKeyValueStore::_DeleteAll() {
    _ints.clear();
    _floats.clear();
    _strings.clear();
}

// The key alone doesn't tell which table holds it, so all three are tried. Erasing an absent key
// does nothing, which lets the setters call this without a check.
void NonPersistentKeyValueStore::_DeleteKey(const std::string& key) {
    _ints.erase(key);
    _floats.erase(key);
    _strings.erase(key);
}

bool NonPersistentKeyValueStore::_HasKey(const std::string& key) {
    return _ints.contains(key) || _floats.contains(key) || _strings.contains(key);
}

namespace {
// Uses find and not operator[], because a read must not create an entry that _HasKey would then
// report. The result is a copy, so it stays valid after later writes.
template <class M, class V>
V Lookup(const M& table, const std::string& key, const V& fallback) {
    auto it = table.find(key);
    return it == table.end() ? fallback : it->second;
}
}  // namespace

// Only the table of the asked type is searched and nothing is converted: after _SetString("k",
// "5"), _GetInt("k", 7) gives 7 although _HasKey("k") is true.
int NonPersistentKeyValueStore::_GetInt(const std::string& key, int defaultValue) {
    return Lookup(_ints, key, defaultValue);
}
float NonPersistentKeyValueStore::_GetFloat(const std::string& key, float defaultValue) {
    return Lookup(_floats, key, defaultValue);
}
std::string NonPersistentKeyValueStore::_GetString(const std::string& key, const std::string& defaultValue) {
    return Lookup(_strings, key, defaultValue);
}

// A key holds one value of one type: a write first drops the key from every table.
void NonPersistentKeyValueStore::_SetInt(const std::string& key, int value) {
    _DeleteKey(key);
    _ints[key] = value;
}
// After _SetInt("a", 1), _SetFloat("a", 2.5f) leaves "a" in _floats alone, and _GetInt("a", 0)
// gives 0 again.
void NonPersistentKeyValueStore::_SetFloat(const std::string& key, float value) {
    _DeleteKey(key);
    _floats[key] = value;
}
void NonPersistentKeyValueStore::_SetString(const std::string& key, const std::string& value) {
    _DeleteKey(key);
    _strings[key] = value;
}

}  // namespace VelmoraNet::Foundation
