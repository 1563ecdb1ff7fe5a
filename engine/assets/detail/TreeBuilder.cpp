/*
 * Turns the token tape of a scene or template file into game objects. Build walks the "objects"
 * list; BuildObject makes one object, reads its members and then recurses into its children, while
 * an entry with a template goes through BuildCopy and CopyTemplate to a nested TreeBuilder. Errors
 * gather in ctx_, whose object and field scopes say where they belong, so the scopes are set
 * before an error is recorded. A bad value is recorded and the build goes on. References are
 * resolved last, once the roots exist.
 */
#include "engine/assets/detail/TreeBuilder.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/detail/Internal.h"
#include "engine/assets/ValueTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::assets::detail {
namespace {

// The files being built, outermost first: a template that copies one of them would never end.
std::vector<std::string>& FilesBeingBuilt() {
    static std::vector<std::string> files;  // main thread only, as every build
    return files;
}

// Lists the file for the length of one Build, whichever return ends it. Builds nest strictly, so
// pop_back removes this object's own entry; a copy would pop a second one.
struct BuildingFile {
    explicit BuildingFile(const std::string& file) { FilesBeingBuilt().push_back(file); }
    ~BuildingFile() { FilesBeingBuilt().pop_back(); }
    BuildingFile(const BuildingFile&) = delete;
    BuildingFile& operator=(const BuildingFile&) = delete;
};

}  // namespace

// Keeps references to the file and its tape, so the file must outlive the builder.
TreeBuilder::TreeBuilder(const TreeFile& file)
    : file_(file), tape_(file.tape()), ctx_(file.file(), /*allowReferences=*/true) {}

void TreeBuilder::Error(std::string message) {
    ctx_.SetObjectPath({});
    ctx_.Error(std::move(message));
}

const Json& TreeBuilder::Value(std::size_t index) {
    const JsonTape::Kind kind = tape_.kind(index);
    Json& out = scratch_[kind == JsonTape::Kind::String ? 0 : kind == JsonTape::Kind::BeginArray ? 1 : 2];
    tape_.Fill(index, out);
    return out;
}

const TypeInfo* TreeBuilder::FindType(std::string_view name) {
    // Files name few types many times: look each spelling up in the registry once.
    auto [it, added] = types_.try_emplace(name, nullptr);
    // Unknown names stay in the map as null, so a misspelt type used a hundred times still costs
    // one lookup. The keys are views into the tape's text, not copies.
    if (added) it->second = Registry::Find(name);
    return it->second;
}

void TreeBuilder::WrongType(std::string_view expected, std::size_t value) {
    ctx_.Error("expected " + std::string(expected) + ", got " + tape_.TypeName(value));
}

// 0 can mean no list because token 0 is the root value itself. An "objects" member of another kind
// also gives 0, so Build looks it up again to tell a wrong list from a missing one.
std::size_t TreeBuilder::ObjectsList() const {
    if (tape_.size() == 0 || !tape_.IsObject(0)) return 0;
    const std::size_t list = tape_.FindMember(0, "objects");
    return list && tape_.IsArray(list) ? list : 0;
}

std::size_t TreeBuilder::RootCount() const {
    const std::size_t list = ObjectsList();
    return list ? tape_[list].b : 0;
}

