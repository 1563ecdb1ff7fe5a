#pragma once
// Stands for the mythos event component until the mythos events land: what the queue orders by
// (priority, whether it blocks mythos draws) and the drawn event's model. Running the event comes
// with the mythos events.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

class MythosEventModel;

class Vor_MythosEvent : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MythosEvent>& t) {
        t.Field("Priority", &Vor_MythosEvent::Priority).Field("BlocksMythosEvents", &Vor_MythosEvent::BlocksMythosEvents);
    }

    /// Order in the queue, highest first.
    int Priority = 0;
    bool BlocksMythosEvents = false;
    /// The drawn mythos event; null for a story event.
    MythosEventModel* Model = nullptr;
};
