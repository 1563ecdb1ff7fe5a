#pragma once
// The puzzles' types for scene, template and machine files.

namespace Qor::Vor {
void RegisterPuzzleTypes();
}
