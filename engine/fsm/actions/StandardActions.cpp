/*
 * Enters the standard action types in the asset registry, each under a fixed string name.
 */
#include "engine/fsm/actions/StandardActions.h"

#include "engine/assets/Registry.h"

namespace engine::fsm::actions {

void RegisterStandardActions() {
    assets::Register<SendEvent>("SendEvent");
    assets::Register<RandomEvent>("RandomEvent");
    assets::Register<SendRandomEvent>("SendRandomEvent");
    assets::Register<FinishFSM>("FinishFSM");
    // These four are instantiations of the one `SetValue` template, so each kind needs its own
    // entry and its own name here.
    assets::Register<SetBoolValue>("SetBoolValue");
    assets::Register<SetIntValue>("SetIntValue");
    assets::Register<SetFloatValue>("SetFloatValue");
    assets::Register<SetStringValue>("SetStringValue");
    assets::Register<IntCompare>("IntCompare");
    assets::Register<FloatCompare>("FloatCompare");
    assets::Register<StringCompare>("StringCompare");
    assets::Register<BoolAllTrue>("BoolAllTrue");
    assets::Register<RandomInt>("RandomInt");
    assets::Register<Wait>("Wait");
}

}  // namespace engine::fsm::actions
