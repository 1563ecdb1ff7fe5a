#pragma once
// The common, condition and Mythos script actions, registered under their names.

void RegisterFlowActionTypes();
