#pragma once
// C++ stand-ins for the .NET collections and the "any object" member that save records use.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

/// A member written as the runtime's `System.Collections.Generic.List`1` record. A plain
/// std::vector member is written as an array instead. Behaves exactly like std::vector.
template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
};

/// A member written as the runtime's `System.Collections.Generic.Dictionary`2` record.
/// Keeps insertion order, as the runtime's dictionary enumerates a dictionary that has only
/// been added to, so entries are written and read back in the order they were added.
/// Keys: integers, enumerations, std::string.
template <class K, class V>
class Dictionary {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    /// The value of `key`, added (default-constructed) at the end when missing.
    V& operator[](const K& key) {
        auto [it, added] = m_index.try_emplace(key, m_entries.size());
        if (added) m_entries.emplace_back(key, V{});
        return m_entries[it->second].second;
    }
    /// Adds the pair at the end; false (and nothing changes) when the key is present.
    bool insert(K key, V value) {
        auto [it, added] = m_index.try_emplace(key, m_entries.size());
        if (added) m_entries.emplace_back(std::move(key), std::move(value));
        return added;
    }
    V* find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool contains(const K& key) const { return m_index.count(key) != 0; }
    /// Removes the key; later entries keep their order. Linear in the size.
    bool erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        m_index.erase(it);
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
        return true;
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    void reserve(std::size_t n) {
        m_entries.reserve(n);
        m_index.reserve(n);
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    /// Iteration may change values, never keys.
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }

    bool operator==(const Dictionary& other) const { return m_entries == other.m_entries; }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

/// A member declared as any object: null, a boxed primitive or string, a boxed enumeration,
/// or a described record (shared, so its identity is kept). Copies share the held value.
class Any {
public:
    Any() = default;

    /// Holds a copy of a primitive, std::string or described enumeration.
    template <class T>
    static Any of(T value) {
        Any a;
        a.m_value = std::make_shared<T>(std::move(value));
        a.m_type = typeid(T);
        return a;
    }
    /// Shares a described record; a polymorphic record is held as its dynamic type.
    template <class T>
    static Any share(std::shared_ptr<T> record) {
        Any a;
        if (!record) return a;
        if constexpr (std::is_polymorphic_v<T>) {
            a.m_type = typeid(*record);
            void* mostDerived = dynamic_cast<void*>(record.get());
            a.m_value = std::shared_ptr<void>(std::move(record), mostDerived);
        } else {
            a.m_type = typeid(T);
            a.m_value = std::move(record);
        }
        return a;
    }
    /// Wraps what the reader found; `type` must be the exact type that `value` points to.
    static Any fromErased(std::shared_ptr<void> value, std::type_index type) {
        Any a;
        a.m_value = std::move(value);
        a.m_type = type;
        return a;
    }

    bool empty() const { return !m_value; }
    explicit operator bool() const { return !empty(); }
    /// The exact type held; typeid(void) when empty.
    std::type_index type() const { return m_type; }
    /// The held value when it is exactly a T, else nullptr.
    template <class T>
    const T* get() const {
        return m_value && m_type == typeid(T) ? static_cast<const T*>(m_value.get()) : nullptr;
    }
    template <class T>
    T* get() {
        return m_value && m_type == typeid(T) ? static_cast<T*>(m_value.get()) : nullptr;
    }
    /// The held record when it is exactly a T, sharing ownership; else nullptr.
    template <class T>
    std::shared_ptr<T> shared() const {
        return get<T>() ? std::static_pointer_cast<T>(m_value) : nullptr;
    }
    const std::shared_ptr<void>& erased() const { return m_value; }

private:
    std::shared_ptr<void> m_value;
    std::type_index m_type = typeid(void);
};

}  // namespace engine::nrbf
