/*
 * Reads object-storage XML replies with pugixml into plain structs. Both parsers load the text,
 * look for one expected root element and copy the values into strings before the document is
 * freed. A listing fails as a whole at its first bad entry, while an unreadable error reply yields
 * empty texts.
 */
#include "engine/cloud/StorageXml.h"

#include <charconv>
#include <pugixml.hpp>

namespace engine::cloud {

namespace {

bool Load(pugi::xml_document& doc, std::string_view xml) {
    return static_cast<bool>(
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8));
}

}  // namespace

Result<std::vector<ObjectSummary>> ParseListObjects(std::string_view xml) {
    pugi::xml_document doc;
    if (!Load(doc, xml)) return MakeError("the listing is not XML");
    const pugi::xml_node root = doc.child("ListBucketResult");
    if (!root) return MakeError("the listing has no ListBucketResult");
    std::vector<ObjectSummary> objects;
    for (pugi::xml_node contents : root.children("Contents")) {
        ObjectSummary o;
        o.key = contents.child_value("Key");
        o.eTag = contents.child_value("ETag");
        const std::string_view size = contents.child_value("Size");
        if (o.key.empty()) return MakeError("an entry of the listing has no key");
        auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), o.size);
        // from_chars stops at the first non-digit, so "12x" parses as 12 without an error; the end
        // check rejects it. An empty or missing Size fails through the error code.
        if (error != std::errc() || end != size.data() + size.size())
            return MakeError("the entry '" + o.key + "' of the listing has no valid size");
        objects.push_back(std::move(o));
    }
    return objects;
}

ServiceError ParseServiceError(std::string_view xml) {
    pugi::xml_document doc;
    if (!Load(doc, xml)) return {};
    const pugi::xml_node error = doc.child("Error");
    return {error.child_value("Code"), error.child_value("Message")};
}

}  // namespace engine::cloud
