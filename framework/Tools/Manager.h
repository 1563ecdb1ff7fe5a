#pragma once
// Manager<T>: a singleton that keeps a list of scene objects of type T behind static operations
// and tells its subclass about every change. The list holds handles: a destroyed item reads null.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/SingletonBehaviour.h"

template <class T>
class Manager : public SingletonBehaviour<Manager<T>> {
public:
    using Predicate = std::function<bool(T*)>;

    static int Count() {
        Manager* m = Live();
        return m ? static_cast<int>(m->_allItems.size()) : 0;
    }

    static void AddItem(T* item) {
        if (Manager* m = Live()) {
            m->_allItems.emplace_back(item);
            m->OnItemAdded(item);
        }
    }

    static void RemoveItem(T* item) { RemoveItem(item, false); }
    /// Removes the first occurrence; the hook runs also when the item was not in the list.
    static void RemoveItem(T* item, bool destroy) {
        Manager* m = Live();
        if (!m) return;
        auto& list = m->_allItems;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == item) {
                list.erase(it);
                break;
            }
        }
        m->OnItemRemoved(item, destroy);
        if (list.empty()) m->OnEmpty();
    }

    static void RemoveAll() { RemoveAll(false); }
    /// The hooks see the full list, entry still in it; they must not change the list.
    static void RemoveAll(bool destroy) {
        Manager* m = Live();
        if (!m) return;
        for (std::size_t i = 0; i < m->_allItems.size(); ++i) m->OnItemRemoved(m->_allItems[i].get(), destroy);
        m->_allItems.clear();
        m->OnEmpty();
    }

    static T* GetItemAtIndex(int index) {
        Manager* m = Live();
        if (!m) return nullptr;
        if (index < 0 || index >= static_cast<int>(m->_allItems.size())) {
            DebugBehaviour::LogError("Invalid index: " + std::to_string(index));
            return nullptr;
        }
        return m->_allItems[static_cast<std::size_t>(index)].get();
    }

    static int IndexOf(T* item) {
        Manager* m = Live();
        if (!m) return -1;
        for (std::size_t i = 0; i < m->_allItems.size(); ++i)
            if (m->_allItems[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    /// The first non-null entry the filter accepts (a null filter accepts all), else null.
    static T* FindItem(const Predicate& filterFunc) {
        Manager* m = Live();
        if (!m) return nullptr;
        for (auto& ref : m->_allItems)
            if (T* t = ref.get(); t && (!filterFunc || filterFunc(t))) return t;
        return nullptr;
    }

    /// A new list of all matches on every call; nullopt (not an empty list) without a manager.
    static std::optional<std::vector<T*>> FindItems(const Predicate& filterFunc) {
        Manager* m = Live();
        if (!m) return std::nullopt;
        std::vector<T*> out;
        for (auto& ref : m->_allItems)
            if (T* t = ref.get(); t && (!filterFunc || filterFunc(t))) out.push_back(t);
        return out;
    }

protected:
    void Initialize() override {
        s_instance = engine::Ref<Manager>(this);
        _allItems.clear();
        _allItems.reserve(32);
    }

    void Shutdown() override {
        if (s_instance.get() == this) s_instance.reset();
        SingletonBehaviour<Manager<T>>::Shutdown();
    }

    virtual void OnItemAdded(T* /*item*/) {}
    virtual void OnItemRemoved(T* /*item*/, bool /*destroy*/) {}
    virtual void OnEmpty() {}

    /// The manager the static operations act on (its own handle, apart from the singleton's).
    inline static engine::Ref<Manager> s_instance;
    std::vector<engine::Ref<T>> _allItems;

private:
    static Manager* Live() { return s_instance.get(); }
};
