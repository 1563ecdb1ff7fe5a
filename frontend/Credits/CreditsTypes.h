#pragma once
// Registers the credits screen's and the version label's components for scene files.

/// Once at start-up; calling it again does nothing.
void RegisterCreditsTypes();
