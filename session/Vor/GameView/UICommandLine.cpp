/*
 * Reads a typed line, runs it as a command and prints the line and its answer to a label. OnSubmit
 * passes the input's text through Split to ExecuteCommand, which picks the command by its first
 * piece and returns the text to print, or nullopt for no answer. The open flag is static, so all
 * instances share it; Show and Hide set it before the tween starts, and OnTweenFinished reads it
 * to give or take the focus.
 */
#include "session/Vor/GameView/UICommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/input/Input.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/GameController.h"
#include "session/Models/MonsterModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"

namespace {

constexpr const char* kNoCommand = "No command given";
constexpr const char* kUnknownCommand = "Unknown command";
constexpr const char* kInvestigatorPhaseOnly = "This command can only be executed during the investigator phase";
constexpr const char* kCannotNow = "This command cannot be executed right now";
// The texts are the console's own, misspelling included.
constexpr const char* kTooFewArguments = "Insufficent number of arguments provided. {0} given, expected {1}.";
constexpr const char* kUnknownMonsterId =
    "Unable to spawn monster with id {0}. Id is unknown or an insufficient number remain.";
constexpr const char* kUnknownMonsterName =
    "Unable to spawn monster with asset name {0}. Name is unknown or an insufficient number remain.";

// The whole text must be a number that fits an int: "12" and "-3" parse, while "", "12a", "+5" and
// an overflowing value give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ToLower(std::string text) {
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> SpawnMonster(const std::vector<std::string>& args) {
    if (GameController::CurrentPhase() != GamePhase::Investigator) return kInvestigatorPhaseOnly;
    AvailableComponentsManager* pool = VorDBManager::CollectionManager();
    // A second piece that parses is an id; otherwise it is an asset name in the case as typed,
    // since only the command word is lower-cased. ExecuteCommand has already checked that args[1]
    // exists.
    const std::optional<int> id = ParseInt(args[1]);
    MonsterModel* model = nullptr;
    if (pool) model = id ? pool->GetMonster(*id, false) : pool->GetMonster(args[1], false);
    if (!model) return DebugBehaviour::Formatted(id ? kUnknownMonsterId : kUnknownMonsterName, args[1]);
    // A refused spawn gives nullopt, so the console echoes the line without an answer.
    if (!Vor_MonsterManager::SpawnMonster(model, args.size() > 2 ? args[2] : std::string())) return std::nullopt;
    return "Successfully spawned a " + model->name();
}

}  // namespace

void UICommandLine::Describe(engine::assets::TypeBuilder<UICommandLine>& t) {
    t.Field("_tweenShowHide", &UICommandLine::_tweenShowHide)
        .Field("_input", &UICommandLine::_input)
        .Field("_labelOutput", &UICommandLine::_labelOutput)
        .Method("Show", &UICommandLine::Show)
        .Method("Hide", &UICommandLine::Hide)
        .Method("OnTweenFinished", &UICommandLine::OnTweenFinished)
        .Method("OnSubmit", &UICommandLine::OnSubmit);
}

std::vector<std::string> UICommandLine::Split(std::string_view line) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < line.size()) {
        // For "a  b" the pieces found are "a", an empty one between the two spaces, which is
        // dropped, and "b". After the last separator find_first_of gives npos, which min turns
        // into the line's length.
        const std::size_t end = std::min(line.find_first_of(kSplitter, at), line.size());
        if (end > at) pieces.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

std::optional<std::string> UICommandLine::ExecuteCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kNoCommand;
    const std::string command = ToLower(args[0]);
    const bool needsArgument = command == "cl_spawnmonster" || command == "cl_showdebug";
    // At this point args holds the command alone, so the count given is always 0.
    if (needsArgument && args.size() < 2) return DebugBehaviour::Formatted(kTooFewArguments, 0, 1);
    if (command == "cl_spawnmonster") return SpawnMonster(args);
    if (command == "cl_save") {
        if (!GameController::CanSave()) return kCannotNow;
        GameController::Save();
        return std::nullopt;
    }
    if (command == "cl_printcollection") {
        if (GameController::CurrentPhase() != GamePhase::Investigator) return kInvestigatorPhaseOnly;
        if (AvailableComponentsManager* pool = VorDBManager::CollectionManager()) pool->PrintAvailableFeatures();
        return std::nullopt;
    }
    if (command == "cl_showdebug") {
        // A number above 0 sets the flag and 0 or less clears it; text that is not a number leaves
        // it as it was.
        if (const std::optional<int> n = ParseInt(args[1])) Vor_GameViewManager::ShowDebugInfo = *n > 0;
        return std::nullopt;
    }
    return kUnknownCommand;
}

// --- the panel ---

void UICommandLine::Awake() {
    // The tween's end and the input's submit come here; the handlers look this console up again,
    // so a destroyed console is never called.
    engine::Ref<UICommandLine> self(this);
    if (_tweenShowHide) _tweenShowHide->AddOnFinished([self] {
            if (UICommandLine* c = self.get()) c->OnTweenFinished();
        });
    if (_input) _input->onSubmit.Add([self] {
            if (UICommandLine* c = self.get()) c->OnSubmit();
        });
}

// The flag is static and would outlive the panel, so without this IsOpen could stay true with no
// console there.
void UICommandLine::OnDestroy() { s_isOpen = false; }

void UICommandLine::Show() {
    s_isOpen = true;
    if (_tweenShowHide) _tweenShowHide->PlayForward();
}

void UICommandLine::Hide() {
    s_isOpen = false;
    if (_tweenShowHide) _tweenShowHide->PlayReverse();
}

void UICommandLine::OnTweenFinished() {
    if (_input) _input->setSelected(s_isOpen);
}

void UICommandLine::Update() {
    using engine::Input;
    using engine::KeyCode;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // The chord does nothing while the input is selected, so typing Shift + back-quote into a
    // command does not close the panel.
    if (!shift || !Input::GetKeyDown(KeyCode::BackQuote) || !_input || _input->isSelected()) return;
    if (s_isOpen) Hide();
    else Show();
}

void UICommandLine::OnSubmit() {
    if (!_input) return;
    const std::string line = _input->value();
    const std::optional<std::string> result = ExecuteCommand(Split(line));
    if (_labelOutput) {
        // The old text is kept, so the label grows with each submit.
        std::string text = _labelOutput->text() + "\r\n" + line;
        if (result && !result->empty()) text += "\r\n" + *result;
        _labelOutput->setText(std::move(text));
    }
    _input->setValue({});
}
