#pragma once
// What went wrong while reading a content file, and where: the file, the object path inside it and
// the field. Loading goes on without the faulty part; the errors are logged and handed back.

#include <string>
#include <vector>

namespace engine::assets {

struct LoadError {
    std::string file;        ///< as found under the resource folder, e.g. "Scenes/Title.scene.json"
    std::string objectPath;  ///< "Canvas/Panel/Button" as written in the file; empty outside objects
    std::string field;       ///< "Door.speed", "Door.parts[1].weight", "transform.position"; may be empty
    std::string message;     ///< "unknown field", "expected float, got string", ...

    /// "<file> (object '<path>', field '<field>'): <message>", leaving out the parts that are empty.
    std::string ToString() const;
};

/// "N error(s) in <file>; first: <first error>" (empty list: "no errors").
std::string Summarize(const std::vector<LoadError>& errors);

}  // namespace engine::assets
