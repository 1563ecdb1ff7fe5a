/*
 * Makes the shared script actions known to the asset registry by name, which has to happen before
 * a script that uses them is loaded.
 */
#include "play/GraphActions/Common/CommonActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Common/CameraFocusActions.h"
#include "play/GraphActions/Common/Delay.h"
#include "play/GraphActions/Common/FlagActions.h"
#include "play/GraphActions/Common/MachineActions.h"
#include "play/GraphActions/Common/PlaySound.h"
#include "play/GraphActions/Common/RunFSM.h"
#include "play/GraphActions/Common/ValueActions.h"

// The runtime's BoolAllTrue, FinishFSM, RandomEvent, RandomInt and SendRandomEvent serve under
// their own names: they are registered with the runtime.
void RegisterCommonActionTypes() {
    using engine::assets::Register;
    // Each string is the name scripts use, so it has to stay the same even if the class is
    // renamed.
    Register<Delay>("Delay");
    Register<ExecuteEvent>("ExecuteEvent");
    Register<GetFlag>("GetFlag");
    Register<SetFlag>("SetFlag");
    Register<WaitForFlag>("WaitForFlag");
    Register<RestartFSM>("RestartFSM");
    Register<RunFSM>("RunFSM");
    Register<WaitForFSM>("WaitForFSM");
    // FocusCameraBase is abstract and is not registered; its Duration field reaches both actions
    // through the Base call in their Describe.
    Register<FocusCameraOnObjects>("FocusCameraOnObjects");
    Register<FocusCameraOnWorldPositions>("FocusCameraOnWorldPositions");
    Register<StoreKey>("StoreKey");
    Register<PlaySound>("PlaySound");
    Register<TestInt>("TestInt");
}
