#pragma once
// The message script actions (the central pop-up's, the drawers' and the drawer actions), registered
// under their names for machine files.

void RegisterMessageActionTypes();
