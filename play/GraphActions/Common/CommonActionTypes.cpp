#include "play/GraphActions/Common/CommonActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Common/RunFSM.h"

void RegisterCommonActionTypes() {
    using engine::assets::Register;
    Register<RunFSM>("RunFSM");
}
