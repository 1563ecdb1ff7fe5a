#pragma once
// The services library's one start-up registration: every module of the library hooks itself into
// the services root (CoreApplicationPlugins) and the template types here. `vor` calls it once, on
// the main thread, before the "Start" scene loads; a module adds its own line below.

namespace VelmoraNet {

void RegisterServicesAtStartup();

}  // namespace VelmoraNet
