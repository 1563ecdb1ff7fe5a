#pragma once
// OrderedCounts<K, V>: a small map that enumerates in insertion order (the owned collection and the
// component pool are walked in the order their entries were first added), with a hash index.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedCounts {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(const K& key) const { return _index.contains(key); }
    /// Adds the key at the end; an existing key keeps its place and takes the value.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) return *existing = std::move(value);
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return _entries.back().second;
    }
    /// Removes the key; the others keep their order.
    void Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return;
        const std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : _index)
            if (i > at) --i;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, std::size_t> _index;
};
