#pragma once
// The monster script actions, registered under their names for machine files.

void RegisterMonsterActionTypes();
