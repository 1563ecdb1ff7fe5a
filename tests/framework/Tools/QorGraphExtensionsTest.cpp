/*
 * Checks how GetComponent finds a component through a graph variable, which may hold the
 * component's object or the component itself, and that an unset, null or destroyed value gives
 * null.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "framework/Tools/QorGraphExtensions.h"

namespace {

class Target : public engine::Behaviour {};

TEST(QorGraphExtensionsTest, ComponentOfTheHeldObject) {
    engine::testing::HeadlessWorld world;
    auto* go = engine::GameObject::Create("node");
    auto* target = go->AddComponent<Target>();
    engine::fsm::Variable var("node", engine::fsm::VariableType::GameObject);
    EXPECT_EQ(QorGraphExtensions::GetComponent<Target>(&var), nullptr);  // unset
    var.Set(go);
    EXPECT_EQ(QorGraphExtensions::GetComponent<Target>(&var), target);
    EXPECT_EQ(QorGraphExtensions::GetComponent<Target>(nullptr), nullptr);
    engine::fsm::Variable obj("comp", engine::fsm::VariableType::Object);
    obj.Set(static_cast<engine::Component*>(target));
    EXPECT_EQ(QorGraphExtensions::GetComponent<Target>(&obj), target);
    // var is never cleared, so after the destruction the lookup itself has to give null instead of
    // a stale pointer.
    engine::DestroyImmediate(go);
    EXPECT_EQ(QorGraphExtensions::GetComponent<Target>(&var), nullptr);
}

}  // namespace
