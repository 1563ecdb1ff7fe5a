#include "play/GraphActions/FlowActionTypes.h"

#include "play/GraphActions/Common/CommonActionTypes.h"

void RegisterFlowActionTypes() { RegisterCommonActionTypes(); }
