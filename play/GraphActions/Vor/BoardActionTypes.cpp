/*
 * Pairs each board action type with the string that stands for it. The call has to run before a
 * machine file that uses these strings is read.
 */
#include "play/GraphActions/Vor/BoardActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Vor/ItemActions.h"
#include "play/GraphActions/Vor/NodeActions.h"
#include "play/GraphActions/Vor/RoomFlareActions.h"
#include "play/GraphActions/Vor/TileActions.h"

void RegisterBoardActionTypes() {
    using engine::assets::Register;
    // String and type are paired by hand: renaming a class does not change its string, and
    // changing the string breaks the files that hold it. A new action needs its own line here,
    // with its header included above.
    Register<RevealNode>("RevealNode");
    Register<HideNode>("HideNode");
    Register<HideThisNode>("HideThisNode");
    Register<MoveNode>("MoveNode");
    Register<ExploreNode>("ExploreNode");
    Register<IsNodeRevealed>("IsNodeRevealed");
    Register<HighlightNodes>("HighlightNodes");
    Register<RevealTile>("RevealTile");
    Register<HideTile>("HideTile");
    Register<IsTileExplored>("IsTileExplored");
    Register<MoveTile>("MoveTile");
    Register<HideMap>("HideMap");
    Register<RevealMap>("RevealMap");
    Register<GetRoomFlare>("GetRoomFlare");
    Register<SetRoomFlare>("SetRoomFlare");
    Register<ResetRoomFlares>("ResetRoomFlares");
    Register<CollectItem>("CollectItem");
    Register<RemoveItem>("RemoveItem");
    Register<SetItemInteraction>("SetItemInteraction");
    Register<SpawnItem>("SpawnItem");
}
