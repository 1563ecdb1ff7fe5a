/*
 * Builds a drop-down of text rows beside a control, keeps the chosen value and tells listeners
 * about it. Show creates a new object tree next to the control in the hierarchy, measures the
 * rows, sizes the background and highlight from them, chooses a side and shifts the result by the
 * panel's region. Rows report back to the list: hover moves the highlight, press sets the value,
 * click closes. Close also runs when the selection leaves or the component is disabled. Local y is
 * zero at the top of the rows and falls downwards, which the size arithmetic relies on.
 */
#include "engine/ui/UIPopupList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPlaySound.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/Fonts.h"

namespace engine::ui {
namespace {

/// The highlight's glide to a newly hovered item.
constexpr float kHighlightSeconds = 0.1f;
// Set just while TriggerCallbacks runs, so a listener shared by several lists can ask which one is
// calling. It also serves as the guard against re-entry.
UIPopupList* g_current = nullptr;

/// Nearest whole number, halves to even (what the list's sizes round by).
float RoundEven(float v) { return std::nearbyint(v); }

GameObject* Make(const char* name, Transform* parent, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(layer);
    return go;
}

/// A rectangle with its pivot at its top-left corner, placed by its transform.
UIRect* TopLeft(GameObject* go, glm::vec2 size, glm::vec3 at) {
    UIRect* r = EnsureRect(go);
    r->SetPointAnchored({0.0f, 1.0f}, size);
    go->transform()->setLocalPosition(at);
    return r;
}

UISprite* MakeSprite(GameObject* go, SpriteSheet* atlas, const std::string& name, const Color& color, int depth) {
    auto* s = go->AddComponent<UISprite>();
    s->setSprite(atlas ? atlas->Get(name) : nullptr);
    s->setType(SpriteType::Sliced);
    s->setColor(color);
    s->setDepth(depth);
    return s;
}

void FadeIn(GameObject* go, float alpha) {
    if (auto* w = go->GetComponent<UIWidget>()) w->setAlpha(0.0f);
    if (auto* t = TweenAlpha::Begin(go, UIPopupList::animSpeed, alpha)) {
        t->from = 0.0f;
        t->setMethod(TweenMethod::EaseOut);
    }
}

void Slide(GameObject* go, glm::vec3 from, glm::vec3 to) {
    go->transform()->setLocalPosition(from);
    if (auto* t = TweenPosition::Begin(go, UIPopupList::animSpeed, to)) t->setMethod(TweenMethod::EaseOut);
}

}  // namespace

UIPopupList* UIPopupList::current() { return g_current; }

void UIPopupList::Awake() {
    EnsureCollider(gameObject());
    // A copy of an open list does not own the original's drop-down.
    child_.reset();
    background_.reset();
    highlight_.reset();
    highlighted_.reset();
    scrollBar_.reset();
    labels_.clear();
}

SpriteSheet* UIPopupList::atlas() const { return atlas_ ? atlas_.get() : atlasRef_.Get(); }

// A font set directly wins over the referenced one, and the default font comes last. The list
// counts as valid, and can open, when one of the three exists.
FontPtr UIPopupList::trueTypeFont() const {
    if (font_) return font_;
    if (Font* f = fontRef_.Get()) return f->shared_from_this();
    return UIFonts::Default();
}

bool UIPopupList::isValid() const { return trueTypeFont() != nullptr; }

bool UIPopupList::handleEvents() const {
    // The list handles events itself exactly when no enabled UIKeyNavigation sits on its object.
    // Show switches that component off while the list is open, and Close switches it back on.
    const auto* nav = GetComponent<UIKeyNavigation>();
    return !nav || !nav->enabled();
}

void UIPopupList::setHandleEvents(bool value) {
    if (auto* nav = GetComponent<UIKeyNavigation>()) nav->setEnabled(!value);
}

void UIPopupList::setValue(std::optional<std::string> v) {
    selected_ = std::move(v);
    // Setting the value it already has still calls the listeners; setting none clears the
    // selection silently.
    if (selected_) TriggerCallbacks();
}

std::any UIPopupList::data() const {
    if (!selected_) return {};
    const auto it = std::find(items.begin(), items.end(), *selected_);
    // With duplicate texts the first match decides which data is returned. The data may be shorter
    // than the items when these were filled directly, so the index is checked against both.
    const auto i = static_cast<std::size_t>(it - items.begin());
    return it != items.end() && i < itemData.size() ? itemData[i] : std::any{};
}

void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void UIPopupList::AddItem(std::string text) { AddItem(std::move(text), std::any{}); }

// Items may have been pushed without data. With three such items, the resize first adds three
// empty entries, so the new data lands at index 3 beside its text.
void UIPopupList::AddItem(std::string text, std::any data) {
    // Data stays index for index with the items.
    itemData.resize(items.size());
    items.push_back(std::move(text));
    itemData.push_back(std::move(data));
}

void UIPopupList::RemoveItem(const std::string& text) {
    const auto it = std::find(items.begin(), items.end(), text);
    if (it != items.end()) RemoveAt(static_cast<std::size_t>(it - items.begin()));
}

void UIPopupList::RemoveAt(std::size_t index) {
    if (index < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    // Checked apart from the items, because the data list can be the shorter one.
    if (index < itemData.size()) itemData.erase(itemData.begin() + static_cast<std::ptrdiff_t>(index));
}

bool UIPopupList::CanSelectIndex(std::size_t) const { return true; }
Color UIPopupList::ItemColor(std::size_t) const { return textColor; }

std::vector<UILabel*> UIPopupList::labels() const {
    std::vector<UILabel*> out;
    for (const auto& l : labels_)
        if (l) out.push_back(l.get());
    return out;
}

void UIPopupList::TriggerCallbacks() {
    // A listener that sets this same list's value changes the selection but does not start a
    // second round of calls. Another list may fire inside this one, which is why the previous
    // current list is kept and put back afterwards.
    if (g_current == this) return;
    UIPopupList* before = g_current;
    g_current = this;
    if (selected_) onSelectionChange.Invoke(*selected_);
    if (onChange.HasValid()) onChange.Invoke();
    g_current = before;
}

void UIPopupList::Start() {
    if (!selected_) {
        // Listeners hear of the starting value in both branches: an unset selection takes the
        // first item, and a preset one is announced again. An empty list without a selection stays
        // silent.
        if (!items.empty()) setValue(items.front());
    } else {
        setValue(selected_);
    }
}

void UIPopupList::OnEnable() {
    // The callback holds a Ref rather than a bare pointer and checks it before use. The token must
    // be kept, as OnDisable needs it to remove this callback.
    languageToken_ = Localization::languageChanged().Add([self = Ref<UIPopupList>(this)](const std::string& l) {
        if (UIPopupList* p = self.get()) p->OnLanguageChanged(l);
    });
}

void UIPopupList::OnDisable() {
    Localization::languageChanged().Remove(languageToken_);
    languageToken_ = 0;
    Close();
}

void UIPopupList::OnLanguageChanged(const std::string&) {
    if (isLocalized) TriggerCallbacks();
}

bool UIPopupList::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::Click: return openOn == PopupOpenOn::ClickOrTap || openOn == PopupOpenOn::RightClick;
        case UIEventType::DoubleClick: return openOn == PopupOpenOn::DoubleClick;
        case UIEventType::Select: return true;
        default: return false;
    }
}

