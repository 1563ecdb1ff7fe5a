#pragma once
// Avatar pictures drawn at start (our own: a disc on a ground, coloured from the user id), as
// JPEG bytes.

#include <filesystem>
#include <string>

namespace vor::standin {

/// A 64 by 64 JPEG picture for the user id (0: the neutral grey avatar). `scratch` is a folder the
/// encoder may write in. Throws std::runtime_error when the encoder fails.
std::string DrawAvatar(int userId, const std::filesystem::path& scratch);

}  // namespace vor::standin
