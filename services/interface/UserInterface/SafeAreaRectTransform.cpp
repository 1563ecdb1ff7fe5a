/*
 * Keeps an element's anchors on the screen's safe area. Update polls the area each frame and
 * rewrites the anchors only when it has changed by more than a small tolerance.
 */
#include "services/interface/UserInterface/SafeAreaRectTransform.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Utils/MathUtils.h"

namespace VelmoraNet::UserInterface {

void SafeAreaRectTransform::Describe(engine::assets::TypeBuilder<SafeAreaRectTransform>&) {}

void SafeAreaRectTransform::Awake() {
    _rect = GetComponent<engine::ui::UIRect>();
}

void SafeAreaRectTransform::Update() {
    const engine::Rect area = engine::Screen::safeArea();
    if (Utils::MathUtils::Approximately(area, _lastSafeArea, 0.01f)) return;
    _lastSafeArea = area;
    engine::ui::UIRect* rect = _rect.get();
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    if (!rect || w <= 0.0f || h <= 0.0f) return;
    // Turns pixels into fractions of the screen: on 1000 x 2000, an area at (0, 100) sized 1000 x
    // 1800 gives anchors (0, 0.05) and (1, 0.95).
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace VelmoraNet::UserInterface