EventFilter UIPopupList::OnClick(const ClickEvent& e) {
    // Input that is not from a mouse never counts as a right click, so a tap opens a ClickOrTap
    // list whatever button number it carries.
    const bool right = e.pointer.isMouse && e.pointer.button == 1;
    if ((openOn == PopupOpenOn::ClickOrTap && !right) || (openOn == PopupOpenOn::RightClick && right)) Show();
    return EventFilter::Stop;
}

EventFilter UIPopupList::OnDoubleClick(const DoubleClickEvent&) {
    Show();
    return EventFilter::Stop;
}

EventFilter UIPopupList::OnSelect(const SelectEvent& e) {
    // Losing the selection is no reason to close while it has moved to a row or another object
    // inside the drop-down, since that would remove the row before its click arrives.
    if (!e.selected && isOpen() && !SelectionInside()) Close();
    return EventFilter::Stop;
}

bool UIPopupList::SelectionInside() const {
    const UIEventSystem* es = UIEventSystem::current();
    GameObject* sel = es ? es->selectedObject() : nullptr;
    if (!sel) return false;
    if (sel == gameObject()) return true;
    GameObject* root = child_.get();
    return root && sel->transform()->IsChildOf(root->transform());
}

void UIPopupList::Update() {
    if (!tracking_ || !isOpen()) return;
    const UIEventSystem* es = UIEventSystem::current();
    GameObject* sel = es ? es->selectedObject() : nullptr;
    // Covers a list opened while some other object was selected: this object then gets no deselect
    // event of its own, so the current selection is compared with the one stored by Show.
    if (sel != selection_.get() && !SelectionInside()) Close();
}

