/*
 * Gives the save format the stored name of each record class and ties each stored member name to a
 * C++ field. The strings are the contract with existing saves: a field can be renamed in C++ as
 * long as its string stays the same.
 */
#include "session/Vor/Serialization/Vor_SaveRecords.h"

// Stands outside the namespace because GamePhase does; the other overloads sit beside their types
// in Qor::Vor, where argument-dependent lookup finds them.
void describe(engine::nrbf::EnumDef<GamePhase>& e) { e.name("GamePhase"); }

namespace Qor::Vor {

namespace nrbf = engine::nrbf;

// The two name lists stay described because LoadPile still reads piles from them, although Save
// fills only the id lists.
void describe(nrbf::ClassDef<SavedMythosDeck>& c) {
    c.name("Qor.Vor.SavedMythosDeck")
        .member("DrawIds", &SavedMythosDeck::DrawIds)
        .member("DiscardIds", &SavedMythosDeck::DiscardIds)
        .member("DrawMythosNames", &SavedMythosDeck::DrawMythosNames)
        .member("DiscardMythosNames", &SavedMythosDeck::DiscardMythosNames);
}

void describe(nrbf::ClassDef<SavedMythosManager>& c) {
    c.name("Qor.Vor.SavedMythosManager")
        .member("Deck", &SavedMythosManager::Deck)
        .member("QueuedMythosFullObjectNames", &SavedMythosManager::QueuedMythosFullObjectNames);
}

// The base link brings in the fields shared by all nodes, so only the monster's own are listed
// here.
void describe(nrbf::ClassDef<Vor_SavedNodeMonster>& c) {
    c.name("Qor.Vor.Vor_SavedNodeMonster")
        .base<Common::SavedNode>()
        .member("DamageCount", &Vor_SavedNodeMonster::DamageCount)
        .member("MaxDamage", &Vor_SavedNodeMonster::MaxDamage)
        .member("Cooldown", &Vor_SavedNodeMonster::Cooldown)
        .member("WasGenerated", &Vor_SavedNodeMonster::WasGenerated)
        .member("MonsterName", &Vor_SavedNodeMonster::MonsterName)
        .member("Id", &Vor_SavedNodeMonster::Id)
        .member("CopyId", &Vor_SavedNodeMonster::CopyId)
        .member("HasCopyId", &Vor_SavedNodeMonster::HasCopyId);
}

void describe(nrbf::ClassDef<Vor_SavedNodeItem>& c) {
    c.name("Qor.Vor.Vor_SavedNodeItem")
        .base<Common::SavedNode>()
        .member("InteractionKeys", &Vor_SavedNodeItem::InteractionKeys)
        .member("EventNames", &Vor_SavedNodeItem::EventNames)
        .member("WasGenerated", &Vor_SavedNodeItem::WasGenerated)
        .member("ItemName", &Vor_SavedNodeItem::ItemName)
        .member("HasBeenCollected", &Vor_SavedNodeItem::HasBeenCollected)
        .member("Id", &Vor_SavedNodeItem::Id);
}

void describe(nrbf::ClassDef<Vor_SavedTile>& c) {
    c.name("Qor.Vor.Vor_SavedTile").base<Common::SavedTile>().member("Current", &Vor_SavedTile::Current);
}

}  // namespace Qor::Vor