std::vector<GameObject*> TreeBuilder::Build(Transform* parent, std::size_t maxRoots) {
    BuildingFile building(file_.file());
    top_ = parent ? parent->gameObject() : nullptr;
    roots_.clear();
    if (tape_.size() == 0 || !tape_.IsObject(0)) {
        WrongType("an object with an \"objects\" list", 0);
        return roots_;
    }
    tape_.ForEachMember(0, [&](std::string_view key, std::size_t value) {
        if (key == "objects") return;
        ReadContext::FieldScope at(ctx_, key);
        ctx_.Error("unknown field");
        (void)value;
    });
    const std::size_t list = ObjectsList();
    if (!list) {
        ReadContext::FieldScope at(ctx_, "objects");
        if (std::size_t found = tape_.FindMember(0, "objects")) WrongType("a list of objects", found);
        else ctx_.Error("the file has no \"objects\" list");
        return roots_;
    }
    tape_.ForEachElement(list, [&](std::size_t i, std::size_t value) {
        // ForEachElement cannot be stopped early, so entries past the limit are passed over here.
        // Only built roots count: with maxRoots 1, a number followed by two objects gives one
        // error and the first object.
        if (roots_.size() >= maxRoots) return;
        ctx_.SetObjectPath({});
        if (!tape_.IsObject(value)) {
            ReadContext::FieldScope objects(ctx_, "objects");
            ReadContext::FieldScope at(ctx_, i);
            return WrongType("an object", value);
        }
        roots_.push_back(BuildObject(value, parent));
    });
    ctx_.SetObjectPath({});
    // Only now are the roots complete, so an object may refer to one listed after it. Find looks
    // through this builder's roots_ alone, which keeps a template's references inside its own
    // copy.
    ctx_.ResolveReferences([this](std::string_view path) { return Find(path); });
    return roots_;
}

// For "Hall/Ceiling/Lamp" the head is "Hall" and Transform::Find gets "Ceiling/Lamp". The first
// root with the name decides: if the rest is not found below it, a second root of that name is not
// tried.
GameObject* TreeBuilder::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

// Callers have checked that the token is an object. The name is looked up ahead of the other
// members because Create needs it; a name of the wrong kind is reported after Create, when ctx_
// has an object to place it on.
GameObject* TreeBuilder::BuildObject(std::size_t object, Transform* parent) {
    if (tape_.FindMember(object, "template")) return BuildCopy(object, parent);
    std::string name = "GameObject";
    const std::size_t nameAt = tape_.FindMember(object, "name");
    const bool badName = nameAt && tape_.kind(nameAt) != JsonTape::Kind::String;
    if (nameAt && !badName) name = std::string(tape_.Text(nameAt));
    GameObject* go = GameObject::Create(std::move(name), parent);
    ctx_.SetObject(go, top_);
    if (badName) {
        ReadContext::FieldScope at(ctx_, "name");
        WrongType("string", nameAt);
    }
    // Children last, so this object's own members (and errors) come first.
    std::size_t children = 0;
    tape_.ForEachMember(object, [&](std::string_view key, std::size_t value) {
        if (key == "children") {
            children = value;
        } else if (key != "name") {
            ReadObjectMember(*go, key, value);
        }
    });
    if (!children) return go;
    if (!tape_.IsArray(children)) {
        ctx_.SetObject(go, top_);
        ReadContext::FieldScope at(ctx_, "children");
        WrongType("a list of objects", children);
        return go;
    }
    tape_.ForEachElement(children, [&](std::size_t i, std::size_t value) {
        if (tape_.IsObject(value)) {
            BuildObject(value, go->transform());
            return;
        }
        // Building an earlier child moved ctx_ to that child, so it is set back to this object
        // before the error.
        ctx_.SetObject(go, top_);
        ReadContext::FieldScope at(ctx_, "children");
        ReadContext::FieldScope item(ctx_, i);
        WrongType("an object", value);
    });
    return go;
}

