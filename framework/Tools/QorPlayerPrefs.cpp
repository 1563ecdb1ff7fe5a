/*
 * Checks each key before passing the call on to engine::PlayerPrefs. Reads and writes go through
 * KeyOk, which logs the refusal, while HasKey and DeleteKey pass over an empty key without
 * logging.
 */
#include "framework/Tools/QorPlayerPrefs.h"

#include "engine/prefs/PreferenceStore.h"
#include "framework/Tools/DebugBehaviour.h"

namespace {
bool KeyOk(const std::string& key) {
    if (!key.empty()) return true;
    DebugBehaviour::LogError(QorPlayerPrefs::kErrorNullKey);
    return false;
}
}  // namespace

// True means the key was accepted and the value handed on; SetBool passes this result through.
bool QorPlayerPrefs::SetInt(const std::string& key, int data) {
    if (!KeyOk(key)) return false;
    engine::PlayerPrefs::SetInt(key, data);
    return true;
}

int QorPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    // An empty key gives 0, not `defaultValue`.
    if (!KeyOk(key)) return 0;
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

bool QorPlayerPrefs::SetString(const std::string& key, const std::string& data) {
    if (!KeyOk(key)) return false;
    engine::PlayerPrefs::SetString(key, data);
    return true;
}

std::string QorPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (!KeyOk(key)) return {};
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

bool QorPlayerPrefs::SetBool(const std::string& key, bool data) { return SetInt(key, data ? 1 : 0); }

bool QorPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    if (!KeyOk(key)) return false;
    // Only a stored 1 reads as true: a key holding 2 gives false.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool QorPlayerPrefs::HasKey(const std::string& key) { return !key.empty() && engine::PlayerPrefs::HasKey(key); }

void QorPlayerPrefs::DeleteKey(const std::string& key) {
    if (!key.empty()) engine::PlayerPrefs::DeleteKey(key);
}
