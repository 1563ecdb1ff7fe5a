#pragma once
// The content check of the puzzle layouts.

#include "tools/vor-content-check/ContentCheck.h"

namespace ContentCheck {

/// Every lock, slide, tower and pipe layout of the database can be played: the checks a saved
/// layout passes before it is restored (a lock's key must be a horizontal two-cell block on row 3,
/// the only key the goal slot lets out).
void CheckPuzzleLayouts(Context& ctx);

}  // namespace ContentCheck