// Expects an entry with a "template" member, as BuildObject has checked, so pathAt is not 0. The
// copy is made first: errors need an object to be placed on, and the entry's members go over the
// template's.
GameObject* TreeBuilder::BuildCopy(std::size_t entry, Transform* parent) {
    const std::size_t nameAt = tape_.FindMember(entry, "name");
    const bool badName = nameAt && tape_.kind(nameAt) != JsonTape::Kind::String;
    const std::size_t pathAt = tape_.FindMember(entry, "template");
    const bool badPath = tape_.kind(pathAt) != JsonTape::Kind::String;

    // CopyTemplate writes this only when something went wrong, and a bad path skips the call, so a
    // text left by an earlier entry has to go first.
    copyError_.clear();
    GameObject* go = badPath ? nullptr : CopyTemplate(tape_.Text(pathAt), parent);
    // A copy that cannot be made leaves an empty object of the entry's name, so the rest of the
    // file keeps its shape and its own references still resolve.
    if (!go) go = GameObject::Create(badPath ? std::string("GameObject") : AssetNameOf(tape_.Text(pathAt)), parent);
    if (nameAt && !badName) go->setName(std::string(tape_.Text(nameAt)));
    ctx_.SetObject(go, top_);
    if (badName) {
        ReadContext::FieldScope at(ctx_, "name");
        WrongType("string", nameAt);
    }
    if (badPath) {
        ReadContext::FieldScope at(ctx_, "template");
        WrongType("the path of a template file", pathAt);
    } else if (!copyError_.empty()) {
        // Tested apart from the null result: a template with two roots gives its first root and an
        // error as well.
        ReadContext::FieldScope at(ctx_, "template");
        ctx_.Error(std::move(copyError_));
    }
    // The entry may place and switch the copy; its contents are the template's.
    tape_.ForEachMember(entry, [&](std::string_view key, std::size_t value) {
        if (key == "name" || key == "template") return;
        // ReadTransform sets just the members it finds, so an entry with only a position keeps the
        // template's rotation and scale.
        if (key == "active" || key == "transform" || key == "tag" || key == "layer") return ReadObjectMember(*go, key, value);
        ctx_.SetObject(go, top_);
        ReadContext::FieldScope at(ctx_, key);
        ctx_.Error("unknown field (a template copy takes name, tag, layer, active and transform)");
    });
    return go;
}

GameObject* TreeBuilder::CopyTemplate(std::string_view path, Transform* parent) {
    auto file = Resources::TryLoad<Template>(path);
    if (!file) {
        copyError_ = "no template '" + std::string(path) + "': " + file.error().message;
        return nullptr;
    }
    const Template& copy = *file.value();
    auto& building = FilesBeingBuilt();
    // If S copies A, A copies B and B copies A, the list is S, A, B here and the message reads A
    // -> B -> A. Using one template twice side by side passes, as its entry is gone once its build
    // returns.
    if (std::find(building.begin(), building.end(), copy.file()) != building.end()) {
        std::string chain;
        for (auto it = std::find(building.begin(), building.end(), copy.file()); it != building.end(); ++it)
            chain += *it + " -> ";
        copyError_ = "the template '" + copy.file() + "' copies itself: " + chain + copy.file();
        return nullptr;
    }
    // A separate builder has its own roots_ and ctx_, so equal names in the template and the outer
    // file do not mix; its errors are then appended to this builder's.
    TreeBuilder inner(copy);
    auto roots = inner.Build(parent, 1);
    ctx_.Append(inner.errors());
    // More than one root is always reported. None is reported only if the inner build recorded
    // nothing: an empty "objects" list gives count 0 and no errors, while a missing list already
    // has its message.
    if (const std::size_t count = inner.RootCount(); count != 1 && (count > 1 || inner.errors().empty()))
        copyError_ = "a template holds one root object; '" + copy.file() + "' has " + std::to_string(count);
    return roots.empty() ? nullptr : roots.front();
}

void TreeBuilder::ReadObjectMember(GameObject& go, std::string_view key, std::size_t value) {
    ctx_.SetObject(&go, top_);
    // Components go off before the scope below opens, because BuildComponent places its messages
    // at "components[i]" or "Type.field" by itself.
    if (key == "components") return BuildComponents(go, value);
    ReadContext::FieldScope at(ctx_, key);
    if (key == "tag") {
        // The local starts from the object's present value, so what the reader leaves untouched is
        // written back unchanged; the branches below do the same.
        std::string tag = go.tag();
        ReadValue(value, tag);
        go.setTag(std::move(tag));
    } else if (key == "layer") {
        int layer = go.layer();
        ReadValue(value, layer);
        go.setLayer(layer);
    } else if (key == "active") {
        bool active = go.activeSelf();
        ReadValue(value, active);
        go.SetActive(active);  // inside the build: no callbacks yet
    } else if (key == "transform") {
        ReadTransform(go, value);
    } else {
        ctx_.Error("unknown field");
    }
}

