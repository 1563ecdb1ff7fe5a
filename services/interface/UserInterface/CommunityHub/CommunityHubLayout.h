#pragma once
// The component on the root of the hub's layout template. For now the hub takes the whole screen
// and leaves the whole screen to the game: each update writes the game-area anchors (0, 0) and
// (1, 1) into the rectangles registered with the hub and tells the hub its layout changed. At most
// one update per frame, when something marked it. Main thread.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class CommunityHub;

class CommunityHubLayout final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "CommunityHubLayout";
    static void Describe(engine::assets::TypeBuilder<CommunityHubLayout>& t);

    void SetNeedsUpdateLayout() { _needsUpdateLayout = true; }
    bool NeedsUpdateLayout() const { return _needsUpdateLayout; }
    bool HandleSafeArea() const { return _handleSafeArea; }
    void SetHandleSafeArea(bool handle) { _handleSafeArea = handle; }

    glm::vec2 GameAreaAnchorMin() const { return _gameAreaAnchorMin; }
    glm::vec2 GameAreaAnchorMax() const { return _gameAreaAnchorMax; }

    /// The hub whose rectangles the layout writes and whose event it raises.
    void SetCommunityHub(CommunityHub* hub) { _hub = hub; }

protected:
    void LateUpdate() override;

private:
    CommunityHub* _hub = nullptr;
    bool _needsUpdateLayout = true;
    bool _handleSafeArea = true;
    glm::vec2 _gameAreaAnchorMin{0.0f, 0.0f};
    glm::vec2 _gameAreaAnchorMax{1.0f, 1.0f};
};

}  // namespace VelmoraNet::UserInterface
