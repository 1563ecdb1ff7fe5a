#pragma once
// CloudSaveTools: the checksum by which cloud save tells a changed slot file from an unchanged one.

#include <string>

#include "engine/core/Result.h"

namespace Qor::Core::CloudSave {

class CloudSaveTools {
public:
    /// The MD5 digest of the file's bytes, 32 lower-case hexadecimal digits; an error naming the
    /// file when it cannot be read.
    static engine::Result<std::string> GetFileChecksum(const std::string& filePath);
};

}  // namespace Qor::Core::CloudSave
