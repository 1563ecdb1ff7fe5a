#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/detail/DrawList.h"
#include "engine/ui/detail/UIParts.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

/// A widget type the toolkit does not know, one level below a known one.
class ShadedSprite : public UISprite {};
/// Not a part of the toolkit at all.
class Marker : public Behaviour {};

}  // namespace

// The per-type table must give GetComponent's answer for every mix of components, whatever type
// was seen first.
TEST(UIPartsTest, AgreesWithGetComponent) {
    UiWorld w;
    std::vector<GameObject*> objects;
    objects.push_back(GameObject::Create("nothing"));
    objects.back()->AddComponent<Marker>();
    objects.push_back(w.Child("sprite", {10, 10}));
    objects.back()->AddComponent<Marker>();
    objects.back()->AddComponent<ShadedSprite>();
    objects.push_back(w.Child("everything", {10, 10}));
    objects.back()->AddComponent<UIPanel>();
    objects.back()->AddComponent<UILabel>();
    EnsureCollider(objects.back());
    objects.push_back(w.Child("two widgets", {10, 10}));
    objects.back()->AddComponent<UISprite>();
    objects.back()->AddComponent<ShadedSprite>();
    for (GameObject* go : objects) {
        SCOPED_TRACE(go->name());
        const ui::detail::UIParts parts(*go);
        EXPECT_EQ(parts.rect(), go->GetComponent<UIRect>());
        EXPECT_EQ(parts.widget(), go->GetComponent<UIWidget>());
        EXPECT_EQ(parts.panel(), go->GetComponent<UIPanel>());
        EXPECT_EQ(parts.collider(), go->GetComponent<UICollider>());
    }
    EXPECT_EQ(ui::detail::UIParts(*objects[0]).rect(), nullptr);
    EXPECT_NE(ui::detail::UIParts(*objects[1]).widget(), nullptr);
}

// Parts added or removed after a frame show in the next frame's draw list and hit areas.
TEST(UIPartsTest, ChangedPartsShowInTheNextFrame) {
    UiWorld w;
    GameObject* go = w.Child("late", {100, 100});
    w.Step();
    const auto& list = w.root()->drawList();
    const glm::vec3 centre = w.root()->transform()->TransformPoint({0, 0, 0});
    EXPECT_EQ(list.widgetCount(), 0u);
    EXPECT_FALSE(list.Raycast(centre));

    auto* sprite = go->AddComponent<UISprite>();
    EnsureCollider(go);
    w.Step();
    EXPECT_EQ(list.widgetCount(), 1u);
    ASSERT_TRUE(list.Raycast(centre));
    EXPECT_EQ(list.Raycast(centre)->object, go);

    Destroy(sprite);
    Destroy(go->GetComponent<UICollider>());
    w.Step(2);
    EXPECT_EQ(list.widgetCount(), 0u);
    EXPECT_FALSE(list.Raycast(centre));
}