void UIPopupList::LateUpdate() {
    if (!reaiming_) return;
    UISprite* hl = highlight_.get();
    UILabel* target = highlighted_.get();
    auto* tween = hl ? hl->GetComponent<TweenPosition>() : nullptr;
    // Re-aiming ends once the glide has finished or been switched off, or when the highlight or
    // label is gone; until then the end point is worked out again from the label's present
    // position.
    if (!tween || !tween->enabled() || !target) {
        reaiming_ = false;
        return;
    }
    tween->to = HighlightTarget(target);  // the labels may still be sliding in
}

glm::vec3 UIPopupList::HighlightTarget(const UILabel* label) const {
    glm::vec3 p = label->transform()->localPosition();
    const UISprite* hl = highlight_.get();
    const SpritePtr sp = hl ? hl->sprite() : nullptr;
    const glm::vec4 b = sp ? sp->border() : glm::vec4(0.0f);
    // Highlight and labels share a parent, so local positions can be used directly. The border is
    // pushed outside the text: a label at (10, -4, -1) with border x 4 and w 6 gives (6, 2, 0).
    // Adding 1 to z undoes the -1 that Show gives the rows.
    return {p.x - b.x, p.y + b.w, p.z + 1.0f};
}

void UIPopupList::Highlight(UIPopupListItem* item, bool instant) {
    UISprite* hl = highlight_.get();
    if (!hl || !hl->sprite() || !item) return;
    UILabel* label = item->GetComponent<UILabel>();
    if (!label) return;
    highlighted_ = label;
    const glm::vec3 target = HighlightTarget(label);
    if (instant || !isAnimated) {
        // A glide still running would overwrite the position set on the next line.
        if (auto* t = hl->GetComponent<TweenPosition>()) t->setEnabled(false);
        hl->transform()->setLocalPosition(target);
        return;
    }
    if (auto* t = TweenPosition::Begin(hl->gameObject(), kHighlightSeconds, target)) t->setMethod(TweenMethod::EaseOut);
    reaiming_ = true;
}

void UIPopupList::OnItemHover(UIPopupListItem* item, bool over) {
    if (over && CanSelectIndex(item->index)) Highlight(item, false);
}

void UIPopupList::OnItemPress(UIPopupListItem* item) { Select(item); }

void UIPopupList::OnItemClick(UIPopupListItem*) { Close(); }

void UIPopupList::Select(UIPopupListItem* item) {
    // The row keeps the index from when the list was opened, and the items may have shrunk since,
    // so it is checked again before use.
    if (!item || item->index >= items.size() || !CanSelectIndex(item->index)) return;
    Highlight(item, false);
    // The value is the raw item, which for a localized list is the key and not the translated text
    // on the row.
    setValue(items[item->index]);
    for (UIPlaySound* s : GetComponents<UIPlaySound>())
        if (s->trigger == SoundTrigger::OnClick) s->Play();
}

