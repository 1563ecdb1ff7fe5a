/*
 * Searches and edits pugixml trees through two walkers, one gathering elements by name and one
 * joining text. A traversal visits the nodes below its start in document order, never the start
 * itself, so a root that bears the wanted name is not found. The returned nodes are handles into
 * the caller's document and hold only as long as it does.
 */
#include "services/foundation/Foundation/Localization/detail/XliffXml.h"

#include <cstring>

namespace VelmoraNet::Foundation::detail {
namespace {

// Collects elements by name without recursion (a file is outside input: no stack depth from it).
class Collector : public pugi::xml_tree_walker {
public:
    Collector(const char* name, bool firstOnly) : name_(name), firstOnly_(firstOnly) {}
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), name_) == 0) {
            found.push_back(node);
            // Returning false ends the whole traversal, so the first match is the only one.
            if (firstOnly_) return false;
        }
        return true;
    }
    std::vector<pugi::xml_node> found;

private:
    const char* name_;
    bool firstOnly_;
};

class TextCollector : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        // Text inside nested elements counts too: a, then an inline element holding b, then c
        // gives "abc".
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        return true;
    }
    std::string text;
};

}  // namespace

pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name) {
    Collector c(name, true);
    // traverse is not const, so it runs on a copy of the handle; the tree is not copied.
    pugi::xml_node start = root;
    start.traverse(c);
    return c.found.empty() ? pugi::xml_node() : c.found.front();
}

std::vector<pugi::xml_node> AllElements(const pugi::xml_node& root, const char* name) {
    Collector c(name, false);
    pugi::xml_node start = root;
    start.traverse(c);
    return std::move(c.found);
}

std::string InnerText(const pugi::xml_node& node) {
    // Lets the empty node of a failed FirstElement be passed straight in.
    if (!node) return {};
    TextCollector c;
    pugi::xml_node start = node;
    start.traverse(c);
    return std::move(c.text);
}

// The handle is a copy but changes the caller's document; the node's attributes stay.
void SetInnerText(pugi::xml_node node, const std::string& text) {
    while (node.first_child()) node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace VelmoraNet::Foundation::detail

namespace VelmoraNet::Foundation::detail {

std::string MalformedMessage(std::string_view what, const pugi::xml_parse_result& result) {
    return "The XLIFF file " + std::string(what) + " is not well-formed XML: " + result.description() + " at byte " +
           std::to_string(result.offset);
}

}  // namespace VelmoraNet::Foundation::detail
