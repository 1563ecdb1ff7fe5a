/*
 * Shows the fade as a texture stretched over the window, building its own interface root and
 * widget on the first draw, hiding the root whenever nothing is covered, and destroying it with
 * the component.
 */
#include "services/foundation/Foundation/ScreenFadeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace VelmoraNet::Foundation {

void ScreenFadeOverlay::Make() {
    engine::GameObject* rootObject = engine::GameObject::Create("ScreenFade", transform());
    root_ = rootObject->AddComponent<engine::ui::UIRoot>();
    engine::GameObject* fill = engine::GameObject::Create("Fade", rootObject->transform());
    texture_ = fill->AddComponent<engine::ui::UITexture>();
    engine::ui::UIRect* rect = engine::ui::EnsureRect(fill);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});  // the whole window, whatever its size
    rect->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

void ScreenFadeOverlay::DrawFade(const engine::TexturePtr& texture, float alpha, int depth) {
    if (!root_ || !texture_) Make();
    engine::GameObject* rootObject = root_->gameObject();
    // A null texture or an alpha of 0 hides the root, and the early return then leaves its order
    // and texture untouched.
    const bool covers = alpha > 0.0f && texture;
    if (rootObject->activeSelf() != covers) rootObject->SetActive(covers);
    if (!covers) return;
    root_->setSortingOrder(-depth);
    if (texture_->mainTexture() != texture.get()) texture_->setMainTexture(texture);
    texture_->setAlpha(alpha);
}

void ScreenFadeOverlay::OnDestroy() {
    // root_ is still null if nothing was ever drawn.
    if (engine::GameObject* go = root_ ? root_->gameObject() : nullptr) engine::Destroy(go);
}

}  // namespace VelmoraNet::Foundation