void UIPopupList::Show() {
    // Calling this on an open list closes it, so a second click on the control works as a toggle.
    // A missing atlas or font, or an empty item list, ends here as well.
    if (!isActiveAndEnabled() || isOpen() || !atlas() || !isValid() || items.empty()) {
        Close();
        return;
    }
    labels_.clear();
    setHandleEvents(true);
    Transform* parent = transform()->parent();
    const int layer = gameObject()->layer();
    GameObject* root = Make("Drop-down List", parent, layer);
    child_ = root;
    EnsureRect(root)->SetPointAnchored({0.5f, 0.5f}, {0.0f, 0.0f});
    const UIPanel* ownPanel = UIPanel::Find(transform());
    auto* rootPanel = root->AddComponent<UIPanel>();
    rootPanel->setDepth((ownPanel ? ownPanel->depth() : 0) + 1);  // above the control's own panel

    UIEventSystem& events = UIEventSystem::Ensure();
    // Something has to be selected for the closing rules to work, so the control takes the
    // selection when nothing holds it. An existing selection is left alone and remembered.
    if (!events.selectedObject()) events.SetSelected(gameObject());
    selection_ = events.selectedObject();

    // The control's own bounds in the parent's space: the list opens at their bottom-left corner.
    UIBounds own = CalculateRelativeWidgetBounds(parent ? parent : transform(), transform());
    // A control without widgets has no widget bounds; the corners of its rectangle, brought into
    // the parent's space, stand in for them.
    if (own.empty) {
        if (const UIRect* r = GetComponent<UIRect>()) {
            own = UIBounds{};
            for (const glm::vec3& c : r->WorldCorners())
                own.Encapsulate(parent ? parent->InverseTransformPoint(c) : c);
        }
    }
    glm::vec3 at{own.min.x, own.min.y, 0.0f};
    // A list opened by code while another object is selected appears at the pointer instead of at
    // the control.
    if (openOn == PopupOpenOn::Manual && selection_.get() != gameObject() && parent) {
        const glm::vec3 p = parent->InverseTransformPoint(UIRoot::ScreenToWorld(events.lastPointerPosition()));
        at = {p.x, p.y, 0.0f};
    }
    root->transform()->setLocalPosition(at);
    tracking_ = true;

    SpriteSheet* sheet = atlas();
    const SpritePtr bgSprite = sheet->Get(backgroundSprite);
    const glm::vec4 bgBorderAll = bgSprite ? bgSprite->border() : glm::vec4(0.0f);
    bgBorder_ = bgBorderAll.w;
    const float bgLeft = bgBorderAll.x;

    GameObject* bgObject = Make("Background", root->transform(), layer);
    // The background is raised by its border, so that y = 0 falls on the inner edge where the rows
    // begin.
    TopLeft(bgObject, {1, 1}, {0.0f, bgBorder_, 0.0f});
    UISprite* bg = MakeSprite(bgObject, sheet, backgroundSprite, backgroundColor, 0);
    background_ = bg;

    // With a height limit the rows live in a clipped, scrolling view.
    Transform* rows = root->transform();
    GameObject* viewport = nullptr;
    if (maxHeight > 0.0f) {
        viewport = Make("Scroll View", root->transform(), layer);
        TopLeft(viewport, {1, 1}, {0, 0, 0});
        GameObject* content = Make("Content", viewport->transform(), layer);
        TopLeft(content, {0, 0}, {0, 0, 0});
        rows = content->transform();
    }

    GameObject* hlObject = Make("Highlight", rows, layer);
    TopLeft(hlObject, {1, 1}, {0, 0, 0});
    UISprite* hl = MakeSprite(hlObject, sheet, highlightSprite, highlightColor, 1);
    highlight_ = hl;
    const SpritePtr hlSprite = sheet->Get(highlightSprite);
    if (!hlSprite) return;
    const glm::vec4 hlBorder = hlSprite->border();

    const FontPtr font = trueTypeFont();
    const float lineHeight = UIFonts::LineHeight(font, fontSize);
    // A selection that is no longer among the items is dropped without calling listeners; the
    // first row is highlighted instead.
    if (selected_ && std::find(items.begin(), items.end(), *selected_) == items.end()) selected_.reset();

    // Rows are placed downwards with padding before, between and after them. With padding 4 and
    // line height 20, three rows sit at -4, -28 and -52, and y ends at -76, which makes the rows'
    // height 76.
    float y = -padding.y, widest = 0.0f;
    UIPopupListItem* toHighlight = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = std::to_string(i);
        GameObject* go = Make(name.c_str(), rows, layer);
        TopLeft(go, {1, 1}, {bgLeft + padding.x, y, -1.0f});
        auto* label = go->AddComponent<UILabel>();
        label->setFont(font);
        label->setFontSize(fontSize);
        label->setFontStyle(fontStyle);
        label->setText(isLocalized ? Localization::Get(items[i]) : items[i]);
        label->setColor(ItemColor(i));
        // Resizing freely lets printedSize report the natural width of the text. Once the widest
        // row is known, the second loop gives the labels one common width and switches them to
        // shrinking.
        label->setOverflow(LabelOverflow::ResizeFreely);
        label->setAlignment(alignment);
        label->setDepth(2);
        label->ProcessText();
        widest = std::max(widest, label->printedSize().x);
        EnsureCollider(go);
        auto* item = go->AddComponent<UIPopupListItem>();
        item->list = this;
        item->index = i;
        labels_.emplace_back(label);
        // The comparison uses the raw item, not its translation. Among equal items the last one is
        // highlighted, since later matches replace earlier ones.
        if ((selected_ && *selected_ == items[i]) || (!selected_ && i == 0)) toHighlight = item;
        y -= lineHeight + padding.y;
    }
    const float controlWidth = own.empty ? 0.0f : own.size().x;
    // Rows are at least wide enough to match the control: for a control of 200 with left border 6
    // and padding 4, the minimum is 200 - 20 = 180, and the background adds the 20 back.
    const float x = std::max(widest, controlWidth - 2.0f * (bgLeft + padding.x));
    for (const auto& l : labels_) {
        UILabel* label = l.get();
        label->setOverflow(LabelOverflow::ShrinkContent);
        label->SetDimensions(RoundEven(x), lineHeight);
        label->GetComponent<UICollider>()->setPadding({0.0f, padding.y * 0.5f, 0.0f, padding.y * 0.5f});
    }
    const float rowsHeight = -y;
    // The viewport is made before the rows are measured, so it exists even if they turn out to
    // fit; then no bar is built and no width is reserved for it.
    const bool scrolls = viewport && rowsHeight > maxHeight;
    const float visible = scrolls ? maxHeight : rowsHeight;
    const float barWidth = scrolls ? scrollBarWidth : 0.0f;
    const float bgWidth = RoundEven(x + 2.0f * (bgLeft + padding.x)) + barWidth;
    // With border 6 and 100 visible units the height is 112, reaching from y = 6 to y = -106, one
    // border beyond the rows at either end.
    const float bgHeight = RoundEven(2.0f * bgBorder_ + visible);
    bg->SetDimensions(bgWidth, bgHeight);
    hl->SetDimensions(RoundEven(x + 2.0f * hlBorder.x), RoundEven(lineHeight + 2.0f * hlBorder.w));

    if (viewport) {
        EnsureRect(viewport)->SetSize({bgWidth - barWidth, visible});
        auto* clip = viewport->AddComponent<UIPanel>();
        clip->setClipping(UIClipping::SoftClip);
        // At equal depth the hierarchy decides the drawing order, so this nested panel is drawn
        // after the one on the root.
        clip->setDepth(rootPanel->depth());
        EnsureRect(rows->gameObject())->SetSize({bgWidth - barWidth, rowsHeight});
        auto* view = viewport->AddComponent<UIScrollView>();
        view->content = rows->GetComponent<UIRect>();
        view->movement = ScrollMovement::Vertical;
        if (scrolls) {
            GameObject* barObject = Make("Scroll Bar", root->transform(), layer);
            TopLeft(barObject, {barWidth, visible}, {bgWidth - barWidth, 0.0f, 0.0f});
            MakeSprite(barObject, sheet, scrollBarBackgroundSprite, scrollBarColor, 3);
            GameObject* thumb = Make("Thumb", barObject->transform(), layer);
            EnsureRect(thumb);
            auto* thumbSprite = MakeSprite(thumb, sheet, scrollBarForegroundSprite, scrollBarColor, 4);
            auto* bar = barObject->AddComponent<UIScrollBar>();
            bar->direction = BarDirection::TopToBottom;
            bar->foreground = thumbSprite;
            view->verticalScrollBar = bar;
            view->showScrollBars = ShowCondition::Always;
            scrollBar_ = bar;
        }
    }

    // In automatic mode a control in the part of the screen with y under half the height opens
    // upwards: on a height of 1080, that is y below 540.
    const bool above = position == PopupPosition::Above ||
                       (position == PopupPosition::Auto &&
                        UIRoot::WorldToScreen(transform()->position()).y < static_cast<float>(Screen::height()) * 0.5f);
    // The root marks the top of the rows, so raising it by the visible height puts their lower end
    // on the control's upper edge.
    if (above) root->transform()->setLocalPosition({own.min.x, own.max.y + visible, 0.0f});
    // Must come before the animation below, which moves the labels to their starting points; the
    // highlight takes its place from the label's position.
    if (toHighlight) Highlight(toHighlight, true);

    if (isAnimated) {
        // Rows spread out from the side next to the control: from the top when the list opens
        // downwards, from the bottom when it opens upwards.
        const float start = above ? -visible : 0.0f;
        for (const auto& l : labels_) {
            GameObject* go = l->gameObject();
            const glm::vec3 to = go->transform()->localPosition();
            Slide(go, {to.x, start, to.z}, to);
            FadeIn(go, l->color().a);
        }
        FadeIn(hlObject, highlightColor.a);
        FadeIn(bgObject, backgroundColor.a);
        const float oneLine = lineHeight + 2.0f * bgBorder_;
        bg->SetDimensions(bgWidth, oneLine);
        if (auto* t = TweenHeight::Begin(bgObject, animSpeed, bgHeight)) t->setMethod(TweenMethod::EaseOut);
        if (above) Slide(bgObject, {0.0f, bgBorder_ - bgHeight + oneLine, 0.0f}, {0.0f, bgBorder_, 0.0f});
    }

    // Keep the list inside the panel (the screen without one).
    const glm::vec3 bgTop = bgObject->transform()->localPosition();
    const glm::vec3 lo = root->transform()->TransformPoint({bgTop.x, bgTop.y - bgHeight, 0.0f});
    const glm::vec3 hi = root->transform()->TransformPoint({bgTop.x + bgWidth, bgTop.y, 0.0f});
    const UIPanel* region = ownPanel;
    const UIRoot* uiRoot = GetComponentInParent<UIRoot>();
    const Transform* space = region ? region->transform() : uiRoot ? uiRoot->transform() : nullptr;
    // Corners and area must be in one space before they are compared, either that of the control's
    // panel or that of the UI root. With neither, the list stays where it was placed.
    if (space) {
        const glm::vec3 a = space->InverseTransformPoint(lo), b = space->InverseTransformPoint(hi);
        const engine::Rect area = region ? region->constrainRegion() : uiRoot->rectTransform()->rect();
        const glm::vec2 off = ConstrainRect({a.x, a.y}, {b.x, b.y}, {area.xMin(), area.yMin()}, {area.xMax(), area.yMax()});
        if (off != glm::vec2(0.0f)) {
            const glm::vec3 wa = space->TransformPoint({0, 0, 0}), wb = space->TransformPoint({off, 0.0f});
            glm::vec3 d = parent ? parent->InverseTransformPoint(wb) - parent->InverseTransformPoint(wa) : wb - wa;
            glm::vec3 p = root->transform()->localPosition() + glm::vec3(d.x, d.y, 0.0f);
            // Rounded to whole units after the shift, as the sizes above are.
            p.x = RoundEven(p.x), p.y = RoundEven(p.y);
            root->transform()->setLocalPosition(p);
        }
    }
}

