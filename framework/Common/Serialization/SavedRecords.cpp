/*
 * Describes to the binary formatter how each saved record appears in the stream, by tying a class
 * name and member names to the C++ fields. The names are plain strings, independent of the C++
 * identifiers: renaming a field leaves the stream as it is, while changing a string changes the
 * format. A field added to a record needs an entry here as well.
 */
#include "framework/Common/Serialization/SavedRecords.h"

namespace Qor::Common {

namespace nrbf = engine::nrbf;

void describe(nrbf::ClassDef<SavedVariable>& c) {
    c.name("Qor.Common.SavedVariable").member("Name", &SavedVariable::Name);
}
// Name comes in through the base description, so just Value is listed; the int and string records
// work the same way.
void describe(nrbf::ClassDef<SavedFsmBool>& c) {
    c.name("Qor.Common.SavedFsmBool").base<SavedVariable>().member("Value", &SavedFsmBool::Value);
}
void describe(nrbf::ClassDef<SavedFsmInt>& c) {
    c.name("Qor.Common.SavedFsmInt").base<SavedVariable>().member("Value", &SavedFsmInt::Value);
}
void describe(nrbf::ClassDef<SavedFsmString>& c) {
    c.name("Qor.Common.SavedFsmString").base<SavedVariable>().member("Value", &SavedFsmString::Value);
}

void describe(nrbf::ClassDef<SavedFsm>& c) {
    c.name("Qor.Common.SavedFsm")
        .member("Name", &SavedFsm::Name)
        .member("ActiveStateName", &SavedFsm::ActiveStateName)
        .member("ActiveStateIndex", &SavedFsm::ActiveStateIndex)
        .member("BoolVars", &SavedFsm::BoolVars)
        .member("IntVars", &SavedFsm::IntVars)
        .member("StringVars", &SavedFsm::StringVars);
}

void describe(nrbf::ClassDef<SavedNode>& c) {
    c.name("Qor.Common.SavedNode")
        .member("Name", &SavedNode::Name)
        .member("Visible", &SavedNode::Visible)
        .member("Highlighted", &SavedNode::Highlighted)
        .member("WorldX", &SavedNode::WorldX)
        .member("WorldY", &SavedNode::WorldY)
        .member("WorldZ", &SavedNode::WorldZ)
        .member("HasBeenRevealed", &SavedNode::HasBeenRevealed);
}

void describe(nrbf::ClassDef<SavedTile>& c) {
    // Name is declared as not serialized, so a tile record read from a stream cannot be identified
    // by it.
    c.name("Qor.Common.SavedTile")
        .notSerialized("Name", &SavedTile::Name)
        .member("Visible", &SavedTile::Visible)
        .member("WorldPosX", &SavedTile::WorldPosX)
        .member("WorldPosY", &SavedTile::WorldPosY)
        .member("WorldPosZ", &SavedTile::WorldPosZ)
        .member("WorldRotX", &SavedTile::WorldRotX)
        .member("WorldRotY", &SavedTile::WorldRotY)
        .member("WorldRotZ", &SavedTile::WorldRotZ)
        .member("WorldRotW", &SavedTile::WorldRotW);
}

}  // namespace Qor::Common
