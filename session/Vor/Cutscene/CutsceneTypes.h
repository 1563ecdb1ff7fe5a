#pragma once
// Registers the cutscene and game audio components, so scene and template files can name them.

void RegisterCutsceneTypes();