void TreeBuilder::ReadTransform(GameObject& go, std::size_t value) {
    if (!tape_.IsObject(value)) return WrongType("a transform {\"position\", \"rotation\", \"scale\"}", value);
    Transform* t = go.transform();
    if (tape_.FindMember(value, "rotation") && tape_.FindMember(value, "euler"))
        ctx_.Error("give \"rotation\" or \"euler\", not both");
    tape_.ForEachMember(value, [&](std::string_view key, std::size_t v) {
        ReadContext::FieldScope at(ctx_, key);
        if (key == "position") {
            glm::vec3 p = t->localPosition();
            ReadValue(v, p);
            t->setLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q = t->localRotation();
            ReadValue(v, q);
            t->setLocalRotation(q);
        } else if (key == "euler") {
            glm::vec3 e = t->localEulerAngles();
            ReadValue(v, e);
            t->setLocalEulerAngles(e);
        } else if (key == "scale") {
            glm::vec3 s = t->localScale();
            ReadValue(v, s);
            t->setLocalScale(s);
        } else {
            ctx_.Error("unknown field");
        }
    });
}

void TreeBuilder::BuildComponents(GameObject& go, std::size_t list) {
    if (!tape_.IsArray(list)) {
        ReadContext::FieldScope at(ctx_, "components");
        return WrongType("a list of components", list);
    }
    tape_.ForEachElement(list, [&](std::size_t i, std::size_t value) { BuildComponent(go, value, i); });
}

void TreeBuilder::BuildComponent(GameObject& go, std::size_t value, std::size_t index) {
    const TypeInfo* type = nullptr;
    {
        // Problems with the component itself are placed at "components[i]"; its fields at "Type.field".
        ReadContext::FieldScope list(ctx_, "components");
        ReadContext::FieldScope at(ctx_, index);
        // Each check in this block returns before New is called, so a bad entry adds no component
        // to the object.
        if (!tape_.IsObject(value)) return WrongType("a component {\"type\": ...}", value);
        const std::size_t typeAt = tape_.FindMember(value, "type");
        if (!typeAt || tape_.kind(typeAt) != JsonTape::Kind::String) return ctx_.Error("a component needs a \"type\"");
        const std::string_view typeName = tape_.Text(typeAt);
        type = FindType(typeName);
        if (!type) return ctx_.Error("unknown component type '" + std::string(typeName) + "'");
        if (type->category() != TypeCategory::Component)
            return ctx_.Error("'" + std::string(typeName) + "' is not a component type");
        if (!type->creatable())
            return ctx_.Error("component type '" + std::string(typeName) + "' cannot be created (abstract)");
    }
    Component* c = go.AddComponent(type->New<Component>(), *type->componentInfo());
    if (!c) return;
    // The field readers take an untyped pointer, so FromRoot first turns the Component pointer
    // into the one they get as self.
    void* self = type->FromRoot(static_cast<Component*>(c));
    ReadContext::FieldScope owner(ctx_, type->name());
    tape_.ForEachMember(value, [&](std::string_view key, std::size_t v) {
        if (key == "type") return;
        ReadContext::FieldScope at(ctx_, key);
        // Taken before the registered fields are searched, so a field registered under this name
        // is not reached.
        if (key == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b) return ctx_.Error("unknown field");
            bool on = b->enabled();
            ReadValue(v, on);
            b->setEnabled(on);  // inside the build: no callbacks yet
            return;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) return ctx_.Error("unknown field");
        field->read(ctx_, Value(v), self);
    });
}

}  // namespace engine::assets::detail
