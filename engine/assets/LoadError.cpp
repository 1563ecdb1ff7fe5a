/*
 * Formats load errors as text, either one error in full or a list as its count and first error.
 */
#include "engine/assets/LoadError.h"

namespace engine::assets {

std::string LoadError::ToString() const {
    std::string out = file;
    // With only a field set, file "a.json" and field "type" give "a.json (field 'type')" before
    // the message.
    if (!objectPath.empty() || !field.empty()) {
        out += " (";
        if (!objectPath.empty()) out += "object '" + objectPath + "'";
        if (!objectPath.empty() && !field.empty()) out += ", ";
        if (!field.empty()) out += "field '" + field + "'";
        out += ")";
    }
    out += ": " + message;
    return out;
}

std::string Summarize(const std::vector<LoadError>& errors) {
    if (errors.empty()) return "no errors";
    std::string out = std::to_string(errors.size()) + (errors.size() == 1 ? " error in " : " errors in ");
    out += errors.front().file + "; first: " + errors.front().ToString();
    return out;
}

}  // namespace engine::assets
