/*
 * Gives a table cell its pool key and its click handling: without a set identifier, a type name
 * such as "ui::RowCell" yields "RowCell", and a click runs OnPointerClick before the event is
 * stopped.
 */
#include "services/interface/UserInterface/TableView/TableViewCell.h"

namespace VelmoraNet::UserInterface {

std::string TableViewCell::ReuseIdentifier() const {
    if (!_reuseIdentifier.empty()) return _reuseIdentifier;
    // The bare class name, without its namespaces.
    const std::string& type = TypeName();
    const auto colon = type.rfind("::");
    return colon == std::string::npos ? type : type.substr(colon + 2);
}

void TableViewCell::OnPointerClick(const engine::ui::PointerInfo&) {
    if (OnSelection) OnSelection(this);
}

engine::ui::EventFilter TableViewCell::OnClick(const engine::ui::ClickEvent& e) {
    OnPointerClick(e.pointer);
    return engine::ui::EventFilter::Stop;
}

}  // namespace VelmoraNet::UserInterface
