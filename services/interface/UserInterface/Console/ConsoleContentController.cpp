/*
 * Keeps a filtered list of pointers to the console's lines in step with the console and serves it
 * to a table view as its data source. Console callbacks arrive through SetConsole's bindings;
 * while the view is active they adjust the counters and the list first and then tell the table,
 * and while it is inactive they only set a flag that OnEnable turns into a full recount and
 * reload. The severity slider changes the filter and rebuilds the list, but not the counters,
 * which cover every line. The details page is one shared label, filled either from a selected line
 * or from the key-value store.
 */
#include "services/interface/UserInterface/Console/ConsoleContentController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Registry.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/interface/UserInterface/Console/ConsoleTableViewCell.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/RootServices.h"
#include "services/interface/UserInterface/TableView/TableView.h"

namespace VelmoraNet::UserInterface {

using ConsoleModel = Foundation::Console;
using Foundation::KeyValueStore;
using Foundation::VelmLogger;

// Ties each string to a member. The strings are separate from the C++ names, so renaming a member
// here leaves its registered name as it was, including the spelling of
// OnServeritySliderValueChanged.
void ConsoleContentController::Describe(engine::assets::TypeBuilder<ConsoleContentController>& t) {
    t.Field("_tableView", &ConsoleContentController::_tableView)
        .Field("_messageLabel", &ConsoleContentController::_messageLabel)
        .Field("_detailsLabel", &ConsoleContentController::_detailsLabel)
        .Field("_severityLabel", &ConsoleContentController::_severityLabel)
        .Field("_severitySlider", &ConsoleContentController::_severitySlider)
        .Field("_showPlayerPrefsButton", &ConsoleContentController::_showPlayerPrefsButton)
        .Field("_revealLogFileButton", &ConsoleContentController::_revealLogFileButton)
        .Field("_revealLocalFilesButton", &ConsoleContentController::_revealLocalFilesButton)
        .Field("_consoleTableViewCellPrefab", &ConsoleContentController::_consoleTableViewCellPrefab)
        .Field("_logContent", &ConsoleContentController::_logContent)
        .Field("_detailsContent", &ConsoleContentController::_detailsContent)
        .Method("OnServeritySliderValueChanged", &ConsoleContentController::OnServeritySliderValueChanged)
        .Method("OnClearButtonClicked", &ConsoleContentController::OnClearButtonClicked)
        .Method("OnCloseDetailsButtonClicked", &ConsoleContentController::OnCloseDetailsButtonClicked)
        .Method("OnDisplayPlayerPrefButtonClicked", &ConsoleContentController::OnDisplayPlayerPrefButtonClicked)
        .Method("OnDeletePlayerPrefButtonClicked", &ConsoleContentController::OnDeletePlayerPrefButtonClicked)
        .Method("RevealLogFileInFinderButtonClicked", &ConsoleContentController::RevealLogFileInFinderButtonClicked)
        .Method("RevealLocalFilesInFinderButtonClicked", &ConsoleContentController::RevealLocalFilesInFinderButtonClicked);
}

ConsoleContentController::~ConsoleContentController() {
    // Unbinds if OnDestroy did not run. After OnDestroy the console is already null, so this
    // second call has nothing to unbind.
    SetConsole(nullptr);
}

void ConsoleContentController::Awake() {
    if (TableView* table = _tableView.get()) {
        table->SetDataSource(this);
        table->OnCellSelected.Add(this, &ConsoleContentController::OnCellSelected);
    }
}

// Opens on the log page and decides which tool buttons are visible. A missing application,
// delegate or parameter set counts as "not tracking" and hides the preferences button; missing
// preferences count as "not desktop" and hide both reveal buttons.
void ConsoleContentController::Start() {
    SetDisplayedContent(ContentType::Log);
    Foundation::CoreApplication* root = Foundation::CoreApplication::HasInstance() ? CoreApplication::Instance() : nullptr;
    Foundation::CoreApplicationDelegate* appDelegate = root ? root->coreApplicationDelegate() : nullptr;
    const Foundation::DebugToolsParameters* params = appDelegate ? appDelegate->debugToolsParameters() : nullptr;
    if (_showPlayerPrefsButton) _showPlayerPrefsButton->SetActive(params && params->trackKeyValueStoreUsage);
    Preferences* prefs = RootPreferences();
    const bool desktop = prefs && prefs->IsDesktop();
    if (_revealLogFileButton) _revealLogFileButton->SetActive(desktop);
    if (_revealLocalFilesButton) _revealLocalFilesButton->SetActive(desktop);
    // Set before the reload below, so that the first filled table already starts from the bottom.
    if (_tableView) _tableView->SetScrollingStartingOrder(TableView::ScrollAnchor::Bottom);
    Reload();
}

// Both steps are needed to catch up: changes missed while inactive were never counted, and Reload
// rebuilds the list without touching the counters.
void ConsoleContentController::OnEnable() {
    if (!_missedChanges) return;
    _missedChanges = false;
    ComputeCounters();
    Reload();
}

void ConsoleContentController::OnDestroy() {
    SetConsole(nullptr);
    // The table may have been given another data source since Awake; only this controller's own
    // registration is withdrawn.
    if (TableView* table = _tableView.get(); table && table->DataSource() == this) table->SetDataSource(nullptr);
}

// The order matters: the old console is released first, then the fields are replaced, then the new
// one is bound. Passing null simply detaches.
void ConsoleContentController::SetConsole(ConsoleModel* console, Foundation::CoreApplicationDelegate* owner) {
    // An owned console died with its owner: nothing to unbind then.
    if (_console && (!_owned || _consoleOwner)) _console->UnBind();
    _console = console;
    _consoleOwner = owner;
    // Remembered separately because _consoleOwner reads as null both when no owner was given and
    // when the owner has died. Only in the second case must the console pointer be left untouched.
    _owned = owner != nullptr;
    // These pointers lead into the previous console's lines and must not outlive the link to it.
    _items.clear();
    if (!console) return;
    // The lambdas capture this weak pointer instead of the controller itself. _alive goes away
    // with the controller, after which lock() yields null and the callback does nothing.
    std::weak_ptr<ConsoleContentController*> alive = _alive;
    auto view = [alive]() -> ConsoleContentController* {
        auto self = alive.lock();
        return self ? *self : nullptr;
    };
    console->Bind(
        [view] {
            if (auto* self = view()) self->ConsoleDidReload();
        },
        [view](int index, const ConsoleModel::Item& item) {
            if (auto* self = view()) self->ConsoleDidInsert(index, item);
        },
        [view](int index, const ConsoleModel::Item& item) {
            if (auto* self = view()) self->ConsoleDidRemove(index, item);
        });
    if (isActiveAndEnabled()) {
        ComputeCounters();
        Reload();
    } else {
        _missedChanges = true;
    }
}

void ConsoleContentController::ConsoleDidReload() {
    if (!isActiveAndEnabled()) {
        _missedChanges = true;
        return;
    }
    ComputeCounters();
    Reload();
}

void ConsoleContentController::ConsoleDidInsert(int index, const ConsoleModel::Item& item) {
    if (!isActiveAndEnabled()) {
        _missedChanges = true;
        return;
    }
    // Counted before the filter is consulted, so a line hidden by the chosen severity still shows
    // up in the totals.
    Count(item, 1);
    // The listed lines follow the console in place of a walk over it: the same list, refiltered.
    const bool listed = item.Severity >= _severity;
    // Worked out before the list grows. The console already holds the new line at this point, but
    // only the lines in front of it are counted.
    const int at = listed ? ListedIndexOf(index) : -1;
    // Stores the address of the console's own element, not that of the callback's argument, since
    // the pointer is kept after the callback returns.
    if (listed) _items.insert(_items.begin() + at, _console->ItemAtIndex(index));
    UpdateMessage();
    // The table is told last, so that when it asks its data source for the count or a cell, the
    // list already includes the new line. Removal keeps the same order.
    if (listed && _tableView) _tableView->InsertCellAtIndex(at);
}

void ConsoleContentController::ConsoleDidRemove(int index, const ConsoleModel::Item& item) {
    if (!isActiveAndEnabled()) {
        _missedChanges = true;
        return;
    }
    // The lines before the removed one are still in place, so its former listed index is theirs.
    const int listed = item.Severity >= _severity ? ListedIndexOf(index) : -1;
    // Takes back exactly what the insert added, using the severity of the removed line that the
    // callback passes in.
    Count(item, -1);
    if (listed >= 0 && listed < static_cast<int>(_items.size())) _items.erase(_items.begin() + listed);
    UpdateMessage();
    if (listed >= 0 && _tableView) _tableView->RemoveCellAtIndex(listed);
}

int ConsoleContentController::ListedIndexOf(int consoleIndex) const {
    // The console's changes are at its ends: the newest line first, the oldest trimmed last.
    if (consoleIndex == 0) return 0;
    // A trimmed line (past the console's end) that was listed is still the last listed entry.
    if (_console && consoleIndex >= _console->Size()) return _items.empty() ? 0 : static_cast<int>(_items.size()) - 1;
    int listed = 0;
    for (int i = 0; _console && i < consoleIndex && i < _console->Size(); ++i)
        if (_console->ItemAtIndex(i)->Severity >= _severity) ++listed;
    return listed;
}

// The single place that maps severities to the three totals, used for adding (1), removing (-1)
// and recounting. Fatal counts as an error, and whatever is neither warning, error nor fatal falls
// under infos.
void ConsoleContentController::Count(const ConsoleModel::Item& item, int by) {
    switch (item.Severity) {
        case Severity::Error:
        case Severity::Fatal:
            _errorsCount += by;
            break;
        case Severity::Warning:
            _warningsCount += by;
            break;
        default:
            _infosCount += by;
            break;
    }
}

void ConsoleContentController::ComputeCounters() {
    _infosCount = _warningsCount = _errorsCount = 0;
    for (int i = 0; _console && i < _console->Size(); ++i) Count(*_console->ItemAtIndex(i), 1);
}

// Rebuilds the list from scratch in console order, which the incremental inserts and removals rely
// on. Without a console the list ends up empty.
void ConsoleContentController::FilterLogItems() {
    _items.clear();
    for (int i = 0; _console && i < _console->Size(); ++i) {
        const ConsoleModel::Item* item = _console->ItemAtIndex(i);
        if (item->Severity >= _severity) _items.push_back(item);
    }
}

void ConsoleContentController::UpdateMessage() {
    if (!_messageLabel) return;
    // No console gives an empty label rather than three zeros.
    _messageLabel->setText(!_console ? std::string()
                                     : "Info: " + std::to_string(_infosCount) + "  <color=#EA9D00>Warning: " +
                                           std::to_string(_warningsCount) + "</color>  <color=#FF2E00>Error: " +
                                           std::to_string(_errorsCount) + "</color>");
}

void ConsoleContentController::FilterLogItemsAndUpdateMessage() {
    FilterLogItems();
    UpdateMessage();
}

// Refilters before the table reloads, because the table reads its rows from _items. Callers whose
// console content has changed must run ComputeCounters first, or the message shows old totals.
void ConsoleContentController::Reload() {
    FilterLogItemsAndUpdateMessage();
    if (_tableView) _tableView->ReloadData();
}

// An empty page matches neither comparison, so it switches both contents off.
void ConsoleContentController::SetDisplayedContent(std::optional<ContentType> page) {
    _displayedContent = page;
    if (_logContent) _logContent->SetActive(page == ContentType::Log);
    if (_detailsContent) _detailsContent->SetActive(page == ContentType::Details);
}

void ConsoleContentController::OnServeritySliderValueChanged() {
    if (!_severitySlider) return;
    // Rounds to the nearest step before clamping, so 1.6 selects severity 2 rather than 1, and a
    // value outside the range ends at 0 or at Fatal.
    const int value = std::clamp(static_cast<int>(std::lround(_severitySlider->value())), 0,
                                 static_cast<int>(Severity::Fatal));
    _severity = static_cast<Severity>(value);
    if (_severityLabel) _severityLabel->setText(std::string("Verbose: ") + VelmLogger::SeverityName(_severity));
    // The totals do not depend on the filter, so no recount is needed.
    Reload();
}

void ConsoleContentController::OnCellSelected(int index) {
    // Rejects an index that no longer matches a listed line before the pointer is read.
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    const ConsoleModel::Item& item = *_items[static_cast<std::size_t>(index)];
    // The label receives its own text, so the details stay readable even if the line is later
    // trimmed from the console.
    if (_detailsLabel) _detailsLabel->setText("\n\n" + item.CompleteLogString + "\n\n" + item.CompleteStackTrace);
    SetDisplayedContent(ContentType::Details);
}

void ConsoleContentController::OnCloseDetailsButtonClicked() {
    if (_detailsLabel) _detailsLabel->setText("");
    SetDisplayedContent(ContentType::Log);
}

bool ConsoleContentController::IsMaskedKey(const std::string& key) {
    return key == "RefreshToken" || key == "key";
}

void ConsoleContentController::OnDisplayPlayerPrefButtonClicked() {
    std::string text = "\n<b>Key Value Store</b>\n";
    KeyValueStore* store = KeyValueStore::Instance();
    // Without a store the map is empty and the page shows only its title.
    const std::map<std::string, KeyValueStore::ValueType> keys =
        store ? store->Keys() : std::map<std::string, KeyValueStore::ValueType>{};
    for (const auto& [key, type] : keys) {
        std::string value;
        switch (type) {
            case KeyValueStore::ValueType::Integer:
                // A masked key is still listed with its type; only the value is replaced by
                // asterisks. The same holds for the float and string cases.
                value = (IsMaskedKey(key) ? "***" : std::to_string(KeyValueStore::GetInt(key, 0))) + " <i>(int)</i>";
                break;
            case KeyValueStore::ValueType::Float:
                value = (IsMaskedKey(key) ? "***" : engine::ToText(KeyValueStore::GetFloat(key, 0.0f))) +
                        " <i>(float)</i>";
                break;
            case KeyValueStore::ValueType::Text:
                value = (IsMaskedKey(key) ? "***" : KeyValueStore::GetString(key, "")) + " <i>(string)</i>";
                break;
            default:
                value = "???";
                break;
        }
        // A key can be tracked without currently having a value. Such a key is greyed, and what it
        // shows is the fallback passed to the getter: 0 or an empty string.
        if (KeyValueStore::HasKey(key))
            text += "\n[ <b>" + key + "</b> = " + value + " ]";
        else
            text += "\n<color=#808080FF>[ <b>" + key + "</b> = " + value + " ]</color>";
    }
    if (_detailsLabel) _detailsLabel->setText(text);
    SetDisplayedContent(ContentType::Details);
}

void ConsoleContentController::OnDeletePlayerPrefButtonClicked() {
    KeyValueStore::DeleteAll();
}

void ConsoleContentController::OnClearButtonClicked() {
    // The list and totals are not touched here; they follow through the callbacks bound in
    // SetConsole.
    if (_console) _console->Clear();
}

void ConsoleContentController::RevealLogFileInFinderButtonClicked() {
    Foundation::CoreApplicationDelegate::RevealInFinder(engine::Log::LogFile().string());
}

void ConsoleContentController::RevealLocalFilesInFinderButtonClicked() {
    Foundation::CoreApplicationDelegate::RevealInFinder(engine::Application::persistentDataPath().string());
}

int ConsoleContentController::GetNumberOfCellsInTableView(TableView&) {
    return static_cast<int>(_items.size());
}

// Every row has the same height, read from the template cell, so the index is ignored. Without a
// template the height is 0 and no cells are supplied either.
float ConsoleContentController::GetHeightForCellIndexInTableView(TableView&, int) {
    return _consoleTableViewCellPrefab ? _consoleTableViewCellPrefab->ComputePreferredHeight() : 0.0f;
}

TableViewCell* ConsoleContentController::GetCellForIndexInTableView(TableView& tableView, int index) {
    if (index < 0 || index >= static_cast<int>(_items.size()) || !_consoleTableViewCellPrefab) return nullptr;
    const std::string id = _consoleTableViewCellPrefab->ReuseIdentifier();
    // A null result covers both an empty reuse pool and a cell of another type; either way a new
    // cell is made.
    auto* cell = dynamic_cast<ConsoleTableViewCell*>(tableView.GetReusableCell(id));
    if (!cell) {
        cell = engine::Instantiate(_consoleTableViewCellPrefab.get());
        // The template is inactive and its copy starts that way too, so a new cell has to be
        // switched on.
        if (cell) cell->gameObject()->SetActive(true);
    }
    // Runs for new and reused cells alike, replacing whatever line a reused cell showed before.
    if (cell) cell->Setup(*_items[static_cast<std::size_t>(index)]);
    return cell;
}

}  // namespace VelmoraNet::UserInterface
