/*
 * Turns one JSON value into a resource path; any other shape is reported as a wrong type and
 * leaves the path unchanged.
 */
#include "session/Models/RuntimeAssets.h"

void ReadRuntimeAssetPath(engine::assets::ReadContext& ctx, const engine::assets::Json& value, std::string& path) {
    if (value.is_null()) {
        path.clear();
        return;
    }
    if (value.is_string()) {
        path = value.get<std::string>();
        return;
    }
    if (value.is_object()) {
        auto it = value.find("Path");
        // Path must be the only key; {"Path": null} clears the path like a bare null.
        if (it != value.end() && (it->is_string() || it->is_null()) && value.size() == 1) {
            path = it->is_null() ? std::string() : it->get<std::string>();
            return;
        }
    }
    ctx.WrongType("a resource path", value);
}
