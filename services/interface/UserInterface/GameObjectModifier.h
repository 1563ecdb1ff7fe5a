#pragma once
// GameObjectModifier: activates and deactivates scene objects by aspect or display mode, as its
// entries say (one flag per object, by index). Main thread.

#include <vector>

#include "engine/core/GameObject.h"
#include "services/interface/UserInterface/AspectModifier.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class GameObjectModifier final : public AspectModifier {
public:
    struct GameObjectSpecification {
        static void Describe(engine::assets::TypeBuilder<GameObjectSpecification>& t);
        bool active = true;
    };
    struct DisplayModeSpecification {
        static void Describe(engine::assets::TypeBuilder<DisplayModeSpecification>& t);
        DisplayMode displayMode = DisplayMode::Unknown;
        std::vector<GameObjectSpecification> specifications;  ///< by index of `_gameObjects`
    };
    struct AspectSpecification {
        static void Describe(engine::assets::TypeBuilder<AspectSpecification>& t);
        float aspect = 1.0f;
        std::vector<DisplayModeSpecification> displayModeSpecifications;
    };

    static void Describe(engine::assets::TypeBuilder<GameObjectModifier>& t);

    std::vector<engine::Ref<engine::GameObject>> _gameObjects;
    std::vector<AspectSpecification> aspectSpecifications;
    std::vector<DisplayModeSpecification> displayModeSpecifications;

protected:
    void SortAspects() override;
    void ApplyStrategy() override;

private:
    void Apply(const std::vector<DisplayModeSpecification>& entries);
};

}  // namespace VelmoraNet::UserInterface
