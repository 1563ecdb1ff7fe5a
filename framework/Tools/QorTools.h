#pragma once
// QorTools: the game's shared helpers: hierarchy names, object creation, randomness, collection
// helpers, files and platform. Stateless; engine-object helpers are for the main thread.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTweens.h"

/// The tween-replay helpers (QorTools::ResetPlayForward, QorTools::CoroutinePlay, ...) come from
/// QorTweenTools, which holds their machinery.
class QorTools : public QorTweenTools {
public:
    // --- objects and hierarchy ---

    /// Ancestors' names from the root down and its own, joined by "/"; throws for null.
    static std::string GetFullName(const engine::GameObject* obj);
    /// A component type named at run time; it matches the type and its subclasses, as the
    /// engine's lookups do.
    struct ComponentType {
        template <class T>
        static ComponentType Of() {
            return {[](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        }
        bool (*matches)(const engine::Component&) = nullptr;
    };
    static bool HasComponent(const engine::Component* comp, ComponentType componentType);
    template <class T>
    static bool HasComponent(const engine::Component* comp) {
        return comp && comp->GetComponent<T>() != nullptr;
    }
    template <class T>
    static bool HasComponent(const engine::Component* comp, const std::function<bool(T*)>& filterFunc) {
        if (!comp) throw std::invalid_argument("Component cannot be null");
        if (!filterFunc) throw std::invalid_argument("Filter function cannot be null");
        for (T* t : comp->GetComponents<T>())
            if (t && filterFunc(t)) return true;
        return false;
    }
    template <class T>
    static T* GetSafeComponent(const engine::GameObject* obj) {
        if (!obj) return nullptr;
        T* t = obj->GetComponent<T>();
        if (!t)
            DebugBehaviour::LogError("Could not find component of type " + FullTypeName<T>() + " on object " +
                                     obj->name() + " (GameObject)");
        return t;
    }
    template <class T>
    static T* GetSafeComponent(const engine::Component* comp) {
        return comp ? GetSafeComponent<T>(comp->gameObject()) : nullptr;
    }
    template <class T>
    static T* GetComponentInChildren(const engine::GameObject* obj, bool includeInactive) {
        if (!obj) return nullptr;
        if (!includeInactive) return obj->GetComponentInChildren<T>(false);
        auto all = obj->GetComponentsInChildren<T>(true);
        if (all.size() > 1)
            DebugBehaviour::LogWarningFormat("{0}: Node has more than 1 {1} components", obj->name(),
                                             FullTypeName<T>());
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    static T* GetComponentInChildren(const engine::Component* comp, bool includeInactive) {
        return comp ? GetComponentInChildren<T>(comp->gameObject(), includeInactive) : nullptr;
    }
    template <class T, class I>
    static T* GetMonobehaviourFromInterface(I* theInterface) {
        auto* c = dynamic_cast<engine::Component*>(theInterface);
        return c ? c->GetComponent<T>() : nullptr;
    }
    static void ParentObject(engine::GameObject* parent, engine::GameObject* child);
    static void ParentObject(engine::GameObject* parent, engine::GameObject* child, const glm::vec3& localPosition,
                             const glm::quat& localRotation, const glm::vec3& localScale);
    static engine::GameObject* InstantiateAtWorld(engine::GameObject* parent, const engine::GameObject* templateObject,
                                                  const glm::vec3& worldPosition, const glm::quat& worldRotation);
    static engine::GameObject* Instantiate(const engine::GameObject* obj, const glm::vec3& position,
                                           const glm::quat& rotation, bool trimCloneSuffix);
    /// `objectName`, or with " (n)" behind it, unused (ignoring case) among the siblings' names.
    static std::string GetUniqueName(const std::string& objectName,
                                     const std::vector<engine::GameObject*>* siblings, int duplicateCount);

    /// The type's full name with its namespace, dot-separated ("Qor.Common.GameViewHighlight").
    template <class T>
    static std::string FullTypeName() {
        return DottedName(engine::detail::DemangledName(typeid(T).name()));
    }
    static std::string DottedName(std::string cppName);

    // --- randomness (the engine's global generator) ---

    static float RandomPercent() { return engine::Random::value(); }
    static int RandomInt(int min, int maxInc) { return engine::Random::Range(min, maxInc + 1); }
    static int RandomVariance(int mid, int range) { return RandomInt(mid - range, mid + range); }
    /// Throws for null weights ("Weights cannot be null") or a negative one ("Weight cannot be negative").
    static int GetRandomWeightedIndex(const std::vector<float>* weights);
    template <class T>
    static T GetRandomElement(const std::vector<T>* collection) {
        if (!collection || collection->empty()) return T{};
        if (collection->size() == 1) return collection->front();
        return (*collection)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(collection->size())))];
    }
    template <class T>
    static T GetRandomElementAndRemove(std::vector<T>* collection) {
        if (!collection || collection->empty()) return T{};
        std::size_t i = collection->size() == 1
                            ? 0
                            : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(collection->size())));
        T value = (*collection)[i];
        collection->erase(collection->begin() + static_cast<std::ptrdiff_t>(i));
        return value;
    }
    /// A uniform shuffle (Fisher-Yates: each index swaps with one drawn from it to the end).
    template <class T>
    static void Randomize(std::vector<T>* list) {
        if (!list) return;
        const int n = static_cast<int>(list->size());
        for (int i = 0; i < n - 1; ++i) {
            int j = engine::Random::Range(i, n);
            std::swap((*list)[static_cast<std::size_t>(i)], (*list)[static_cast<std::size_t>(j)]);
        }
    }

    // --- collections ---

    template <class T>
    static void AddUniqueItem(std::vector<T>& collection, const T& item) {
        if (std::find(collection.begin(), collection.end(), item) == collection.end()) collection.push_back(item);
    }
    template <class K, class V>
    static void AddUniqueItem(std::map<K, V>& dictionary, const K& key, const V& value, bool replaceValue = false) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) dictionary.emplace(key, value);
        else if (replaceValue) it->second = value;
    }
    template <class T>
    static void AddRangeSafe(std::vector<T>* collection, const std::vector<T>* items) {
        if (collection && items) collection->insert(collection->end(), items->begin(), items->end());
    }
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || collection->empty();
    }
    template <class T>
    static int CountNotNull(const std::vector<T*>* items) {
        if (!items) return 0;
        return static_cast<int>(std::count_if(items->begin(), items->end(), [](T* p) { return p != nullptr; }));
    }
    template <class T>
    static T* FirstNotNull(const std::vector<T*>* list) {
        if (!list) return nullptr;
        for (T* p : *list)
            if (p) return p;
        return nullptr;
    }
    template <class T>
    static std::optional<std::vector<T>> CloneArrayAndAdd(const std::vector<T>* sourceArray, const T& newElement) {
        if (!sourceArray) return std::nullopt;
        std::vector<T> out(*sourceArray);
        out.push_back(newElement);
        return out;
    }
    /// The value named exactly by the text; on failure logs the reason and gives the value 0.
    template <engine::NamedEnum T>
    static T ParseEnumFromString(const std::string& strVal) {
        if (auto v = engine::EnumFromName<T>(strVal)) return *v;
        DebugBehaviour::Log("Unable to parse enum from string Val: " + strVal +
                            " Reason: Requested value '" + strVal + "' was not found.");
        return static_cast<T>(0);
    }

    // --- time, files and platform ---

    /// Strictly more than `requiredDelay` seconds of real time since `timeLastChecked`.
    static bool HasDelayElapsed(double timeLastChecked, double requiredDelay);
    /// Moves the object's local position to `finalPos` over `dur` seconds of game time; a zero or
    /// negative duration puts it there at once.
    static engine::Routine CoroutineAnimateLocalPosition(engine::Ref<engine::Transform> toAnimate, glm::vec3 finalPos,
                                                         float dur);
    static std::filesystem::path GetWorkingDirectory();
    static void CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destDir,
                              bool copySubDirectories, bool overwriteExistingFiles);
    static bool IsAmazon() { return false; }
    /// Exclusive-or with the key's four bytes, most significant first, cycling; under 4 bytes unchanged.
    static void ObfuscateBytes(std::vector<std::uint8_t>& bytes, std::uint32_t key);
    static void ObfuscateFile(const std::filesystem::path& filePath, std::uint32_t key);
};
