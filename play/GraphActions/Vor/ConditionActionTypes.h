#pragma once
// The condition, counter, wait and party script actions, registered under their names.

void RegisterConditionActionTypes();
