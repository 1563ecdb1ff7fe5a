/*
 * Rebuilds the hub's on-screen arrangement when something has marked it as stale, and otherwise
 * only slides the tab contents toward their last computed place. Each frame LateUpdate runs
 * UpdateLayout, which polls display mode, aspect and safe area, and on a mark reparents the
 * contents' parts, gathers sizes, calls ComputeCommunityHubLayout and applies the result. The
 * context kept from that result is the shared state: Transitions steers by it, and the hub's
 * registered rectangles take their anchors from it. The button and the tab bar are made per
 * display mode and feed user input back through ToggleCollapsed and ChooseTab, which only change
 * state and leave most placement to the next pass.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"
#include "services/interface/UserInterface/CommunityHub/ExpandCollapseButton.h"
#include "services/interface/UserInterface/CommunityHub/Tab.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;
namespace Rules = HubLayoutRules;

namespace {
// True as soon as one axis is off by more than the tolerance; a difference of exactly the
// tolerance still counts as equal.
bool Differs(glm::vec2 a, glm::vec2 b, float tolerance) {
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance;
}
}  // namespace

// Only these two fields can be set from a template; the rest of the state is built up at run time.
void CommunityHubLayout::Describe(engine::assets::TypeBuilder<CommunityHubLayout>& t) {
    t.Field("container", &CommunityHubLayout::container).Field("handleSafeArea", &CommunityHubLayout::_handleSafeArea);
}

engine::ui::UIRect* CommunityHubLayout::Container() const {
    return container ? container.get() : GetComponent<engine::ui::UIRect>();
}

// Returns a copy of the list, so the shared pointers in it keep the contents alive while a caller
// loops and reparents. Without a hub the list is empty and a pass lays out no contents.
std::vector<std::shared_ptr<CommunityHubContent>> CommunityHubLayout::Contents() const {
    return _hub ? _hub->CommunityHubContents() : std::vector<std::shared_ptr<CommunityHubContent>>{};
}

// Drops null entries as well as other layouts, which is why callers use the elements without a
// null check. The position in this list is the tab's tag, so ApplyLayout and ChooseTab must both
// take their order from here.
std::vector<std::shared_ptr<CommunityHubContent>> CommunityHubLayout::TabContents() const {
    std::vector<std::shared_ptr<CommunityHubContent>> tabs = Contents();
    std::erase_if(tabs, [](const auto& c) { return !c || c->DisplayedLayout() != CommunityHubContent::Layout::Tab; });
    return tabs;
}

const CommunityHubSkin* CommunityHubLayout::Skin() const {
    return _hub ? _hub->Skin() : nullptr;
}

// Uses the mode and aspect stored by the last UpdateLayout, not the current screen, so the answer
// is only fresh after those have been polled.
bool CommunityHubLayout::IsCollapsibleNow() const {
    return Rules::IsCollapsible(_displayMode, _aspect);
}

void CommunityHubLayout::SetHandleSafeArea(bool handle) {
    _handleSafeArea = handle;
    SetNeedsUpdateLayout();
}

// Only a real change marks the layout, but the animation flag is merged rather than overwritten: a
// plain call later in the same frame, such as the one in UpdateLayout, can't cancel a slide the
// user started. The flag lasts until the end of the next UpdateLayout.
void CommunityHubLayout::SetIsCollapsed(bool collapsed, bool animated) {
    if (collapsed != _collapsed) SetNeedsUpdateLayout();
    _collapsed = collapsed;
    _animated = _animated || animated;
    if (_button) _button->SetIsCollapsed(collapsed);
}

// The value is stored even without a bar, because CreateTabBar applies it to the next one it
// makes.
void CommunityHubLayout::SetTabBarAlignment(TabBar::TabAlignment alignment) {
    _tabBarAlignment = alignment;
    if (_tabBar) _tabBar->SetAlignment(alignment);
}

glm::vec2 CommunityHubLayout::SafeAreaAnchorMin() const {
    return _context ? _context->gameContentSafeAreaAnchorMin : glm::vec2(0.0f, 0.0f);
}

glm::vec2 CommunityHubLayout::SafeAreaAnchorMax() const {
    return _context ? _context->gameContentSafeAreaAnchorMax : glm::vec2(1.0f, 1.0f);
}

// The aspect survives a disable, so a later enable judges by the last polled value and may start
// collapsed in a mode other than Small.
void CommunityHubLayout::OnEnable() {
    SetNeedsUpdateLayout();
    // The stored aspect is 0 the first time: collapsed in Small, expanded otherwise.
    SetIsCollapsed(Rules::IsCollapsible(CurrentDisplayMode(), _aspect));
    if (Preferences* prefs = RootPreferences()) {
        // Both handlers only set the mark, so several changes within one frame cost a single pass
        // in LateUpdate. Each Add needs its matching Remove in OnDisable, or a second enable would
        // subscribe again.
        prefs->InterfaceOrientationDidChange.Add(this, &CommunityHubLayout::SetNeedsUpdateLayout);
        prefs->InterfaceDisplayModeDidChange.Add(this, &CommunityHubLayout::SetNeedsUpdateLayout);
    }
}

void CommunityHubLayout::OnDisable() {
    // While the application quits, neither the preferences nor the hub's rectangles are touched.
    if (Foundation::CoreApplication::IsQuitting()) return;
    if (Preferences* prefs = RootPreferences()) {
        prefs->InterfaceOrientationDidChange.Remove(this, &CommunityHubLayout::SetNeedsUpdateLayout);
        prefs->InterfaceDisplayModeDidChange.Remove(this, &CommunityHubLayout::SetNeedsUpdateLayout);
    }
    // Forced, because no LateUpdate will follow to pick up a mark. With the component no longer
    // active the pass loads and places nothing, yet it still refreshes the context and the hub's
    // rectangles for a layout without a panel.
    UpdateLayout(true);
}

// The order matters: the layout pass may replace the tabs and the context, the bar then updates
// the tabs it now has, and the slide heads for the new target in the same frame.
void CommunityHubLayout::LateUpdate() {
    UpdateLayout(false);
    if (_tabBar) _tabBar->UpdateTabs();
    Transitions();
}

// Polling comes first and runs on every call, since it can set the mark that the second half
// tests. A forced call runs the second half regardless of the mark.
void CommunityHubLayout::UpdateLayout(bool forced) {
    const bool live = isActiveAndEnabled();
    bool displayModeChanged = false;
    // The stored mode starts as Unknown, so the first pass with a known mode also takes this path
    // and makes the button and the bar.
    if (const DisplayMode mode = CurrentDisplayMode(); mode != _displayMode) {
        _displayMode = mode;
        // Both parts come from templates chosen by display mode, so they can't be carried over to
        // another mode. Their roots must be cleared here, because CreateButton and CreateTabBar
        // return early while a root is set.
        DestroyPart(_buttonRoot);
        DestroyPart(_tabBarRoot);
        _button = nullptr;
        _tabBar = nullptr;
        if (live) {
            CreateButton();
            CreateTabBar();
        }
        // Passed on as a full reload, so that the contents' parts are also loaded again for the
        // new mode.
        displayModeChanged = true;
        SetNeedsUpdateLayout();
    }

    Preferences* prefs = RootPreferences();
    const Preferences::Orientation orientation =
        prefs ? prefs->InterfaceOrientation() : Preferences::Orientation::Horizontal;
    const engine::Rect safe = engine::Screen::safeArea();
    // The aspect is that of the safe area when it is respected, otherwise the one the preferences
    // report. A safe area without height, or missing preferences, gives 0 instead of a division by
    // zero.
    const float aspect = _handleSafeArea ? (safe.height > 0.0f ? safe.width / safe.height : 0.0f)
                                         : (prefs ? prefs->Aspect() : 0.0f);
    engine::ui::UIRect* box = Container();
    const glm::vec2 containerSize = box ? box->size() : glm::vec2(0.0f);
    // Measured after the bar may have been replaced above, so the new bar's thickness counts in
    // this same pass. Without a bar or its background the thickness is 0.
    const float horizontalThickness = _tabBar && _tabBar->horizontalBackground ? _tabBar->horizontalBackground->height() : 0.0f;
    const float verticalThickness = _tabBar && _tabBar->verticalBackground ? _tabBar->verticalBackground->width() : 0.0f;
    const float thickness = Rules::TabBarIsHorizontal(_displayMode, orientation) ? horizontalThickness : verticalThickness;
    // The stored aspect moves only when the difference exceeds the tolerance, so tiny steps add up
    // against the old value and are noticed in the end. It is updated even if the change doesn't
    // matter, as the next comparison needs the latest value.
    if (std::fabs(aspect - _aspect) > Rules::kEpsilon) {
        if (Rules::AspectChangeMatters(_displayMode, orientation, _aspect, aspect, thickness, containerSize,
                                       _context.has_value()))
            SetNeedsUpdateLayout();
        _aspect = aspect;
    }
    // Converts the safe area from pixels to fractions of the screen. On a 2000 by 1000 screen a
    // safe area at x 100 with width 1800 and full height gives a minimum of (0.05, 0) and a
    // maximum of (0.95, 1). A screen with a zero side keeps the previous anchors.
    if (_handleSafeArea) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        if (w > 0.0f && h > 0.0f) {
            const glm::vec2 min{safe.x / w, safe.y / h};
            const glm::vec2 max{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
            if (Differs(min, _safeAreaAnchorMin, Rules::kEpsilon) || Differs(max, _safeAreaAnchorMax, Rules::kEpsilon)) {
                _safeAreaAnchorMin = min;
                _safeAreaAnchorMax = max;
                SetNeedsUpdateLayout();
            }
        }
    }

    if (forced || _needsUpdateLayout) {
        // Done before the mark is cleared, because expanding sets the mark again and would
        // otherwise cost an extra pass.
        if (!IsCollapsibleNow()) SetIsCollapsed(false);
        // The mark stays until the container's size holds still, so a resizing screen settles.
        if (!Differs(containerSize, _containerSize, 1.0f)) _needsUpdateLayout = false;
        // The stored size starts at 0, so the first pass with a real container leaves the mark set
        // and the next frame lays out once more with the same size before it settles.
        _containerSize = containerSize;

        // Must precede the input below: header heights are read from displayed parts, which may
        // only be loaded here.
        UpdateContentParenthood(displayModeChanged);

        CommunityHubLayoutInput in;
        in.displayMode = _displayMode;
        in.orientation = orientation;
        in.aspect = _aspect;
        in.safeMin = _safeAreaAnchorMin;
        in.safeMax = _safeAreaAnchorMax;
        in.containerSize = containerSize;
        in.horizontalBarThickness = horizontalThickness;
        in.verticalBarThickness = verticalThickness;
        const std::vector<std::shared_ptr<CommunityHubContent>> tabs = TabContents();
        in.tabContents = static_cast<int>(tabs.size());
        // Heights are scaled, so a part 80 high at a scale of 0.5 counts as 40. A header without a
        // part adds no entry, and ApplyLayout skips the same headers, which keeps its running
        // index in step with the results.
        for (const auto& content : Contents())
            if (content && content->DisplayedLayout() == CommunityHubContent::Layout::Header)
                if (engine::ui::UIRect* part = content->DisplayedContent())
                    in.headerHeights.push_back(part->height() * part->transform()->localScale().y);
        if (_button)
            if (auto* rect = _button->GetComponent<engine::ui::UIRect>()) in.buttonWidth = rect->width();
        in.collapsed = _collapsed;
        in.enabled = live;
        // An empty skin stands in when there is none, since the computation takes a reference and
        // reads the icon names from it.
        static const CommunityHubSkin kNoSkin;
        const CommunityHubSkin* skin = Skin();
        const CommunityHubLayoutResult result = ComputeCommunityHubLayout(in, skin ? *skin : kNoSkin);
        if (live) ApplyLayout(result, tabs);
        // Stored even when the layout isn't live, so the hub's rectangles below never read an
        // empty context.
        _context = result.context;

        if (CommunityHub* hub = _hub.get()) {
            for (const engine::Ref<engine::ui::UIRect>& rect : hub->TransformsToAutoLayout())
                if (rect) rect->SetAnchors(_context->gameContentSafeAreaAnchorMin, _context->gameContentSafeAreaAnchorMax);
            // Raised last, after the context and the registered rectangles hold their new values.
            hub->CallLayoutDidChangeEvent();
        }
    }
    // Cleared on every call, laid out or not, so an animation request never reaches a later,
    // unrelated pass.
    _animated = false;
}

// Brings the container's children in line with the contents in two steps: first it removes parts
// that no longer belong, or on a full reload all of them except the button and the bar, then it
// loads and attaches what is needed. Without a container nothing changes.
void CommunityHubLayout::UpdateContentParenthood(bool fullReload) {
    engine::ui::UIRect* box = Container();
    if (!box) return;
    const std::vector<std::shared_ptr<CommunityHubContent>> contents = Contents();
    engine::Transform* parent = box->transform();
    std::vector<engine::Transform*> children;
    // The children are copied first because detaching one changes the list being walked.
    for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
    for (engine::Transform* child : children) {
        engine::GameObject* go = child->gameObject();
        if (go == _buttonRoot.get() || go == _tabBarRoot.get()) continue;
        const bool current = std::any_of(contents.begin(), contents.end(), [child](const auto& c) {
            return c && c->DisplayedContent() && c->DisplayedContent()->transform() == child;
        });
        if (!fullReload && current) continue;
        // Any other child is detached, including one this layout never attached. Only a child with
        // an entry in the map also has its content told to dispose of the part.
        child->SetParent(nullptr, false);
        auto entry = std::find_if(_transformToContent.begin(), _transformToContent.end(),
                                  [go](const auto& e) { return e.first.get() == go; });
        if (entry == _transformToContent.end()) continue;
        // The map holds contents weakly, so one that has already been released is skipped and only
        // its entry goes.
        if (std::shared_ptr<CommunityHubContent> owner = entry->second.lock()) owner->DisposeDisplayedContent();
        _transformToContent.erase(entry);
    }
    // Catches entries whose part was destroyed elsewhere or whose content is gone, which the loop
    // over the children can't see.
    std::erase_if(_transformToContent, [](const auto& e) { return !e.first || e.second.expired(); });
    // A dying layout loads nothing: a part made now would be parented to a container on its way out.
    if (!isActiveAndEnabled()) return;
    for (const std::shared_ptr<CommunityHubContent>& content : contents) {
        if (!content) continue;
        content->LoadDisplayedContent(_displayMode);
        engine::ui::UIRect* part = content->DisplayedContent();
        // A part already in the container is left alone, which also prevents a second map entry
        // for it.
        if (!part || part->transform()->parent() == parent) continue;
        part->transform()->SetParent(parent, false);
        _transformToContent.emplace_back(part->gameObject(), content);
    }
}

// Writes a computed result to the scene. It expects the tab list the result was computed from,
// because contentIndex and the tags index into that list.
void CommunityHubLayout::ApplyLayout(const CommunityHubLayoutResult& result,
                                     const std::vector<std::shared_ptr<CommunityHubContent>>& tabs) {
    const LayoutContext& ctx = result.context;
    std::size_t header = 0;
    for (const auto& content : Contents()) {
        if (!content || content->DisplayedLayout() != CommunityHubContent::Layout::Header) continue;
        engine::ui::UIRect* part = content->DisplayedContent();
        // The index advances only for headers that have a part, matching how the heights were
        // collected.
        if (!part || header >= result.headers.size()) continue;
        const auto& place = result.headers[header++];
        part->SetAnchors(place.anchor, place.anchor);
        SetAnchoredPosition(*part, place.position);
    }

    // Dropping the selection here releases the content, and the bar is both emptied and hidden.
    if (tabs.empty()) {
        _selectedContent = nullptr;
        if (_tabBar) _tabBar->SetTabBarItems({});
        if (_tabBarRoot) _tabBarRoot->SetActive(false);
    } else {
        if (_tabBarRoot) _tabBarRoot->SetActive(result.tabBarShown);
        if (_tabBar) {
            _tabBar->SetIsHorizontal(result.tabBarHorizontal);
            if (auto* rect = _tabBar->GetComponent<engine::ui::UIRect>(); rect && result.tabBarShown) {
                rect->SetAnchors(result.tabBarAnchorMin, result.tabBarAnchorMax);
                rect->SetOffsets(result.tabBarOffsetMin, result.tabBarOffsetMax);
            }
        }
        // In an animated pass the panels keep their old place and Transitions moves them there
        // over the next frames. The headers, bar and button still jump at once.
        if (!_animated)
            for (const auto& content : tabs)
                if (engine::ui::UIRect* part = content->DisplayedContent()) {
                    part->SetAnchors(ctx.tabsAnchorMin, ctx.tabsAnchorMax);
                    part->SetOffsets(ctx.tabsOffsetMin, ctx.tabsOffsetMax);
                }
        if (_tabBar) {
            const CommunityHubSkin* skin = Skin();
            const engine::assets::Template* tabTemplate = skin ? skin->tabPrefabs.For(_displayMode).Get() : nullptr;
            std::vector<TabBarItem> items;
            // Tabs are instantiated anew on every pass. A template without a Tab component is
            // discarded and its item left out, so the bar may hold fewer items than the result
            // lists.
            for (const CommunityHubTabItem& spec : result.tabItems) {
                engine::GameObject* go = tabTemplate ? engine::Instantiate(*tabTemplate) : nullptr;
                Tab* tab = go ? go->GetComponent<Tab>() : nullptr;
                if (!tab) {
                    if (go) engine::Destroy(go);
                    continue;
                }
                std::optional<CommunityHubSkin::TabIcons> icons;
                // A negative index marks the extra expand/collapse item, which has no content and
                // brings its own icon.
                if (spec.contentIndex >= 0)
                    icons = tabs[static_cast<std::size_t>(spec.contentIndex)]->TabIcons();
                else
                    icons = CommunityHubSkin::TabIcons{spec.extraIcon, {}};
                tab->Setup(icons, _tabBar->toggleGroup, _tabBar->IsHorizontal());
                items.push_back({spec.tag, tab, go->GetComponent<engine::ui::UIRect>()});
            }
            _tabBar->SetTabBarItems(std::move(items));
        }
        // The selection survives as long as its content is still a tab; otherwise the first tab
        // takes over. With tabs A, B, C and B selected, removing A keeps B, now with tag 0.
        auto kept = std::find(tabs.begin(), tabs.end(), _selectedContent);
        const std::size_t index = kept != tabs.end() ? static_cast<std::size_t>(kept - tabs.begin()) : 0;
        SetSelectedContent(tabs[index]);
        if (_tabBar) _tabBar->SetSelectedItemTag(static_cast<int>(index));
    }

    if (_button) _button->SetIsCollapsed(result.collapsed);
    if (_buttonRoot) _buttonRoot->SetActive(result.buttonShown);
    if (result.buttonShown && _button)
        if (auto* rect = _button->GetComponent<engine::ui::UIRect>())
            SetPointPlacement(*rect, result.buttonAnchor, {1.0f, 1.0f}, result.buttonPosition);
}

// The last-sibling calls build an order: the selected part, then the tab bar, then, outside Small,
// the headers. Swapping them would change which one ends up last in the container.
void CommunityHubLayout::SetSelectedContent(const std::shared_ptr<CommunityHubContent>& content) {
    _selectedContent = content;
    const std::vector<std::shared_ptr<CommunityHubContent>> contents = Contents();
    if (content) {
        if (engine::ui::UIRect* part = content->DisplayedContent()) part->transform()->SetAsLastSibling();
        if (_tabBarRoot) _tabBarRoot->transform()->SetAsLastSibling();
        if (_displayMode != DisplayMode::Small)
            for (const auto& c : contents)
                if (c && c->DisplayedLayout() == CommunityHubContent::Layout::Header)
                    if (engine::ui::UIRect* part = c->DisplayedContent()) part->transform()->SetAsLastSibling();
    }
    for (const auto& c : contents) {
        // The selected part is switched on and those with Inactive background activity are
        // switched off. Any other part keeps its present state, so it may stay active behind the
        // selection.
        if (!c || c->DisplayedLayout() != CommunityHubContent::Layout::Tab) continue;
        engine::ui::UIRect* part = c->DisplayedContent();
        if (!part) continue;
        if (c == content)
            part->gameObject()->SetActive(true);
        else if (c->BackgroundActivity() == CommunityHubContent::ActivityType::Inactive)
            part->gameObject()->SetActive(false);
    }
}

// Tags from 0 up to the tab count select a content and expand a collapsed hub with a slide. Any
// other tag toggles the hub: with 3 tabs the extra item carries tag 4 and lands there.
void CommunityHubLayout::ChooseTab(int tag) {
    const std::vector<std::shared_ptr<CommunityHubContent>> tabs = TabContents();
    if (tag >= 0 && tag < static_cast<int>(tabs.size())) {
        SetSelectedContent(tabs[static_cast<std::size_t>(tag)]);
        if (_collapsed) SetIsCollapsed(false, true);
    } else {
        ToggleCollapsed();
    }
}

// Goes through ChooseTab, so a collapsed hub also expands. A content missing from the tab list
// changes nothing.
void CommunityHubLayout::SelectTabContent(const std::shared_ptr<CommunityHubContent>& content) {
    const std::vector<std::shared_ptr<CommunityHubContent>> tabs = TabContents();
    auto found = std::find(tabs.begin(), tabs.end(), content);
    if (found != tabs.end()) ChooseTab(static_cast<int>(found - tabs.begin()));
}

// Each frame covers a share of the remaining distance, ten times the frame time: at 60 frames per
// second about a sixth, and from 0.1 seconds upward all of it. The clamp keeps a long frame from
// overshooting.
void CommunityHubLayout::Transitions() {
    if (!_context) return;
    const float f = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    const LayoutContext& ctx = *_context;
    for (const auto& content : TabContents()) {
        engine::ui::UIRect* part = content->DisplayedContent();
        if (!part) continue;
        const glm::vec2 aMin = part->anchorMin(), aMax = part->anchorMax();
        const glm::vec2 oMin = part->offsetMin(), oMax = part->offsetMax();
        // Parts placed directly by ApplyLayout match exactly and are skipped, so an idle hub
        // writes no rectangles.
        if (aMin == ctx.tabsAnchorMin && aMax == ctx.tabsAnchorMax && oMin == ctx.tabsOffsetMin && oMax == ctx.tabsOffsetMax)
            continue;
        part->SetAnchors(aMin + f * (ctx.tabsAnchorMin - aMin), aMax + f * (ctx.tabsAnchorMax - aMax));
        part->SetOffsets(oMin + f * (ctx.tabsOffsetMin - oMin), oMax + f * (ctx.tabsOffsetMax - oMax));
    }
}

namespace {
/// The skin's template of the mode instantiated in the container, with its component; null (the
/// instance discarded and `incomplete` logged) when either is missing.
template <class T>
T* MakePart(const CommunityHubSkin* skin, CommunityHubSkin::PerDisplayModeGameObject CommunityHubSkin::*templates,
            Foundation::Preferences::DisplayMode mode, engine::ui::UIRect* box, const char* incomplete) {
    // The pointer to member picks which set of templates to read, so the button and the bar share
    // this code. A missing skin or container ends in the same log as a missing component.
    const engine::assets::Template* file = skin ? (skin->*templates).For(mode).Get() : nullptr;
    engine::GameObject* go = file && box ? engine::Instantiate(*file, box->transform()) : nullptr;
    T* part = go ? go->GetComponent<T>() : nullptr;
    if (!part) {
        VelmLogger::Debug(CommunityHubLayout::_kModuleName, std::string_view(incomplete));
        if (go) engine::Destroy(go);
    }
    return part;
}
}  // namespace

void CommunityHubLayout::CreateButton() {
    if (_buttonRoot) return;
    ExpandCollapseButton* button = MakePart<ExpandCollapseButton>(
        Skin(), &CommunityHubSkin::expandCollapseButtonPrefabs, _displayMode, Container(),
        "Incomplete ExpandCollapseButton Prefab");
    if (!button) return;
    // The new button starts in the current state, since it may be made long after the last
    // SetIsCollapsed.
    button->SetIsCollapsed(_collapsed);
    button->onExpandCollapseButtonClicked.Add(this, &CommunityHubLayout::ToggleCollapsed);
    _buttonRoot = button->gameObject();
    _button = button;
}

void CommunityHubLayout::CreateTabBar() {
    if (_tabBarRoot) return;
    TabBar* bar = MakePart<TabBar>(Skin(), &CommunityHubSkin::tabBarPrefabs, _displayMode, Container(),
                                   "Incomplete TabBar Prefab");
    if (!bar) return;
    // While no alignment was set in code, the first bar's own one is adopted; from then on it is
    // carried over to bars made for other display modes.
    if (_tabBarAlignment == TabBar::TabAlignment::Unknown)
        _tabBarAlignment = bar->Alignment();
    else
        bar->SetAlignment(_tabBarAlignment);
    bar->OnTabBarDidSelectItem.Add(this, &CommunityHubLayout::ChooseTab);
    _tabBarRoot = bar->gameObject();
    _tabBar = bar;
}

void CommunityHubLayout::DestroyPart(engine::Ref<engine::GameObject>& root) {
    if (engine::GameObject* go = root.get()) {
        // Detached first so that the container's child list no longer holds it when
        // UpdateContentParenthood walks the list later in the same pass.
        go->transform()->SetParent(nullptr, false);
        engine::Destroy(go);
    }
    root = nullptr;
}

}  // namespace VelmoraNet::UserInterface
