/*
 * Enters the credits components and the version label in the engine's registry by name, with a
 * static flag that stops repeated registration.
 */
#include "frontend/Credits/CreditsTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/Credits/Credits.h"
#include "frontend/Credits/UIVersion.h"
#include "frontend/Credits/Vor_CreditList.h"

void RegisterCreditsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::assets::Register;
    Register<Credits>("Credits");
    Register<Vor_CreditList>("Vor_CreditList");
    Register<UIVersion>("UIVersion");
}
