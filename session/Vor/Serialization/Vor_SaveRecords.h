#pragma once
// The game's records in the binary save, beside the framework's: the mythos deck and queue, and
// the game's node and tile records (their own members first, then those of SavedNode and
// SavedTile). Stream names are "Qor.Vor." plus the class name; the phase is written as a boxed
// value of "GamePhase".
//
// Everything here is read from a file that cloud save may have downloaded: names only select
// objects of the loaded scenes, ids and name keys only select database records.
//
// Lists that the stream may hold as null read as empty; empty and missing mean the same here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Formatter.h"
#include "framework/Common/Serialization/SavedRecords.h"
#include "session/GamePhase.h"

void describe(engine::nrbf::EnumDef<GamePhase>& e);

namespace Qor::Vor {

using SavedNames = engine::nrbf::List<std::optional<std::string>>;
using SavedIds = engine::nrbf::List<std::int32_t>;

/// The two piles of the mythos deck, by event Id in pile order; older saves gave asset names.
struct SavedMythosDeck {
    SavedIds DrawIds;
    SavedIds DiscardIds;
    SavedNames DrawMythosNames;     ///< older versions only
    SavedNames DiscardMythosNames;  ///< older versions only
};

/// The mythos deck and the queued story events (their objects' full hierarchy names, in order).
struct SavedMythosManager {
    std::shared_ptr<SavedMythosDeck> Deck = std::make_shared<SavedMythosDeck>();
    SavedNames QueuedMythosFullObjectNames;
};

/// A monster node.
struct Vor_SavedNodeMonster : Common::SavedNode {
    std::int32_t DamageCount = 0;
    std::int32_t MaxDamage = 0;  ///< toughness at the save
    std::int32_t Cooldown = 0;
    bool WasGenerated = false;
    std::optional<std::string> MonsterName;  ///< key of the display name
    std::int32_t Id = 0;                     ///< of its MonsterModel; 0 in older saves
    std::int32_t CopyId = 0;                 ///< copy token (0: none)
    bool HasCopyId = false;                  ///< CopyId was saved; older saves have neither, and their
                                             ///< monsters keep the tokens dealt again at registration
};

/// An item node: per interaction option its label key and event (null for unused options).
struct Vor_SavedNodeItem : Common::SavedNode {
    std::vector<std::optional<std::string>> InteractionKeys;
    std::vector<std::optional<std::string>> EventNames;
    bool WasGenerated = false;
    std::optional<std::string> ItemName;
    bool HasBeenCollected = false;  ///< registered with the item manager at the save
    std::int32_t Id = 0;            ///< of its ItemModel; 0 in older saves
};

/// A map tile; `Current`: revealed during the round of the save.
struct Vor_SavedTile : Common::SavedTile {
    bool Current = false;
};

void describe(engine::nrbf::ClassDef<SavedMythosDeck>& c);
void describe(engine::nrbf::ClassDef<SavedMythosManager>& c);
void describe(engine::nrbf::ClassDef<Vor_SavedNodeMonster>& c);
void describe(engine::nrbf::ClassDef<Vor_SavedNodeItem>& c);
void describe(engine::nrbf::ClassDef<Vor_SavedTile>& c);

}  // namespace Qor::Vor
