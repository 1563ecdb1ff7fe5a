#pragma once
// The few XML walks the XLIFF code needs, over pugixml. Element names are compared without a
// namespace prefix, as XLIFF files carry their namespace as the default one.

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace VelmoraNet::Foundation::detail {

/// The first element of that name in document order, or an empty node.
pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name);
/// Every element of that name in document order.
std::vector<pugi::xml_node> AllElements(const pugi::xml_node& root, const char* name);
/// The text of every text and CDATA node below the node, in order.
std::string InnerText(const pugi::xml_node& node);
/// Replaces the node's children with one text node.
void SetInnerText(pugi::xml_node node, const std::string& text);

}  // namespace VelmoraNet::Foundation::detail

namespace VelmoraNet::Foundation::detail {

/// The error line of a file that is not well-formed XML; `what` names the file.
std::string MalformedMessage(std::string_view what, const pugi::xml_parse_result& result);

}  // namespace VelmoraNet::Foundation::detail
