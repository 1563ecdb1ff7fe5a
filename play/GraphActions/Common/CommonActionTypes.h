#pragma once
// The framework's common script actions, registered under their names.

void RegisterCommonActionTypes();
