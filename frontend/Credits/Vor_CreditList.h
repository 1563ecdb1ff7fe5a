#pragma once
// Vor_CreditList: one list of the credits screen (its texts are the object's children): the key
// of its title, and how far its text scrolls before it starts over.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

class Vor_CreditList : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_CreditList>& t) {
        t.Field("CreditNameKey", &Vor_CreditList::CreditNameKey).Field("ScrollEnd", &Vor_CreditList::ScrollEnd);
    }

    std::string CreditNameKey;
    /// The lowest clip offset of the list, in interface units (negative: below the start).
    float ScrollEnd = 0.0f;
};
