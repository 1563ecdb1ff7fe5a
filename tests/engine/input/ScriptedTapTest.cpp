// A scripted tap, through the input state, the main camera and a ray cast, reaches the collider
// under it; a disabled collider is passed over. This is how board taps become node clicks.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Physics.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

constexpr std::uint32_t kNodesMask = 1u << 9;

/// Casts on each finger lifted, as the board's tap handler does.
class TapProbe : public Behaviour {
public:
    std::vector<std::string> hits;
    void Update() override {
        for (const Touch& t : Input::touches()) {
            if (t.phase != TouchPhase::Ended) continue;
            auto hit = Physics::RaycastFromScreen(*Camera::main(), t.position, 100.0f, kNodesMask);
            hits.push_back(hit ? hit->collider->name() : "-");
        }
    }
};

BoxCollider* Node(const char* name, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(9);
    go->transform()->setPosition(at);
    return go->AddComponent<BoxCollider>();
}

TEST(ScriptedTap, HitsTheColliderUnderItThroughTheCameraAndMissesADisabledOne) {
    testing::HeadlessHost host({.display = {.size = {800, 600}}});
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 0, -10});
    camObject->AddComponent<Camera>()->setOrthographicSize(3);  // 100 pixels a unit
    Node("Left", {-2, 0, 0});
    Node("Right", {2, 1, 0});
    Node("Cover", {2, 1, -1})->setEnabled(false);  // in front of Right, but disabled
    Node("Hidden", {0, -2, 0})->setEnabled(false);
    GameObject* offMask = GameObject::Create("Background");
    offMask->transform()->setPosition({0, 2, 0});
    offMask->AddComponent<BoxCollider>();  // layer 0: not a node
    auto* probe = GameObject::Create("Probe")->AddComponent<TapProbe>();

    // Window pixels from the top-left: (200, 300) is world (-2, 0); (600, 200) is (2, 1).
    host.PlayScript("1f tap 200 300\n3f tap 600 200\n5f tap 400 500\n7f tap 400 100\n9f tap 700 550\n");
    host.Step(12);
    EXPECT_EQ(probe->hits, (std::vector<std::string>{"Left", "Right", "-", "-", "-"}));
}

}  // namespace
}  // namespace engine
