/*
 * Makes copies of a template file in the scene. The public functions all go through Build, which
 * creates the tree inside a BuildScope, collects the errors and logs them after the scope has
 * closed. InstantiateChecked hands back the errors as well, while Instantiate gives only the root.
 */
#include "engine/assets/SceneFiles.h"
#include "engine/assets/detail/Internal.h"
#include "engine/assets/detail/TreeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::assets {
namespace {

InstantiateResult Build(const Template& file, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    InstantiateResult out;
    {
        // Callbacks wait for the end of the scope: the whole tree and its references come first.
        BuildScope scope;
        detail::TreeBuilder builder(file);
        auto roots = builder.Build(parent, 1);
        const std::size_t count = builder.RootCount();
        // No roots and an error already noted adds nothing more; no roots without an error, or two
        // roots, adds this message.
        if (count != 1 && (count > 1 || builder.errors().empty()))
            builder.Error("a template holds one root object; this file has " + std::to_string(count));
        out.errors = builder.errors();
        if (!roots.empty()) {
            out.root = roots.front();
            // Name and placement are set before the scope closes, so Awake already sees
            // "Hud(Clone)" at its final position.
            out.root->setName(out.root->name() + "(Clone)");
            if (position && rotation) out.root->transform()->SetPositionAndRotation(*position, *rotation);
        }
    }
    detail::LogErrors(out.errors);
    return out;
}

}  // namespace

InstantiateResult InstantiateChecked(const Template& file, Transform* parent) {
    return Build(file, parent, nullptr, nullptr);
}

}  // namespace engine::assets

namespace engine {

GameObject* Instantiate(const assets::Template& file, Transform* parent) {
    return assets::Build(file, parent, nullptr, nullptr).root;
}

GameObject* Instantiate(const assets::Template& file, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return assets::Build(file, parent, &position, &rotation).root;
}

}  // namespace engine
