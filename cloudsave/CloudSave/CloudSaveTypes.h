#pragma once

namespace Qor::Core::CloudSave {

/// Registers cloud save's components for scene and template files.
void RegisterCloudSaveTypes();

}  // namespace Qor::Core::CloudSave
