#pragma once
// Registers the message components (pop-ups, option pop-ups, the log panel and its list) for scene
// and template files.

void RegisterMessageTypes();
