/*
 * Keeps the text as UTF-8 in `value_` with two byte offsets into it, `caret_` and `anchor_`; the
 * selection is whatever lies between them, and equal offsets mean none. Typed and pasted text goes
 * through `Insert` and `Validate`, and editing keys change the offsets or erase the range. Both
 * then reach `Changed`, which redraws the label and reports a real difference. The event system's
 * selection normally drives `ActivateInputField` and `DeactivateInputField` through `OnSelect`.
 * Offsets must stay on character boundaries, because they are used directly to cut and insert
 * bytes.
 */
#include "engine/ui/UIInput.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIInputCaret.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {
namespace {

constexpr double kBlinkSeconds = 0.5;
constexpr float kCaretWidth = 2.0f;
UIInput* g_current = nullptr;

// ASCII only, so an accented letter is refused wherever this decides; the Name rule asks ICU
// instead.
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The code point that ends just before a byte offset, or 0 at the start of the text. The offset
// must not split a UTF-8 sequence.
char32_t LastBefore(const std::string& text, std::size_t position) {
    const auto cps = DecodeUtf8(std::string_view(text).substr(0, position));
    return cps.empty() ? 0 : cps.back();
}

}  // namespace

UIInput* UIInput::current() { return g_current; }

void UIInput::Awake() {
    EnsureCollider(gameObject());
    if (!label) label = GetComponentInChildren<UILabel>(true);
    if (UILabel* l = label.get()) {
        // `CaretAt` and `IndexAt` count bytes of the label's parsed text. With markup off, typed
        // tags are not taken out of it, so those offsets match the value's.
        l->setMarkup(MarkupForms::None);
        caretWidget_ = l->GetComponentInChildren<UIInputCaret>(true);  // a copy's own caret, not the original's
    }
}

void UIInput::Start() { UpdateLabel(); }

// Text and keys are claimed only during an edit, so a field that is selected but not being edited
// leaves them to others.
bool UIInput::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::Select:
        case UIEventType::Press: return true;
        case UIEventType::Text:
        case UIEventType::Key: return editing_;
        default: return false;
    }
}

// Returns 0 to refuse a character, and otherwise the character to insert, which can differ from
// `c`. The rules look at the text as it stands before the insertion, so callers must remove a
// replaced selection first.
char32_t UIInput::Validate(const std::string& text, std::size_t position, char32_t c) const {
    // Holds for every validation kind, so line breaks and tabs in pasted text are dropped.
    if (c < 0x20 || c == 0x7f) return 0;
    switch (validation) {
        case InputValidation::None: return c;
        case InputValidation::Integer:
            if (IsDigit(c)) return c;
            // A minus sign goes in only at the very front, and only once.
            return c == '-' && position == 0 && text.find('-') == std::string::npos ? c : 0;
        case InputValidation::Float:
            if (IsDigit(c)) return c;
            if (c == '.' && text.find('.') == std::string::npos) return c;
            return c == '-' && position == 0 && text.find('-') == std::string::npos ? c : 0;
        case InputValidation::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case InputValidation::Username:
            if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
            return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '-' ? c : 0;
        case InputValidation::Name: {
            const char32_t before = LastBefore(text, position);
            if (u_isalpha(static_cast<UChar32>(c))) {
                // Words start with a capital (the culture rules of ICU), the rest is lower case.
                const bool wordStart = before == 0 || before == ' ';
                return static_cast<char32_t>(wordStart ? u_toupper(static_cast<UChar32>(c)) : u_tolower(static_cast<UChar32>(c)));
            }
            // A space needs a non-space before it, so names neither begin with one nor get two in
            // a row as they are typed: "mARY  ann" becomes "Mary Ann".
            if (c == ' ') return before != 0 && before != ' ' ? c : 0;
            // An apostrophe does not start a new word, so "O'NEIL" becomes "O'neil".
            return c == '\'' && before != 0 && before != '\'' ? c : 0;
        }
        case InputValidation::Email:
            if (c == '@') return text.find('@') == std::string::npos ? c : 0;
            return IsAsciiLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '+' || c == '-' ? c : 0;
    }
    return c;
}

