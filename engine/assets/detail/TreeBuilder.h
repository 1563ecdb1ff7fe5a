#pragma once
// Builds the objects of a scene or template file. Runs inside a BuildScope, so no Awake or OnEnable
// runs until the whole file is built and its references are resolved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/detail/JsonTape.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::assets::detail {

class TreeBuilder {
public:
    explicit TreeBuilder(const TreeFile& file);

    /// Builds the root objects (at most `maxRoots`) under `parent` (null: roots of the scene being
    /// built, or of the active scene), then resolves the file's references. Gives the roots made.
    std::vector<GameObject*> Build(Transform* parent, std::size_t maxRoots = SIZE_MAX);
    /// How many root objects the file lists (0 when it lists none or is malformed).
    std::size_t RootCount() const;

    const std::vector<LoadError>& errors() const { return ctx_.errors(); }
    /// Records an error about the file as a whole.
    void Error(std::string message);

private:
    GameObject* BuildObject(std::size_t object, Transform* parent);
    /// An entry {"template": "Path/Of/Template", ...}: a copy of that template file built in place,
    /// its own references resolved within it, renamed by the entry's "name" when given.
    GameObject* BuildCopy(std::size_t entry, Transform* parent);
    /// The template's copy, or null (with the error recorded) when it cannot be made.
    GameObject* CopyTemplate(std::string_view path, Transform* parent);
    void ReadObjectMember(GameObject& go, std::string_view key, std::size_t value);
    void ReadTransform(GameObject& go, std::size_t value);
    void BuildComponents(GameObject& go, std::size_t list);
    void BuildComponent(GameObject& go, std::size_t value, std::size_t index);
    void WrongType(std::string_view expected, std::size_t value);
    template <class T>
    void ReadValue(std::size_t value, T& out) {
        ctx_.Read(Value(value), out);
    }
    /// The value at `index` as JSON, in a scratch value reused across reads (valid until the next).
    const Json& Value(std::size_t index);
    const TypeInfo* FindType(std::string_view name);
    /// The object at a path of the file ("Hall/Ceiling/Lamp"): the first root of that name, then
    /// the first child of each name. Null when there is none.
    GameObject* Find(std::string_view path) const;
    /// The "objects" list; 0 when the file has none.
    std::size_t ObjectsList() const;

    const TreeFile& file_;
    const JsonTape& tape_;
    ReadContext ctx_;
    const GameObject* top_ = nullptr;  ///< the object the file is built under, if any
    std::vector<GameObject*> roots_;
    Json scratch_[3];  ///< for strings, lists and everything else, so each keeps its storage
    std::unordered_map<std::string_view, const TypeInfo*> types_;
    std::string copyError_;  ///< why the last CopyTemplate gave null  ///< names as spelt in the file
};

}  // namespace engine::assets::detail
