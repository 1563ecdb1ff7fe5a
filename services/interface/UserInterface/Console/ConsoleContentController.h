#pragma once
// The debug console's page in the hub: the console's lines at or above a chosen severity in a
// table view (newest at the bottom), counters of infos, warnings and errors over all lines, a
// details page for one line, and a page listing the key-value store's tracked keys. The controller
// is the table's data source and follows the console through its three callbacks, which it ignores
// while inactive and catches up on with a full reload. Main thread.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/foundation/Foundation/Console.h"
#include "services/interface/UserInterface/TableView/ITableViewDataSource.h"

namespace engine {
class GameObject;
}
namespace VelmoraNet::Foundation {
class CoreApplicationDelegate;
}
namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
class UISlider;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ConsoleTableViewCell;
class TableView;

class ConsoleContentController final : public engine::Behaviour, public ITableViewDataSource {
public:
    enum class ContentType { Log = 0, Details = 1 };
    using Severity = Foundation::VelmLogger::Severity;
    static void Describe(engine::assets::TypeBuilder<ConsoleContentController>& t);

    engine::Ref<TableView> _tableView;
    engine::Ref<engine::ui::UILabel> _messageLabel;
    engine::Ref<engine::ui::UILabel> _detailsLabel;
    engine::Ref<engine::ui::UILabel> _severityLabel;
    engine::Ref<engine::ui::UISlider> _severitySlider;
    engine::Ref<engine::GameObject> _showPlayerPrefsButton, _revealLogFileButton, _revealLocalFilesButton;
    /// An inactive cell in the template, copied for each new cell.
    engine::Ref<ConsoleTableViewCell> _consoleTableViewCellPrefab;
    engine::Ref<engine::GameObject> _logContent, _detailsContent;

    ~ConsoleContentController() override;

    Foundation::Console* Console() const { return _console; }
    /// Unbinds the previous console; binds this one and, when live, reloads. With an owner (the
    /// delegate that holds the console) the console is left alone once the owner is gone; without
    /// one the caller keeps the console alive while it is set.
    void SetConsole(Foundation::Console* console, Foundation::CoreApplicationDelegate* owner = nullptr);

    int GetNumberOfCellsInTableView(TableView& tableView) override;
    float GetHeightForCellIndexInTableView(TableView& tableView, int index) override;
    TableViewCell* GetCellForIndexInTableView(TableView& tableView, int index) override;

    void OnServeritySliderValueChanged();
    void OnClearButtonClicked();
    void OnCloseDetailsButtonClicked();
    void OnDisplayPlayerPrefButtonClicked();
    /// Debug only: empties the whole store, the game's own preferences included.
    void OnDeletePlayerPrefButtonClicked();
    void RevealLogFileInFinderButtonClicked();
    void RevealLocalFilesInFinderButtonClicked();

    void Reload();
    void FilterLogItemsAndUpdateMessage();

    Severity FilterSeverity() const { return _severity; }
    std::optional<ContentType> DisplayedContent() const { return _displayedContent; }
    const std::deque<const Foundation::Console::Item*>& ListedItems() const { return _items; }
    int InfosCount() const { return _infosCount; }
    int WarningsCount() const { return _warningsCount; }
    int ErrorsCount() const { return _errorsCount; }

    /// Key-value entries whose values the page never shows: the enciphered refresh token and the
    /// device key its pass phrase comes from.
    static bool IsMaskedKey(const std::string& key);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetDisplayedContent(std::optional<ContentType> page);
    void ComputeCounters();
    void Count(const Foundation::Console::Item& item, int by);
    void FilterLogItems();
    void UpdateMessage();
    /// Where a console line at `consoleIndex` sits (or would sit) among the listed lines.
    int ListedIndexOf(int consoleIndex) const;
    void OnCellSelected(int index);

    void ConsoleDidReload();
    void ConsoleDidInsert(int index, const Foundation::Console::Item& item);
    void ConsoleDidRemove(int index, const Foundation::Console::Item& item);

    std::optional<ContentType> _displayedContent;
    Severity _severity = Severity::Trace;
    // Lines of the console (its deque keeps them in place while they stay), in console order; new
    // lines come in at the front and trimmed ones leave at the back.
    std::deque<const Foundation::Console::Item*> _items;
    int _infosCount = 0, _warningsCount = 0, _errorsCount = 0;
    Foundation::Console* _console = nullptr;
    engine::Ref<Foundation::CoreApplicationDelegate> _consoleOwner;
    bool _owned = false;
    // The console's callbacks hold it weakly, so a console that outlives this view calls nothing.
    std::shared_ptr<ConsoleContentController*> _alive = std::make_shared<ConsoleContentController*>(this);
    bool _missedChanges = false;  ///< a callback came while inactive: reload when enabled again
};

}  // namespace VelmoraNet::UserInterface