// Can be called on a closed list, where it just resets state. On an open one, child_ lets go of
// the drop-down at once, although the object itself lives on for animSpeed while it fades.
void UIPopupList::Close() {
    tracking_ = false;
    selection_.reset();
    reaiming_ = false;
    if (GameObject* root = child_.get()) {
        labels_.clear();
        setHandleEvents(false);
        if (isAnimated) {
            for (UIWidget* w : root->GetComponentsInChildren<UIWidget>()) {
                if (auto* t = TweenAlpha::Begin(w->gameObject(), animSpeed, 0.0f)) t->setMethod(TweenMethod::EaseOut);
            }
            // The rows remain present during the fade, so their colliders are switched off to keep
            // them from being pressed again.
            for (UICollider* c : root->GetComponentsInChildren<UICollider>()) c->setEnabled(false);
            Destroy(root, animSpeed);
        } else {
            // Hidden now, freed at the end of the frame (an item's own click may be running).
            root->SetActive(false);
            Destroy(root);
        }
    }
    background_.reset();
    highlight_.reset();
    highlighted_.reset();
    scrollBar_.reset();
    child_.reset();
}

// --- UIPopupListItem ---

bool UIPopupListItem::Handles(UIEventType type) const {
    // A row whose list is gone handles nothing, which lets a drop-down outlive its control while
    // fading.
    return list && (type == UIEventType::Hover || type == UIEventType::Press || type == UIEventType::Click);
}

EventFilter UIPopupListItem::OnHover(const HoverEvent& e) {
    if (UIPopupList* l = list.get()) l->OnItemHover(this, e.isOver);
    return EventFilter::Stop;
}

EventFilter UIPopupListItem::OnPress(const PressEvent& e) {
    // The value changes as the button goes down and the release is ignored; closing is left to the
    // click that follows.
    if (UIPopupList* l = list.get(); l && e.isDown) l->OnItemPress(this);
    return EventFilter::Stop;
}

EventFilter UIPopupListItem::OnClick(const ClickEvent&) {
    if (UIPopupList* l = list.get()) l->OnItemClick(this);
    return EventFilter::Stop;
}

}  // namespace engine::ui
