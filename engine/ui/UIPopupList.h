#pragma once
// UIPopupList: a drop-down list. Clicked (or as `openOn` says), it builds a temporary list of item
// labels beside itself (below, or above when it sits in the lower half of the screen), on a
// sliced background with a highlight that follows the pointer; pressing an item chooses it (the
// value changes and the change callbacks run), a click on it closes the list, and so does the
// selection moving anywhere outside the control and its list. Items carry an optional data value.
// With `maxHeight` above 0 the list scrolls inside a clipped view of that height, with a scroll bar.
// Subclasses decide which items can be chosen and how refused ones look.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {

class UILabel;
class UISprite;
class UIScrollBar;
class UIPopupListItem;

/// Numeric values kept for scene files.
enum class PopupPosition { Auto = 0, Above = 1, Below = 2 };
enum class PopupOpenOn { ClickOrTap = 0, RightClick = 1, DoubleClick = 2, Manual = 3 };

class UIPopupList : public Behaviour, public UIEventHandler {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    /// The list whose change callbacks are running, else null.
    static UIPopupList* current();
    /// Seconds of every open and close animation.
    static constexpr float animSpeed = 0.15f;

    SpriteSheet* atlas() const;
    void setAtlas(SpriteSheetPtr sheet) { atlas_ = std::move(sheet); }
    FontPtr trueTypeFont() const;
    void setTrueTypeFont(FontPtr font) { font_ = std::move(font); }

    int fontSize = 16;
    FontStyle fontStyle = FontStyle::Normal;
    std::string backgroundSprite;
    std::string highlightSprite;
    PopupPosition position = PopupPosition::Auto;
    TextAlignment alignment = TextAlignment::Left;
    std::vector<std::string> items;
    std::vector<std::any> itemData;
    glm::vec2 padding{4.0f, 4.0f};
    Color textColor = Color::white();
    Color backgroundColor = Color::white();
    Color highlightColor = Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    bool isAnimated = true;
    /// The items are text keys, shown in the current language.
    bool isLocalized = false;
    PopupOpenOn openOn = PopupOpenOn::ClickOrTap;
    /// Above 0: the list scrolls within this height (interface units).
    float maxHeight = 0.0f;
    std::string scrollBarBackgroundSprite;
    std::string scrollBarForegroundSprite;
    Color scrollBarColor = Color::white();
    float scrollBarWidth = 12.0f;

    CallbackList<> onChange;
    /// Raised with the new value before onChange.
    Event<const std::string&> onSelectionChange;

    const std::optional<std::string>& value() const { return selected_; }
    /// Stores the value; a value (not nullopt) runs the change callbacks.
    void setValue(std::optional<std::string> v);
    /// The data of the current value's item; empty when the value is not listed or has none.
    std::any data() const;
    bool isOpen() const { return static_cast<bool>(child_); }
    /// A font is set (or the default font exists).
    bool isValid() const;
    /// Key navigation of the control is off while true (the list takes the keys).
    bool handleEvents() const;
    void setHandleEvents(bool value);

    void Clear();
    void AddItem(std::string text);
    void AddItem(std::string text, std::any data);
    void RemoveItem(const std::string& text);
    template <class T>
    void RemoveItemByData(const T& data) {
        for (std::size_t i = 0; i < itemData.size(); ++i)
            if (const T* d = std::any_cast<T>(&itemData[i]); d && *d == data) return RemoveAt(i);
    }

    /// Opens the list (or closes it when it cannot open, or is open).
    void Show();
    virtual void Close();

    /// The open list's root object, or null.
    GameObject* listRoot() const { return child_.get(); }
    /// The labels of the open list, in item order.
    std::vector<UILabel*> labels() const;

    bool Handles(UIEventType type) const override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    EventFilter OnClick(const ClickEvent& e) override;
    EventFilter OnDoubleClick(const DoubleClickEvent& e) override;
    EventFilter OnSelect(const SelectEvent& e) override;

    /// Whether the item at `index` can be chosen (all can, here).
    virtual bool CanSelectIndex(std::size_t index) const;
    /// The colour of the item at `index`.
    virtual Color ItemColor(std::size_t index) const;
    /// Runs the change callbacks (not re-entrantly for one list).
    void TriggerCallbacks();
    /// The open list's scroll bar, or null.
    UIScrollBar* scrollBar() const { return scrollBar_.get(); }

private:
    friend class UIPopupListItem;
    void RemoveAt(std::size_t index);
    void OnItemHover(UIPopupListItem* item, bool over);
    void OnItemPress(UIPopupListItem* item);
    void OnItemClick(UIPopupListItem* item);
    void Select(UIPopupListItem* item);
    void Highlight(UIPopupListItem* item, bool instant);
    glm::vec3 HighlightTarget(const UILabel* label) const;
    void OnLanguageChanged(const std::string& language);
    bool SelectionInside() const;

    SpriteSheetPtr atlas_;
    assets::ResourceRef<SpriteSheet> atlasRef_;
    FontPtr font_;
    assets::ResourceRef<Font> fontRef_;

    std::optional<std::string> selected_;
    Ref<GameObject> child_;
    Ref<UISprite> background_;
    Ref<UISprite> highlight_;
    Ref<UILabel> highlighted_;
    Ref<UIScrollBar> scrollBar_;
    std::vector<Ref<UILabel>> labels_;
    float bgBorder_ = 0.0f;
    Ref<GameObject> selection_;
    bool tracking_ = false;  ///< closing when the selection leaves
    bool reaiming_ = false;  ///< the highlight's tween follows moving labels
    Event<const std::string&>::Token languageToken_ = 0;
};

/// One item of an open list: takes the pointer for its label.
class UIPopupListItem final : public Behaviour, public UIEventHandler {
public:
    Ref<UIPopupList> list;
    std::size_t index = 0;
    bool Handles(UIEventType type) const override;

protected:
    EventFilter OnHover(const HoverEvent& e) override;
    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnClick(const ClickEvent& e) override;
};

}  // namespace engine::ui
