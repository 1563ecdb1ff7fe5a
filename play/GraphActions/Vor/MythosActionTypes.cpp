/*
 * Makes the story-event, threat, objective and game-flow actions available to machine files. The
 * single function links each class with the string by which files refer to it, so those strings
 * have to stay stable once scripts use them.
 */
#include "play/GraphActions/Vor/MythosActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Vor/ExecuteMythosEvents.h"
#include "play/GraphActions/Vor/GameFlowActions.h"
#include "play/GraphActions/Vor/MythosQueueActions.h"
#include "play/GraphActions/Vor/ThreatActions.h"

void RegisterMythosActionTypes() {
    using engine::assets::Register;
    Register<AddStoryEvent>("AddStoryEvent");
    Register<AddThisMythosEvent>("AddThisMythosEvent");
    Register<ExecuteMythosEvents>("ExecuteMythosEvents");
    Register<FinishMythosEvent>("FinishMythosEvent");
    Register<ForceEndCurrentPhase>("ForceEndCurrentPhase");
    Register<IncreaseThreat>("IncreaseThreat");
    Register<SpendThreat>("SpendThreat");
    Register<RefundThreat>("RefundThreat");
    Register<SetGameObjective>("SetGameObjective");
    Register<SetGameOver>("SetGameOver");
}