// Rebuilds the value one character at a time, so each is checked against what was already
// accepted: "12a3" under Integer gives "123". The caret ends up after the last character with
// nothing selected.
void UIInput::setValue(std::string v) {
    const std::string before = value_;
    value_.clear();
    caret_ = anchor_ = 0;
    for (char32_t c : DecodeUtf8(v)) {
        if (characterLimit > 0 && CodePointCount(value_) >= static_cast<std::size_t>(characterLimit)) break;
        if (const char32_t ok = Validate(value_, value_.size(), c)) AppendUtf8(value_, ok);
    }
    caret_ = anchor_ = value_.size();
    Changed(before);
}

void UIInput::setInputType(InputType type) {
    inputType = type;
    UpdateLabel();
}

void UIInput::MoveTextEnd(bool shift) {
    caret_ = value_.size();
    if (!shift) anchor_ = caret_;
    blinkStart_ = Time::realtimeSinceStartup();
    justFocused_ = false;  // the caret is placed: the next press moves it
    UpdateLabel();
}

// Deselecting acts only when this object holds the selection, so it never takes the selection away
// from another object.
void UIInput::setSelected(bool selected) {
    UIEventSystem& events = UIEventSystem::Ensure();
    if (selected) events.SetSelected(gameObject());
    else if (events.selectedObject() == gameObject()) events.SetSelected(nullptr);
}

// Restores the previous field instead of null, because callbacks can nest: if one field's
// `onChange` sets another's value, `current` names the second field and then the first again.
void UIInput::RunCallbacks(CallbackList<>& list) {
    UIInput* before = g_current;
    g_current = this;
    list.Invoke();
    g_current = before;
}

// Also called after plain caret moves, where the value is equal and only the redraw and the blink
// restart matter. The label is updated first, so callbacks find it showing the new value.
void UIInput::Changed(const std::string& before) {
    blinkStart_ = Time::realtimeSinceStartup();
    UpdateLabel();
    if (value_ != before) RunCallbacks(onChange);
}

// The early return keeps the caret and selection of an edit already under way. With
// `selectAllTextOnFocus` the anchor goes to 0 and the caret to the end, so the first typed
// character replaces everything.
void UIInput::ActivateInputField() {
    if (editing_) return;
    editing_ = true;
    anchor_ = selectAllTextOnFocus ? 0 : value_.size();
    caret_ = value_.size();
    blinkStart_ = Time::realtimeSinceStartup();
    justFocused_ = true;
    UpdateLabel();
}

void UIInput::DeactivateInputField() {
    if (!editing_) return;
    // Cleared before the callbacks run, so a callback that ends the edit again returns at once and
    // `onEndEdit` runs once per edit.
    editing_ = false;
    anchor_ = caret_;
    UpdateLabel();
    RunCallbacks(onEndEdit);
}

EventFilter UIInput::OnSelect(const SelectEvent& e) {
    if (e.selected) ActivateInputField();
    else DeactivateInputField();
    return EventFilter::Stop;
}

EventFilter UIInput::OnPress(const PressEvent& e) {
    UILabel* l = label.get();
    if (!e.isDown || !editing_ || !l) return EventFilter::Stop;
    // The press that began the edit keeps what the focus selected; later presses place the caret.
    if (justFocused_) {
        justFocused_ = false;
        return EventFilter::Stop;
    }
    // The pointer goes from screen to world to the label's local space, the space in which
    // `IndexAt` compares positions.
    const glm::vec3 local = l->transform()->InverseTransformPoint(UIRoot::ScreenToWorld(e.pointer.position));
    const std::size_t shown = l->IndexAt({local.x, local.y});
    // Back from the label's text to the value (a password shows one byte a character).
    std::size_t at = shown;
    if (inputType == InputType::Password) {
        const auto bounds = GraphemeBoundaries(value_);
        at = bounds[std::min(shown, bounds.size() - 1)];
    }
    caret_ = anchor_ = std::min(at, value_.size());
    blinkStart_ = Time::realtimeSinceStartup();
    UpdateLabel();
    return EventFilter::Stop;
}

