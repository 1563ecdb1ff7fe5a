/*
 * Registers type descriptions and finds them again by dense numeric key, by C++ type or by stream
 * name. A class goes in twice: insertClass makes it reachable by key and type before its
 * description is finished, then completeClass flattens its members, checks them and adds its name.
 * An enum goes in with one call.
 */
#include "engine/nrbf/Formatter.h"

#include <unordered_set>

namespace engine::nrbf {

Formatter::Formatter(std::string library) : m_library(std::move(library)) {}

detail::ClassDesc& Formatter::insertClass(std::size_t key, std::unique_ptr<detail::ClassDesc> desc) {
    // The reference is taken before the move. The description lives on the heap, so its address
    // holds when m_classes grows.
    detail::ClassDesc& d = *desc;
    m_classes.push_back(std::move(desc));
    // Keys index the table directly, and gaps stay null: key 5 on a table of 2 grows it to 6 and
    // leaves slots 2 to 4 null.
    if (m_classByKey.size() <= key) m_classByKey.resize(key + 1, nullptr);
    m_classByKey[key] = &d;
    m_classByType[d.type] = &d;
    return d;
}

void Formatter::completeClass(detail::ClassDesc& desc) {
    const std::string who = std::string("nrbf: the description of C++ type ") + desc.type.name();
    if (desc.name.empty()) throw std::logic_error(who + " has no class name");
    // The base's flattened list is copied below, so it has to be final by now.
    if (desc.base && !desc.base->complete) {
        throw std::logic_error(
            who + " names a base whose own description is not finished (describe the base first)");
    }
    desc.members = desc.own;
    if (desc.base) {
        // Own members first, then the base's, as the runtime orders a subclass's members.
        for (const detail::MemberDesc& m : desc.base->members) {
            detail::MemberDesc adapted = m;
            // An inherited accessor expects a base object, so the pointer is converted first. With
            // several levels the wrappers nest, one conversion per level.
            adapted.locate = [inner = m.locate, toBase = desc.toBase](void* object) {
                return inner(toBase(object));
            };
            desc.members.push_back(std::move(adapted));
        }
    }
    // Checks the flattened list, so a name shared with an inherited member is refused too.
    std::unordered_set<std::string> names;
    for (const detail::MemberDesc& m : desc.members) {
        if (!names.insert(m.name).second)
            throw std::logic_error(who + " has two members named '" + m.name + "'");
        if (m.serialized) ++desc.serializedCount;
    }
    // Classes and enums share one set of names.
    if (!m_classByName.emplace(desc.name, &desc).second || m_enumByName.count(desc.name)) {
        throw std::logic_error("nrbf: class name '" + desc.name + "' is described twice");
    }
    desc.complete = true;
}

void Formatter::insertEnum(std::size_t key, std::unique_ptr<detail::EnumDesc> desc) {
    if (desc->name.empty()) {
        throw std::logic_error(std::string("nrbf: the description of enum ") + desc->type.name() +
                               " has no name");
    }
    if (!m_enumByName.emplace(desc->name, desc.get()).second || m_classByName.count(desc->name)) {
        throw std::logic_error("nrbf: type name '" + desc->name + "' is described twice");
    }
    if (m_enumByKey.size() <= key) m_enumByKey.resize(key + 1, nullptr);
    m_enumByKey[key] = desc.get();
    m_enumByType[desc->type] = desc.get();
    m_enums.push_back(std::move(desc));
}

const detail::ClassDesc* Formatter::classNamed(const std::string& name) const {
    auto it = m_classByName.find(name);
    return it == m_classByName.end() ? nullptr : it->second;
}

const detail::ClassDesc* Formatter::classOfType(std::type_index type) const {
    auto it = m_classByType.find(type);
    // A class still being described counts as unknown here, whereas classFor returns it.
    return it == m_classByType.end() || !it->second->complete ? nullptr : it->second;
}

const detail::EnumDesc* Formatter::enumNamed(const std::string& name) const {
    auto it = m_enumByName.find(name);
    return it == m_enumByName.end() ? nullptr : it->second;
}

const detail::EnumDesc* Formatter::enumOfType(std::type_index type) const {
    auto it = m_enumByType.find(type);
    return it == m_enumByType.end() ? nullptr : it->second;
}

}  // namespace engine::nrbf
