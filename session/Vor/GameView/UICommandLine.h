#pragma once
// UICommandLine: the developer console, a panel that slides in on Shift + back-quote and runs
// one-line commands (spawn a monster, save, walk the component pool, set the debug flag). The
// game's interface root removes it, so it runs only in scenes without that root.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"

class UICommandLine : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UICommandLine>& t);

    /// The separators of a command line.
    static constexpr std::string_view kSplitter = " ";

    static bool IsOpen() { return s_isOpen; }
    void Show();
    void Hide();
    /// The input takes the keyboard focus when the console is open and gives it up when closed.
    void OnTweenFinished();
    /// Runs the input's line and prints it with its answer.
    void OnSubmit();
    /// Runs one command (its pieces); the text to print, or nothing.
    static std::optional<std::string> ExecuteCommand(const std::vector<std::string>& args);
    /// The pieces of a line, empty ones dropped.
    static std::vector<std::string> Split(std::string_view line);

    engine::Ref<engine::ui::TweenPosition> _tweenShowHide;
    engine::Ref<engine::ui::UIInput> _input;
    engine::Ref<engine::ui::UILabel> _labelOutput;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static bool s_isOpen = false;
};