EventFilter UIInput::OnText(const TextInputEvent& e) {
    if (!editing_) return EventFilter::Pass;
    Insert(e.text);
    return EventFilter::Stop;
}

// The caret may be on either side of the anchor, hence the min and max. This does not redraw or
// notify; the caller follows with `Changed`.
void UIInput::DeleteSelection() {
    if (!HasSelection()) return;
    const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    value_.erase(a, b - a);
    caret_ = anchor_ = a;
}

// The old value is saved before the selection is removed, so replacing text with the same text
// does not run `onChange`.
void UIInput::Insert(const std::string& text) {
    const std::string before = value_;
    DeleteSelection();
    for (char32_t c : DecodeUtf8(text)) {
        if (characterLimit > 0 && CodePointCount(value_) >= static_cast<std::size_t>(characterLimit)) break;
        // Checked against the value as it grows, so pasting "1.2.3" into an empty Float field
        // gives "1.23": the second point is refused and the rest still goes in.
        const char32_t ok = Validate(value_, caret_, c);
        if (!ok) continue;
        std::string encoded;
        AppendUtf8(encoded, ok);
        value_.insert(caret_, encoded);
        caret_ += encoded.size();
    }
    anchor_ = caret_;
    Changed(before);
}

// The caret steps over whole graphemes, not bytes or code points. For "a" followed by a two-byte
// letter the boundaries are 0, 1 and 3, so from 3 it goes to 1. At the start it stays at 0.
std::size_t UIInput::PrevBoundary(std::size_t at) const {
    std::size_t prev = 0;
    for (std::size_t b : GraphemeBoundaries(value_))
        if (b < at) prev = b;
    return prev;
}

std::size_t UIInput::NextBoundary(std::size_t at) const {
    for (std::size_t b : GraphemeBoundaries(value_))
        if (b > at) return b;
    return value_.size();
}

// Cases that break out of the switch share the `Changed` call at the end; the others return early
// because they have nothing to redraw or have done it already. Unused keys are passed on.
EventFilter UIInput::OnKey(const KeyPressEvent& e) {
    if (!editing_) return EventFilter::Pass;
    const std::string before = value_;
    switch (e.key) {
        case KeyCode::Backspace:
            // Without a selection, one is made over the previous character and deleted the same
            // way. At the start of the text both ends are 0 and nothing is erased.
            if (!HasSelection()) anchor_ = PrevBoundary(caret_);
            DeleteSelection();
            break;
        case KeyCode::Delete:
            if (!HasSelection()) anchor_ = NextBoundary(caret_);
            DeleteSelection();
            break;
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow: {
            const bool left = e.key == KeyCode::LeftArrow;
            // A plain arrow with a selection only collapses it to that side: with bytes 2 to 5
            // selected, Left goes to 2 and Right to 5.
            if (!e.shift && HasSelection()) {
                caret_ = anchor_ = left ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
            } else {
                caret_ = left ? PrevBoundary(caret_) : NextBoundary(caret_);
                if (!e.shift) anchor_ = caret_;
            }
            break;
        }
        case KeyCode::Home:
        case KeyCode::End:
            caret_ = e.key == KeyCode::Home ? 0 : value_.size();
            if (!e.shift) anchor_ = caret_;
            break;
        case KeyCode::A:
            if (!e.control) return EventFilter::Pass;
            anchor_ = 0;
            caret_ = value_.size();
            break;
        case KeyCode::C:
        case KeyCode::X: {
            if (!e.control) return EventFilter::Pass;
            // A password is never copied out of its field.
            if (inputType == InputType::Password || !HasSelection()) return EventFilter::Stop;
            const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
            Application::setClipboard(value_.substr(a, b - a));
            // Cut after copying, since the copy reads the selected range.
            if (e.key == KeyCode::X) DeleteSelection();
            break;
        }
        case KeyCode::V:
            if (!e.control) return EventFilter::Pass;
            // `Insert` calls `Changed` itself; breaking out to the shared call would run
            // `onChange` a second time.
            Insert(Application::clipboard());
            return EventFilter::Stop;
        case KeyCode::Return:
        case KeyCode::KeypadEnter: RunCallbacks(onSubmit); return EventFilter::Stop;
        // Goes through the event system, so the edit ends by the same path as any other loss of
        // selection. The typed value is kept.
        case KeyCode::Escape: setSelected(false); return EventFilter::Stop;
        default: return EventFilter::Pass;
    }
    Changed(before);
    return EventFilter::Stop;
}

