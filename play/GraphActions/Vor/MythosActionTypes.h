#pragma once
// The Mythos and flow script actions, registered under their names.

void RegisterMythosActionTypes();
