/*
 * Routes static calls to the current drawer of a record type and manages the views cloned into its
 * grid. Initialize publishes the instance pointer that the static operations need, and Shutdown
 * clears it. Show and Hide check the state, call the virtual ImplShow or ImplHide, then lay the
 * grid out again. CreateNewView and RemoveView keep the item list, the grid and the click
 * subscriptions in step.
 */
#pragma once
// MenuViewManager<T>: the drawer that lists one mini view per record of type T in a grid and
// publishes its visibility. Every drawer starts hidden; its static operations act on the drawer
// of its T and do nothing (or give false) without one. Selection, tweening and locking are the
// subclasses' (the game's monster and item drawers).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PopupOptions.h"
#include "framework/GameView/GameViewButton.h"
#include "framework/GameView/MiniViewBase.h"
#include "framework/Tools/QorTools.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

// The instance pointer is a static of the template, so each T has its own. If two drawers share a
// T, the one initialized last receives the static calls.
template <class T>
class MenuViewManager : public SingletonBehaviour<MenuViewManager<T>> {
    using Base = SingletonBehaviour<MenuViewManager<T>>;

public:
    // D is the concrete drawer, so a subclass can call this from its own Describe and add further
    // fields to the same builder.
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_prefabItemView", &MenuViewManager::_prefabItemView)
            .Field("_largeItemView", &MenuViewManager::_largeItemView)
            .Field("_itemName", &MenuViewManager::_itemName)
            .Field("_buttonUnselect", &MenuViewManager::_buttonUnselect)
            .Field("_grid", &MenuViewManager::_grid);
    }

    using VisibilityChangedDelegate = engine::Event<bool>;
    VisibilityChangedDelegate VisibilityChanged;

    // --- static operations on the drawer of T ---
    static bool IsVisible() {
        MenuViewManager* m = _instance.get();
        // A drawer in either tween counts as visible, even if its object is inactive.
        return m && (m->gameObject()->activeInHierarchy() || m->IsTweening(true) || m->IsTweening(false));
    }
    static void Show() {
        MenuViewManager* m = _instance.get();
        // Since IsVisible covers both tweens, a Show during a closing tween is ignored, while Hide
        // below can still interrupt an opening one.
        if (!m || IsVisible() || m->IsTweening(true)) return;
        m->ImplShow();
        if (engine::ui::UIGrid* g = m->_grid.get()) g->Reposition();
    }
    static void Hide() {
        MenuViewManager* m = _instance.get();
        if (!m || !IsVisible() || m->IsTweening(false)) return;
        m->ImplHide();
        if (engine::ui::UIGrid* g = m->_grid.get()) g->Reposition();
    }
    static void ToggleVisibility() {
        // Goes straight to the virtual toggle, without the tween checks and grid layout of Show
        // and Hide.
        if (MenuViewManager* m = _instance.get()) m->ImplToggleVisibility();
    }
    static PopupStyle GetStyle() { return PopupStyle(); }
    static PopupPlacement GetPlacement() { return PopupPlacement(false, PopupPlacement::PopupCenterOn::Center, {}); }

    // --- instance operations ---
    void Initialize() override {
        // Another pass would empty the item list and hide a drawer already in use.
        if (_isInitialized) return;
        _instance = this;
        if (GameViewButton* b = _buttonUnselect.get()) {
            b->Clicked.Remove(this, &MenuViewManager::OnUnselectButtonClicked);
            b->Clicked.Add(this, &MenuViewManager::OnUnselectButtonClicked);
        }
        _items.clear();
        // Only reserves room; the list can grow past 32.
        _items.reserve(32);
        _isInitialized = true;
        // Deactivates directly instead of through ImplHide, so VisibilityChanged isn't raised for
        // the starting state.
        this->gameObject()->SetActive(false);  // every drawer starts hidden
    }
    void Shutdown() override {
        if (GameViewButton* b = _buttonUnselect.get()) b->Clicked.Remove(this, &MenuViewManager::OnUnselectButtonClicked);
        _prefabItemView.reset();
        // Clears the pointer only if it is still this drawer's, so a later drawer of the same T
        // stays reachable.
        if (_instance.get() == this) _instance.reset();
        Base::Shutdown();
    }
    // Subclasses with tweens override this: true asks about the opening direction, false about the
    // closing one.
    virtual bool IsTweening(bool /*forward*/) const { return false; }
    // An override that doesn't call this version has to activate the object and publish the change
    // itself.
    virtual void ImplShow() {
        this->gameObject()->SetActive(true);
        VisibilityChanged.Invoke(true);
    }
    virtual void ImplHide() {
        this->gameObject()->SetActive(false);
        VisibilityChanged.Invoke(false);
    }
    virtual void ImplToggleVisibility() {
        // Tests the whole hierarchy, so a drawer under an inactive parent counts as hidden and the
        // toggle shows it.
        if (this->gameObject()->activeInHierarchy()) ImplHide();
        else ImplShow();
    }
    // CreateNewView subscribes this virtual method, so a subclass's override gets the clicks
    // without subscribing again.
    virtual void OnMiniViewClicked(MiniViewBase<>* /*miniView*/) {}
    virtual void SelectMiniView(MiniViewBase<>* /*miniView*/, bool /*tween*/) {}
    virtual void UnselectSelection() {}
    virtual void OnUnselectButtonClicked(GameViewButton* /*button*/) {}

    /// A new mini view cloned from the template into the grid; null (with a warning) without a
    /// template, a grid, or a TView on the clone. The caller sets its model.
    template <class TView>
    TView* CreateNewView() {
        // Views can be requested before the normal start. Initializing here, before anything is
        // added, matters because Initialize clears the item list.
        if (!_isInitialized) Initialize();
        const engine::GameObject* prefab = _prefabItemView.get();
        if (!prefab) {
            engine::Log::Warning("No item prefab for this view manager");
            return nullptr;
        }
        engine::ui::UIGrid* grid = _grid.get();
        if (!grid) {
            engine::Log::Warning("No grid on this view manager");
            return nullptr;
        }
        engine::GameObject* clone = engine::Instantiate(prefab);
        TView* view = clone ? clone->GetComponent<TView>() : nullptr;
        if (!view) {
            engine::Log::Warning(DebugBehaviour::Formatted("Game object doesn't have {0} component!",
                                                           QorTools::FullTypeName<TView>()));
            return nullptr;
        }
        view->ViewClicked.Remove(this, &MenuViewManager::OnMiniViewClicked);
        view->ViewClicked.Add(this, &MenuViewManager::OnMiniViewClicked);
        grid->AddChild(clone->transform());
        _items.emplace_back(view);
        // Set after the clone joins the grid, so its local scale ends at 1 whatever the template
        // or the new parent left.
        clone->transform()->setLocalScale(glm::vec3(1.0f));
        return view;
    }
    void RemoveView(MiniViewBase<>* view) {
        if (!view) return;
        // The view is dropped from the list, the grid and the event before its object is
        // destroyed, as the later steps still use the pointer. A view that isn't in the list is
        // destroyed as well.
        std::erase_if(_items, [view](const engine::Ref<MiniViewBase<>>& v) { return v.get() == view; });
        if (engine::ui::UIGrid* g = _grid.get()) g->RemoveChild(view->transform());
        view->ViewClicked.Remove(this, &MenuViewManager::OnMiniViewClicked);
        engine::Destroy(view->gameObject());
    }
    MiniViewBase<>* FindView(const std::function<bool(MiniViewBase<>*)>& filter) const {
        // Empty references are skipped before the filter runs, so it never receives null. The
        // first match in creation order wins.
        for (const auto& v : _items)
            if (MiniViewBase<>* m = v.get(); m && filter(m)) return m;
        return nullptr;
    }
    // For subclasses that change visibility without the base ImplShow or ImplHide; those already
    // publish, so using both would notify listeners twice.
    void SignalVisibilityChanged(bool isVisible) { VisibilityChanged.Invoke(isVisible); }

    const std::vector<engine::Ref<MiniViewBase<>>>& items() const { return _items; }
    static MenuViewManager* instance() { return _instance.get(); }

    engine::Ref<engine::GameObject> _prefabItemView;
    engine::Ref<engine::ui::UISprite> _largeItemView;
    engine::Ref<LocalizedTextWidget> _itemName;
    engine::Ref<GameViewButton> _buttonUnselect;
    engine::Ref<engine::ui::UIGrid> _grid;

protected:
    std::vector<engine::Ref<MiniViewBase<>>> _items;
    bool _isInitialized = false;

private:
    inline static engine::Ref<MenuViewManager> _instance;
};

}  // namespace Qor::Common
