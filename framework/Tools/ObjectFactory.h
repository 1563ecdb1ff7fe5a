#pragma once
// ObjectFactory: a new empty object named after T's full type name, carrying a T.

#include "engine/core/GameObject.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Tools {

class ObjectFactory {
public:
    template <class T>
    static T* CreateObject(engine::Transform* parent, const glm::vec3& localPosition, const glm::quat& localRotation,
                           const glm::vec3& localScale) {
        engine::GameObject* go = engine::GameObject::Create(QorTools::FullTypeName<T>());
        if (parent) go->transform()->SetParent(parent, true);
        go->transform()->setLocalPosition(localPosition);
        go->transform()->setLocalRotation(localRotation);
        go->transform()->setLocalScale(localScale);
        return go->AddComponent<T>();
    }
};

}  // namespace Qor::Tools
