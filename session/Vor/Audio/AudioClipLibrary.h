#pragma once
// The game's clip library: every variant of every sound and loop identifier, loaded from the
// built-in resources by the identifiers' naming rule (framework/Common/Audio/SoundID.h) and
// registered under its key (value × 100 + variant index).

#include <functional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "framework/Common/Audio/SoundID.h"

namespace AudioClipLibrary {

using AddClip = std::function<void(int uid, const engine::AudioClipPtr& clip)>;

/// Loads the variants of every member but value 0 from `folder` ("Audio/Single/") and hands each
/// clip found to `add`; a missing clip is skipped. Gives the number of clips registered.
int Load(std::span<const Qor::Common::SoundEntry> members, std::string_view folder, const AddClip& add);

/// The members of the two enumerations.
std::span<const Qor::Common::SoundEntry> SoundMembers();
std::span<const Qor::Common::SoundEntry> LoopMembers();

}  // namespace AudioClipLibrary
