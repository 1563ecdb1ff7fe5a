#pragma once
// The component on the root of the hub's layout template. When something marked it (contents,
// preferences, aspect or safe area) it lays the hub out again: it loads the contents' displayed
// parts into its container, places the headers in a corner and the tab contents in a side panel
// (landscape) or a top panel (portrait) with a tab bar and an expand/collapse button made from the
// hub's skin, and gives the rest of the screen (the game area) to the rectangles registered with the
// hub. The arithmetic is ComputeCommunityHubLayout. Main thread.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayoutContext.h"
#include "services/interface/UserInterface/CommunityHub/TabBar.h"

namespace engine {
class GameObject;
}
namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
}

namespace VelmoraNet::UserInterface {

class CommunityHub;
class CommunityHubContent;
class ExpandCollapseButton;

class CommunityHubLayout final : public engine::Behaviour {
public:
    using LayoutContext = CommunityHubLayoutContext;
    using DisplayMode = Foundation::Preferences::DisplayMode;
    static constexpr const char* _kModuleName = "CommunityHubLayout";
    static void Describe(engine::assets::TypeBuilder<CommunityHubLayout>& t);

    /// The full-screen rectangle everything is placed in; the component's own when unset.
    engine::Ref<engine::ui::UIRect> container;

    void SetNeedsUpdateLayout() { _needsUpdateLayout = true; }
    bool NeedsUpdateLayout() const { return _needsUpdateLayout; }
    bool HandleSafeArea() const { return _handleSafeArea; }
    void SetHandleSafeArea(bool handle);
    bool IsCollapsed() const { return _collapsed; }
    void SetIsCollapsed(bool collapsed) { SetIsCollapsed(collapsed, false); }
    /// Animated: the next re-layout slides the tab contents instead of placing them.
    void SetIsCollapsed(bool collapsed, bool animated);
    TabBar::TabAlignment TabBarAlignment() const { return _tabBarAlignment; }
    void SetTabBarAlignment(TabBar::TabAlignment alignment);

    /// The game area of the last re-layout; (0, 0) and (1, 1) before the first.
    glm::vec2 SafeAreaAnchorMin() const;
    glm::vec2 SafeAreaAnchorMax() const;
    glm::vec2 GameAreaAnchorMin() const { return SafeAreaAnchorMin(); }
    glm::vec2 GameAreaAnchorMax() const { return SafeAreaAnchorMax(); }
    const std::optional<LayoutContext>& Context() const { return _context; }

    /// As if the user chose the content's tab; nothing for a content that is not a tab content.
    void SelectTabContent(const std::shared_ptr<CommunityHubContent>& content);
    const std::shared_ptr<CommunityHubContent>& SelectedContentInTabs() const { return _selectedContent; }

    TabBar* tabBar() const { return _tabBar.get(); }
    ExpandCollapseButton* expandCollapseButton() const { return _button.get(); }

    /// The hub whose contents the layout shows and whose rectangles it writes.
    void SetCommunityHub(CommunityHub* hub) { _hub = hub; }
    /// One re-layout now; forced ignores the mark. The frame's own pass calls it unforced.
    void UpdateLayout(bool forced);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::ui::UIRect* Container() const;
    std::vector<std::shared_ptr<CommunityHubContent>> Contents() const;
    std::vector<std::shared_ptr<CommunityHubContent>> TabContents() const;
    const CommunityHubSkin* Skin() const;
    bool IsCollapsibleNow() const;

    void UpdateContentParenthood(bool fullReload);
    void ApplyLayout(const CommunityHubLayoutResult& result, const std::vector<std::shared_ptr<CommunityHubContent>>& tabs);
    void SetSelectedContent(const std::shared_ptr<CommunityHubContent>& content);
    void ChooseTab(int tag);
    void ToggleCollapsed() { SetIsCollapsed(!_collapsed, true); }
    void Transitions();

    void CreateButton();
    void CreateTabBar();
    void DestroyPart(engine::Ref<engine::GameObject>& root);

    engine::Ref<CommunityHub> _hub;
    std::optional<LayoutContext> _context;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::weak_ptr<CommunityHubContent>>> _transformToContent;
    bool _needsUpdateLayout = true;
    bool _animated = false;
    bool _collapsed = false;
    bool _handleSafeArea = true;
    glm::vec2 _safeAreaAnchorMin{0.0f, 0.0f};
    glm::vec2 _safeAreaAnchorMax{1.0f, 1.0f};
    float _aspect = 0.0f;
    DisplayMode _displayMode = DisplayMode::Unknown;
    glm::vec2 _containerSize{0.0f, 0.0f};
    std::shared_ptr<CommunityHubContent> _selectedContent;
    engine::Ref<engine::GameObject> _buttonRoot;
    engine::Ref<ExpandCollapseButton> _button;
    engine::Ref<engine::GameObject> _tabBarRoot;
    engine::Ref<TabBar> _tabBar;
    TabBar::TabAlignment _tabBarAlignment = TabBar::TabAlignment::Unknown;
};

}  // namespace VelmoraNet::UserInterface
