#pragma once
// Scene and template files: JSON (comments allowed), one tree of objects each.
//
//   {
//     "objects": [                                  // the roots (a template has exactly one)
//       {
//         "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//         "transform": {"position": [0, 1, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]},
//                                                   // or "euler": [x, y, z] degrees instead of "rotation"
//         "components": [
//           {"type": "Door", "enabled": true, "speed": 2.5, "hinge": "Door/Hinge",
//            "onOpened": [{"object": "Hall/Lamp", "component": "Lamp", "method": "TurnOn"}]}
//         ],
//         "children": [ { "name": "Hinge" } ]
//       }
//     ]
//   }
//
// Components are given by registered type name with their described fields ("type" and, for
// behaviours, "enabled" are reserved). References name objects by their path in the file, from a
// root ("Door/Hinge"), and are resolved after the whole file is built, so they may point forward.
// Every object and component is built before any Awake or OnEnable runs.
//
// An object may instead be a copy of a template file, in scene and template files alike:
//   {"template": "Templates/Hud", "name": "Hud", "active": false, "transform": {...}}
// The template's root is built in place (named by "name" when given, without "(Clone)"), its own
// references resolved within the copy; the entry may also set tag and layer. The file refers to
// objects inside the copy by the entry's name and the path below the template's root
// ("Hud/Buttons/Menu"). A template that copies itself, directly or through others, is an error.
//
// Errors name the file, the object path and the field; the object still loads without the faulty
// component or field, and the load reports failure to its caller. Files nested deeper than 512
// JSON levels are refused whole (they also come from downloaded bundles).
// Files: "*.scene.json" for scenes, "*.template.json" for templates, under the resource folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/LoadError.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::assets {

namespace detail {
class JsonTape;
}

/// A parsed scene or template file. Immutable once made; building reads it, from any number of
/// builds (a template's copies share one parsed file).
class TreeFile {
public:
    virtual ~TreeFile();

    /// The file name without folder and extensions ("TitleScreen").
    const std::string& name() const { return name_; }
    /// The file as found ("Scenes/TitleScreen.scene.json"), for messages.
    const std::string& file() const { return file_; }
    /// The parsed text (for the builder).
    const detail::JsonTape& tape() const { return *tape_; }

protected:
    TreeFile(std::string name, std::string file, std::shared_ptr<const detail::JsonTape> tape);

private:
    std::string name_;
    std::string file_;
    std::shared_ptr<const detail::JsonTape> tape_;
};

/// A scene file ("*.scene.json"), loaded through the SceneManager.
class SceneFile final : public TreeFile {
public:
    SceneFile(std::string name, std::string file, std::shared_ptr<const detail::JsonTape> tape)
        : TreeFile(std::move(name), std::move(file), std::move(tape)) {}
    /// Parses a scene file's text (comments allowed). `file` names it in messages
    /// ("Scenes/Hall.scene.json"); the scene's name is the file name without folder and ".scene.json".
    static Result<std::shared_ptr<SceneFile>> FromText(std::string_view text, std::string file);
};

/// A template file ("*.template.json"): one root object, instantiated any number of times, each
/// copy independent of the others. Cached by Resources once loaded.
class Template final : public TreeFile {
public:
    Template(std::string name, std::string file, std::shared_ptr<const detail::JsonTape> tape)
        : TreeFile(std::move(name), std::move(file), std::move(tape)) {}
    /// Parses a template file's text, as SceneFile::FromText does (the suffix is ".template.json").
    static Result<std::shared_ptr<Template>> FromText(std::string_view text, std::string file);
};

/// Makes the SceneManager load scene files from the resource folder. A plain name ("TitleScreen")
/// finds "TitleScreen.scene.json" anywhere under the folder (the first in path order); a path
/// ("Scenes/TitleScreen") names the file. LoadSceneAsync then reads and parses on the thread pool
/// (progress 0 -> 0.9) and builds on the main thread (1 when the scene is in).
void InstallSceneFiles();

/// Builds `file`'s objects into the scene being loaded; for SceneBuilders (content bundles).
/// Errors are logged and given back.
std::vector<LoadError> BuildSceneObjects(const TreeFile& file);
/// A SceneBuilder for the SceneManager that builds `file`.
SceneBuilder MakeSceneBuilder(std::shared_ptr<const SceneFile> file);

struct InstantiateResult {
    GameObject* root = nullptr;     ///< null when the file held no root object
    std::vector<LoadError> errors;  ///< each also logged
    bool ok() const { return root && errors.empty(); }
};

/// Instantiate, giving every error found too (content checks).
InstantiateResult InstantiateChecked(const Template& file, Transform* parent = nullptr);

}  // namespace engine::assets

namespace engine {

/// Builds a template's objects under `parent` (null: a root of the active scene), with the local
/// placement the file gives. The root is named like the file's root plus "(Clone)". Awake and
/// OnEnable of every new component run before this returns. Errors are logged.
GameObject* Instantiate(const assets::Template& file, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const assets::Template& file, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
