#pragma once
// Registers the services' sample components for scene files.

void RegisterServicesSamples();
