/*
 * Fronts the current key-value store with calls that put the platform before each key and, when
 * the debug settings ask for it, note which keys are used and with what type. Each call fetches
 * the store through Checked first; without one, reads give back the caller's default and writes do
 * nothing. The usage record holds the keys as callers wrote them, while the store sees only the
 * prefixed form.
 */
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"

#include "engine/core/Application.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/VelmTester.h"

namespace VelmoraNet::Foundation {

KeyValueStore* KeyValueStore::Checked() {
    KeyValueStore* store = Instance();
    VelmTester::Test(store != nullptr, VelmLogger::Severity::Trace, _kModuleName, "KeyValueStore is not set");
    return store;
}

bool KeyValueStore::TracksUsage() {
    // The answer is worked out once and kept, so the root, its delegate and the settings must be
    // in place before the first use; if one is lacking then, false is kept.
    if (!_trackKeyValueStoreUsage) {
        bool track = false;
        if (CoreApplication::HasInstance()) {
            const CoreApplicationDelegate* d = CoreApplication::Instance()->coreApplicationDelegate();
            const DebugToolsParameters* params = d ? d->debugToolsParameters() : nullptr;
            track = params && params->trackKeyValueStoreUsage;
        }
        _trackKeyValueStoreUsage = track;
    }
    return *_trackKeyValueStoreUsage;
}

void KeyValueStore::Record(const std::string& key, ValueType type) {
    // The last type wins: GetInt followed by GetFloat on one key leaves it recorded as Float.
    if (TracksUsage()) _keys[key] = type;
}

std::string KeyValueStore::NormalizeKey(const std::string& key) {
    return engine::Application::platform() + key;
}

bool KeyValueStore::HasKey(const std::string& key) {
    KeyValueStore* s = Checked();
    return s && s->_HasKey(NormalizeKey(key));
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    KeyValueStore* s = Checked();
    if (!s) return defaultValue;
    // Recorded before the lookup, so a key that was only asked for and fell back to the default is
    // listed too.
    s->Record(key, ValueType::Integer);
    return s->_GetInt(NormalizeKey(key), defaultValue);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    KeyValueStore* s = Checked();
    if (!s) return defaultValue;
    s->Record(key, ValueType::Float);
    return s->_GetFloat(NormalizeKey(key), defaultValue);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    KeyValueStore* s = Checked();
    if (!s) return defaultValue;
    s->Record(key, ValueType::Text);
    return s->_GetString(NormalizeKey(key), defaultValue);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    KeyValueStore* s = Checked();
    if (!s) return;
    s->_SetInt(NormalizeKey(key), value);
    s->Record(key, ValueType::Integer);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    KeyValueStore* s = Checked();
    if (!s) return;
    s->_SetFloat(NormalizeKey(key), value);
    s->Record(key, ValueType::Float);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    KeyValueStore* s = Checked();
    if (!s) return;
    s->_SetString(NormalizeKey(key), value);
    s->Record(key, ValueType::Text);
}

void KeyValueStore::Save() {
    if (KeyValueStore* s = Checked()) s->_Save();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    KeyValueStore* s = Checked();
    if (!s) return;
    s->_DeleteKey(NormalizeKey(key));
    // The record is keyed by the plain name, so the prefixed key would not match here.
    if (s->TracksUsage()) s->_keys.erase(key);
}

void KeyValueStore::DeleteAll() {
    KeyValueStore* s = Checked();
    if (!s) return;
    s->_DeleteAll();
    if (s->TracksUsage()) s->_keys.clear();
}

}  // namespace VelmoraNet::Foundation
