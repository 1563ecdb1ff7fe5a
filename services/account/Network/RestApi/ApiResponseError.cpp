/*
 * Turns the JSON body of a failed reply into error objects and adds their texts to the log fields.
 * The link and unlink variant first reads the common fields, then walks two lists of per-partner
 * details.
 */
#include "services/account/Network/RestApi/ApiResponseError.h"

#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network::RestApi {

using namespace VelmoraNet::Network::detail;

// The base fields are written first, then the two that this type adds.
void ApiResponseError::LogFieldsTo(Foundation::LogFieldWriter& w) const {
    WebError::LogFieldsTo(w);
    w.Field("error_description", error_description);
    w.Field("error_code", error_code);
}

void ApiResponseError::ReadFrom(const nlohmann::json& body) {
    error = Text(body, "error");
    // Only a JSON integer counts: 404 is kept, while the text "404" or an absent status gives -1.
    status = Member(body, "status").is_number_integer() ? Int(body, "status") : -1;
    error_description = Text(body, "error_description");
    error_code = Text(body, "error_code");
}

// Entries are appended to the two lists, so read into a fresh object. The method is not virtual: a
// call through the base type reads only the common fields.
void ApiResponseLinkUnlinkMultipleError::ReadFrom(const nlohmann::json& body) {
    ApiResponseError::ReadFrom(body);
    const Json& details = Member(body, "error_details");
    // Serves both lists, since an add entry is a remove entry with conflict details on top.
    auto readRemove = [](const Json& e, RemoveDetail& d) {
        d.partner = Int(e, "partner");
        d.partner_user = Text(e, "partner_user");
        d.error_code = Text(e, "error_code");
        d.error_description = Text(e, "error_description");
    };
    for (const Json& e : Array(details, "remove").value_or(std::vector<Json>{})) {
        RemoveDetail d;
        readRemove(e, d);
        error_details.remove.push_back(std::move(d));
    }
    for (const Json& e : Array(details, "add").value_or(std::vector<Json>{})) {
        AddDetail d;
        readRemove(e, d);
        d.error_details.conflict_id = Int(Member(e, "error_details"), "conflict_id");
        d.error_details.conflict_login = Text(Member(e, "error_details"), "conflict_login");
        error_details.add.push_back(std::move(d));
    }
}

}  // namespace VelmoraNet::Network::RestApi
