#pragma once
// SpawnItemReference: authoring data placed in scenario scenes (which item, or which kind of item,
// a script state spawns). Nothing reads it at run time.

#include <string>

#include "engine/core/Behaviour.h"
#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/ItemModel.h"

class SpawnItemReference : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<SpawnItemReference>& t) {
        t.Field("FSMStateName", &SpawnItemReference::FSMStateName)
            .Field("ItemModelRef", &SpawnItemReference::ItemModelRef)
            .Field("ItemFilterRef", &SpawnItemReference::ItemFilterRef);
    }

    std::string FSMStateName;
    ContentRef<ItemModel> ItemModelRef;
    ItemFilter ItemFilterRef = ItemFilter::Spells_And_Common_Items;
};
