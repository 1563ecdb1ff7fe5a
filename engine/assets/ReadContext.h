#pragma once
// ReadContext: the state of reading one content file. It knows where reading is (the file, the
// object path, the field path), collects errors there, and holds the references to objects of the
// file until the whole file is built. Value readers (ValueTraits) get one; main thread only.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadError.h"

namespace engine {
class GameObject;
}

namespace engine::assets {

using Json = nlohmann::json;
class TypeInfo;

/// How a C++ type is read from a file. Specialize for new value kinds:
///   template <> struct ValueTraits<FsmFloat> {
///       static std::string Name() { return "FsmFloat"; }
///       static void Read(ReadContext& ctx, const Json& value, FsmFloat& out);
///       static void Remap(FsmFloat& value, const CloneMap& map);  // optional: only for types holding references
///   };
template <class T>
struct ValueTraits;

class ReadContext {
public:
    /// `file` names the file in messages. Without `allowReferences` (data assets) a reference to an
    /// object is an error, since there is no tree to point into.
    ReadContext(std::string file, bool allowReferences);
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& file() const { return file_; }
    /// The object being read, as its path in the file ("Canvas/Panel").
    void SetObjectPath(std::string path) {
        objectPath_ = std::move(path);
        object_ = nullptr;
    }
    /// The object being read, by pointer: its path is worked out from its parents (up to, not
    /// including, `top`, the parent the file was built under) only when a message needs it.
    void SetObject(const GameObject* object, const GameObject* top) {
        object_ = object;
        top_ = top;
    }
    std::string objectPath() const { return object_ ? PathOf(object_, top_) : objectPath_; }
    /// "Door.parts[1].weight" for the current place.
    std::string fieldPath() const;

    /// Pushes a field name (or an index) onto the field path while it lives. The name must outlive it.
    class FieldScope {
    public:
        FieldScope(ReadContext& ctx, std::string_view name);
        FieldScope(ReadContext& ctx, std::size_t index);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        ReadContext& ctx_;
    };

    /// Records an error at the current place.
    void Error(std::string message);
    /// Records "expected <expected>, got <the value's JSON type>".
    void WrongType(std::string_view expected, const Json& got);

    /// Reads `value` into `target` with its ValueTraits. On an error `target` keeps what it had.
    /// Readers get values that live only for the call: they never keep a reference to one.
    template <class T>
    void Read(const Json& value, T& target) {
        ValueTraits<T>::Read(*this, value, target);
    }

    /// Reads the members of a JSON object into the described fields of `self` (an object of `type`,
    /// as that type). Members named in `reserved` are skipped; other unknown members are errors.
    /// The caller pushes the owner's name first when messages should show it ("Door.speed").
    void ReadFields(const TypeInfo& type, void* self, const Json& object,
                    std::initializer_list<std::string_view> reserved = {});

    /// Whether references to objects can be taken here (not in data assets nor through properties).
    bool CanReference() const { return allowReferences_ && blockedReferences_ == 0; }
    /// Blocks references while it lives (values read into temporaries, such as properties).
    class ReferenceBlock {
    public:
        explicit ReferenceBlock(ReadContext& ctx) : ctx_(ctx) { ++ctx_.blockedReferences_; }
        ~ReferenceBlock() { --ctx_.blockedReferences_; }
        ReferenceBlock(const ReferenceBlock&) = delete;
        ReferenceBlock& operator=(const ReferenceBlock&) = delete;

    private:
        ReadContext& ctx_;
    };

    /// Defers a reference to the object at `path` (from the file's roots, "Canvas/Panel/Button")
    /// until the whole file is built. `assign` gets the object and gives an empty string, or why the
    /// object does not fit ("it has no Door component"); either failure is an unresolved reference
    /// reported at the place of this call. The target `assign` writes to must stay where it is.
    void ResolveLater(std::string path, std::function<std::string(GameObject&)> assign);

    /// Resolves every deferred reference; `find` maps a path of the file to its object (or null).
    void ResolveReferences(const std::function<GameObject*(std::string_view path)>& find);

    /// Takes over the errors of another file read on the way (a template copied into this one).
    void Append(const std::vector<LoadError>& errors) { errors_.insert(errors_.end(), errors.begin(), errors.end()); }

    const std::vector<LoadError>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

private:
    struct Segment {
        std::string_view name;
        std::size_t index = 0;
        bool isIndex = false;
    };
    struct Deferred {
        std::string path;
        std::function<std::string(GameObject&)> assign;
        const GameObject* object;  ///< where the reference was read (or null: `objectPath`)
        const GameObject* top;
        std::string objectPath;
        std::string field;
    };
    static std::string PathOf(const GameObject* object, const GameObject* top);

    std::string file_;
    std::string objectPath_;
    const GameObject* object_ = nullptr;
    const GameObject* top_ = nullptr;
    std::vector<Segment> segments_;
    std::vector<LoadError> errors_;
    std::vector<Deferred> deferred_;
    bool allowReferences_;
    int blockedReferences_ = 0;
};

}  // namespace engine::assets
