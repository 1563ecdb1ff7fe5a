/*
 * Implements the non-template helpers for naming, parenting and copying scene objects, weighted
 * random choice, timing, and file work. The methods share no state and mostly stand alone. Bad
 * arguments are either answered with a neutral result or thrown as std::invalid_argument, and
 * failed file operations become std::runtime_error carrying the engine's message.
 */
#include "framework/Tools/QorTools.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

std::string QorTools::GetFullName(const engine::GameObject* obj) {
    if (!obj) throw std::invalid_argument("GetFullName: object is null");
    std::string name = obj->name();
    // Walks up the hierarchy and puts each ancestor in front: "Button", then "Panel/Button", then
    // "Root/Panel/Button".
    for (const engine::GameObject* p = obj->parentObject(); p; p = p->parentObject()) name = p->name() + "/" + name;
    return name;
}

bool QorTools::HasComponent(const engine::Component* comp, ComponentType componentType) {
    // A default-constructed ComponentType has no `matches` function, so it is answered with false
    // here instead of being called.
    if (!comp || !comp->gameObject() || !componentType.matches) return false;
    for (const auto& c : comp->gameObject()->components())
        if (const engine::Component& each = *c; each.IsAlive() && componentType.matches(each)) return true;
    return false;
}

void QorTools::ParentObject(engine::GameObject* parent, engine::GameObject* child) {
    ParentObject(parent, child, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

void QorTools::ParentObject(engine::GameObject* parent, engine::GameObject* child, const glm::vec3& localPosition,
                            const glm::quat& localRotation, const glm::vec3& localScale) {
    if (!child) return;
    // Without a parent the child keeps its place in the hierarchy and its layer, but the local
    // values below are still applied.
    if (parent) {
        child->transform()->SetParent(parent->transform(), false);
        child->setLayer(parent->layer());
    }
    child->transform()->setLocalPosition(localPosition);
    child->transform()->setLocalRotation(localRotation);
    child->transform()->setLocalScale(localScale);
}

engine::GameObject* QorTools::InstantiateAtWorld(engine::GameObject* parent, const engine::GameObject* templateObject,
                                                 const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    engine::GameObject* copy = engine::Instantiate(templateObject);
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(worldPosition, worldRotation);
    if (parent) {
        // Parenting comes after placement, and the true argument keeps that world placement. The
        // local scale is then set to 1, so the copy's size follows the parent's scale.
        copy->transform()->SetParent(parent->transform(), true);
        copy->transform()->setLocalScale(glm::vec3(1.0f));
        copy->setLayer(parent->layer());
    }
    return copy;
}

engine::GameObject* QorTools::Instantiate(const engine::GameObject* obj, const glm::vec3& position,
                                          const glm::quat& rotation, bool trimCloneSuffix) {
    engine::GameObject* copy = engine::Instantiate(obj);
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(position, rotation);
    if (trimCloneSuffix) {
        const std::string& n = copy->name();
        // Cuts the last 7 characters without looking at them, so a 12-character name keeps its
        // first 5; a name shorter than 7 becomes empty.
        copy->setName(n.size() >= 7 ? n.substr(0, n.size() - 7) : std::string());
    }
    return copy;
}

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string QorTools::GetUniqueName(const std::string& objectName, const std::vector<engine::GameObject*>* siblings,
                                    int duplicateCount) {
    if (!siblings) return objectName;
    // With "Tree" and "tree (1)" taken and a count of 0, this tries "Tree", then "Tree (1)", and
    // returns "Tree (2)". Zero and negative counts try the plain name.
    for (;; ++duplicateCount) {
        std::string candidate =
            duplicateCount <= 0 ? objectName : objectName + " (" + std::to_string(duplicateCount) + ")";
        bool taken = std::any_of(siblings->begin(), siblings->end(), [&](const engine::GameObject* s) {
            return s && EqualsIgnoreCase(s->name(), candidate);
        });
        if (!taken) return candidate;
    }
}

std::string QorTools::DottedName(std::string cppName) {
    std::string out;
    out.reserve(cppName.size());
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += cppName[i];
        }
    }
    return out;
}

int QorTools::GetRandomWeightedIndex(const std::vector<float>* weights) {
    if (!weights) throw std::invalid_argument("Weights cannot be null");
    float sum = 0.0f;
    for (float w : *weights) {
        if (w < 0.0f) throw std::invalid_argument("Weight cannot be negative");
        sum += w;
    }
    // With weights 1 and 3 the sum is 4: a draw of 0.5 returns index 0, while 2.5 passes the
    // running total of 1 and returns index 1.
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0.0f;
    for (std::size_t i = 0; i < weights->size(); ++i) {
        running += (*weights)[i];
        if (r <= running) return static_cast<int>(i);
    }
    // An empty list ends here, so callers must check for -1 before indexing.
    return -1;
}

bool QorTools::HasDelayElapsed(double timeLastChecked, double requiredDelay) {
    // `timeLastChecked` must be a reading of this same clock, not of game time.
    return engine::Time::realtimeSinceStartup() - timeLastChecked > requiredDelay;
}

engine::Routine QorTools::CoroutineAnimateLocalPosition(engine::Ref<engine::Transform> toAnimate, glm::vec3 finalPos,
                                                        float dur) {
    if (!toAnimate) co_return;
    const double start = engine::Time::time();
    const glm::vec3 from = toAnimate->localPosition();
    for (;;) {
        // Looked up again on every pass, since the transform can be destroyed while the routine
        // waits for the next frame.
        engine::Transform* t = toAnimate.get();
        if (!t) co_return;
        // With `dur` 2 and half a second gone this is 0.25. From 1 on, the branch below writes
        // `finalPos` itself, so a late frame does not overshoot.
        const double t01 = dur > 0.0f ? (engine::Time::time() - start) / dur : 1.0;
        if (t01 >= 1.0) {
            t->setLocalPosition(finalPos);
            co_return;
        }
        t->setLocalPosition(glm::mix(from, finalPos, static_cast<float>(std::clamp(t01, 0.0, 1.0))));
        co_await engine::NextFrame{};
    }
}

std::filesystem::path QorTools::GetWorkingDirectory() { return engine::Application::persistentDataPath(); }

void QorTools::CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destDir,
                             bool copySubDirectories, bool overwriteExistingFiles) {
    if (auto r = engine::files::CopyDirectory(sourceDir, destDir, copySubDirectories, overwriteExistingFiles); !r)
        throw std::runtime_error(r.error().message);
}

void QorTools::ObfuscateBytes(std::vector<std::uint8_t>& bytes, std::uint32_t key) {
    if (bytes.size() < 4) return;
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
                               static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
    // Applying the same key a second time restores the bytes, since exclusive-or undoes itself.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= k[i % 4];
}

void QorTools::ObfuscateFile(const std::filesystem::path& filePath, std::uint32_t key) {
    auto bytes = engine::files::ReadBytes(filePath);
    if (!bytes) throw std::runtime_error(bytes.error().message);
    // A failed read has thrown by now, before anything is written. Running the method again with
    // the same key brings the earlier content back.
    ObfuscateBytes(*bytes, key);
    std::string data(bytes->begin(), bytes->end());
    if (auto r = engine::files::WriteFileAtomic(filePath, data); !r) throw std::runtime_error(r.error().message);
}