// A password shows one star per code point, so the offset becomes a count: in a value of a
// two-byte letter and "1", offset 3 maps to 2, the end of "**".
std::size_t UIInput::DisplayIndex(std::size_t valueIndex) const {
    if (inputType != InputType::Password) return valueIndex;
    return CodePointCount(std::string_view(value_).substr(0, std::min(valueIndex, value_.size())));
}

// Returns the existing caret widget or builds one under the label on first need; null without a
// label.
UIInputCaret* UIInput::Caret() {
    if (UIInputCaret* c = caretWidget_.get()) return c;
    UILabel* l = label.get();
    if (!l) return nullptr;
    GameObject* go = GameObject::Create("Caret", l->transform());
    go->setLayer(l->gameObject()->layer());
    UIRect* r = EnsureRect(go);
    r->SetPreset(AnchorPreset::StretchAll, {0, 0});
    r->SetPivot(l->rectTransform()->pivot());  // the same local space as the label
    auto* caret = go->AddComponent<UIInputCaret>();
    caret->setDepth(l->depth() + 1);
    caretWidget_ = caret;
    return caret;
}

void UIInput::UpdateLabel() {
    UILabel* l = label.get();
    if (!l) return;
    std::string shown;
    if (value_.empty() && !editing_) {
        shown = defaultText;
    } else if (inputType == InputType::Password) {
        shown.assign(CodePointCount(value_), '*');
    } else {
        shown = value_;
    }
    // Must come before the `CaretAt` calls below, which measure the label's current text.
    l->setText(shown);
    // A field that has never been edited gets no caret widget; once there is one, it is fetched so
    // that it can be hidden.
    UIInputCaret* caret = editing_ || caretWidget_ ? Caret() : nullptr;
    if (!caret) return;
    if (!editing_) {
        caret->Hide();
        return;
    }
    // `CaretAt` packs x, the bottom of the line and its top into one vector, so z minus y is the
    // caret's height.
    const glm::vec3 at = l->CaretAt(DisplayIndex(caret_));
    const bool blinkOn = BlinkOn();
    blinkOn_ = blinkOn;
    const engine::Rect caretRect{at.x, at.y, kCaretWidth, at.z - at.y};
    std::vector<engine::Rect> selection;
    if (HasSelection()) {
        const glm::vec3 a = l->CaretAt(DisplayIndex(std::min(caret_, anchor_)));
        const glm::vec3 b = l->CaretAt(DisplayIndex(std::max(caret_, anchor_)));
        if (a.y == b.y) selection.push_back({a.x, a.y, b.x - a.x, a.z - a.y});
    }
    // In the off half of the blink only the caret is left out; the selection stays visible.
    caret->Show(std::move(selection), blinkOn ? &caretRect : nullptr, caretColor, selectionColor);
}

// On for the first half of each one-second cycle: 1.3 s after the start leaves 0.3 and shows the
// caret, 0.7 s hides it. Resetting `blinkStart_` therefore shows it at once.
bool UIInput::BlinkOn() const {
    return std::fmod(Time::realtimeSinceStartup() - blinkStart_, 2 * kBlinkSeconds) < kBlinkSeconds;
}

void UIInput::Update() {
    // Redrawn only when the caret blinks on or off.
    if (editing_ && BlinkOn() != blinkOn_) UpdateLabel();
}

void UIInput::OnDisable() {
    if (editing_) setSelected(false);
    // `setSelected(false)` does nothing if another object is selected, so an edit begun by
    // `ActivateInputField` alone is ended here.
    editing_ = false;
}

}  // namespace engine::ui
