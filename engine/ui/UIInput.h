#pragma once
// UIInput: a text field over a label. Selecting it (a press, or the event system) starts editing:
// typed text goes in at the caret (replacing the selection), filtered by the content type and
// cut at the character limit; Backspace, Delete, the arrows (with Shift to select), Home, End and
// Ctrl+A/C/X/V edit; Return submits; Escape or losing the selection ends the edit. A password
// field shows one "*" per character and never copies. Events: `onChange` after every change of
// the value, `onSubmit` on Return, `onEndEdit` when editing ends. `current` names the field whose
// callbacks run.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UILabel;
class UIInputCaret;

/// Numeric values kept for scene files.
enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
enum class InputValidation { None = 0, Integer = 1, Float = 2, Alphanumeric = 3, Username = 4, Name = 5, Email = 6 };

class UIInput : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIInput>& t);

    static UIInput* current();

    Ref<UILabel> label;
    /// Shown (in the label's colour at half alpha) while the value is empty and not being edited.
    std::string defaultText;
    InputType inputType = InputType::Standard;
    InputValidation validation = InputValidation::None;
    /// Characters (code points); 0: no limit.
    int characterLimit = 0;
    bool selectAllTextOnFocus = true;
    Color caretColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color selectionColor{1.0f, 0.87f, 0.55f, 0.5f};

    CallbackList<> onChange;
    CallbackList<> onSubmit;
    CallbackList<> onEndEdit;

    const std::string& value() const { return value_; }
    /// Filters and cuts the value like typed text; runs onChange when it changed.
    void setValue(std::string value);
    /// Switches the display (a password shows stars) and redraws the label at once.
    void setInputType(InputType type);
    bool isSelected() const { return editing_; }
    /// Starts or ends editing by moving the event system's selection.
    void setSelected(bool selected);
    /// Starts or ends editing and leaves the selection where it is (a focus manager that keeps a
    /// field selected but not yet edited).
    void ActivateInputField();
    void DeactivateInputField();

    /// The caret and the selection's other end, as byte offsets of the value.
    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    /// Puts the caret after the last character; with `shift` the selection reaches to it, else
    /// nothing stays selected.
    void MoveTextEnd(bool shift);
    /// Whether a character may go in at `position` (bytes) of `text`, and what it becomes there.
    char32_t Validate(const std::string& text, std::size_t position, char32_t c) const;

    bool Handles(UIEventType type) const override;
    void Update() override;
    void OnDisable() override;

protected:
    void Awake() override;
    void Start() override;
    EventFilter OnSelect(const SelectEvent& e) override;
    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnText(const TextInputEvent& e) override;
    EventFilter OnKey(const KeyPressEvent& e) override;

private:
    void Insert(const std::string& text);
    void DeleteSelection();
    bool HasSelection() const { return caret_ != anchor_; }
    std::size_t PrevBoundary(std::size_t at) const;
    std::size_t NextBoundary(std::size_t at) const;
    /// What the label shows: the value, stars for a password, or the default text.
    void UpdateLabel();
    /// A byte offset of the value as a byte offset of the label's text.
    std::size_t DisplayIndex(std::size_t valueIndex) const;
    void Changed(const std::string& before);
    void RunCallbacks(CallbackList<>& list);
    UIInputCaret* Caret();
    bool BlinkOn() const;

    std::string value_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool editing_ = false;
    bool justFocused_ = false;
    bool blinkOn_ = false;
    double blinkStart_ = 0.0;
    Ref<UIInputCaret> caretWidget_;
};

}  // namespace engine::ui
