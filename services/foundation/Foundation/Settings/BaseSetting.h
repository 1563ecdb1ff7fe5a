#pragma once
// Named, typed user settings kept in the key-value store under "Settings." plus the setting's
// dotted name, each with a default value and a change event raised after a change was saved.

#include <charconv>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"

namespace VelmoraNet::Foundation {

class IBaseSetting {
public:
    virtual ~IBaseSetting() = default;
    virtual void Clear() = 0;
    virtual std::string ToString() const = 0;
};

namespace detail {
inline std::string SettingText(bool v) {
    return v ? "True" : "False";
}
inline std::string SettingText(int v) {
    return std::to_string(v);
}
inline std::string SettingText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same
    return std::string(buf, r.ptr);
}
inline std::string SettingText(const std::string& v) {
    return v;
}
}  // namespace detail

template <class T>
class BaseSetting : public IBaseSetting {
public:
    /// Raised with (old value, new value) after a change has been stored and saved.
    engine::Event<T, T> OnValueChanged;

    explicit BaseSetting(std::string name, T defaultValue = T{})
        : _name(std::move(name)), _defaultValue(std::move(defaultValue)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const T& DefaultValue() const { return _defaultValue; }
    std::string FullPath() const { return "Settings." + _name; }

    /// The stored value, or the default when nothing is stored.
    T Value() const { return KeyValueStore::HasKey(FullPath()) ? _ReadValue() : _defaultValue; }
    /// Stores, saves and raises the event; nothing happens when the value is unchanged.
    void SetValue(T value) {
        T old = Value();
        if (value == old) return;
        _WriteValue(value);
        KeyValueStore::Save();
        OnValueChanged.Invoke(old, value);
    }

    /// Deletes the stored value; raises (old, default) when that changes the value.
    void Clear() override {
        T old = Value();
        KeyValueStore::DeleteKey(FullPath());
        KeyValueStore::Save();
        if (!(_defaultValue == old)) OnValueChanged.Invoke(old, _defaultValue);
    }

    /// "name=value (default:value)".
    std::string ToString() const override {
        return _name + "=" + detail::SettingText(Value()) +
               " (default:" + detail::SettingText(_defaultValue) + ")";
    }

protected:
    virtual T _ReadValue() const = 0;
    virtual void _WriteValue(const T& value) const = 0;

private:
    std::string _name;
    T _defaultValue;
};

class FloatSetting final : public BaseSetting<float> {
public:
    using BaseSetting::BaseSetting;

protected:
    float _ReadValue() const override { return KeyValueStore::GetFloat(FullPath(), DefaultValue()); }
    void _WriteValue(const float& value) const override { KeyValueStore::SetFloat(FullPath(), value); }
};

class IntSetting final : public BaseSetting<int> {
public:
    using BaseSetting::BaseSetting;

protected:
    int _ReadValue() const override { return KeyValueStore::GetInt(FullPath(), DefaultValue()); }
    void _WriteValue(const int& value) const override { KeyValueStore::SetInt(FullPath(), value); }
};

/// Stored as the integer 1 or 0.
class BoolSetting final : public BaseSetting<bool> {
public:
    using BaseSetting::BaseSetting;
    static int _BoolToInt(bool b) { return b ? 1 : 0; }
    static bool _IntToBool(int i) { return i > 0; }

protected:
    bool _ReadValue() const override {
        return _IntToBool(KeyValueStore::GetInt(FullPath(), _BoolToInt(DefaultValue())));
    }
    void _WriteValue(const bool& value) const override {
        KeyValueStore::SetInt(FullPath(), _BoolToInt(value));
    }
};

class StringSetting final : public BaseSetting<std::string> {
public:
    using BaseSetting::BaseSetting;

protected:
    std::string _ReadValue() const override { return KeyValueStore::GetString(FullPath(), DefaultValue()); }
    void _WriteValue(const std::string& value) const override { KeyValueStore::SetString(FullPath(), value); }
};

}  // namespace VelmoraNet::Foundation
