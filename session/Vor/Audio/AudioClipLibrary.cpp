#include "session/Vor/Audio/AudioClipLibrary.h"

#include "engine/assets/Resources.h"

namespace AudioClipLibrary {

int Load(std::span<const Qor::Common::SoundEntry> members, std::string_view folder, const AddClip& add) {
    int registered = 0;
    // Every member, not every number below the member count: the values have gaps (the scenario
    // sounds come with their content), and the last members would be missed otherwise.
    for (const Qor::Common::SoundEntry& member : members) {
        if (member.value == 0) continue;
        const int variants = Qor::Common::VariantCount(member);
        for (int i = 0; i < variants; ++i) {
            const std::string path = Qor::Common::ClipPath(folder, member, i);
            if (path.empty()) continue;
            auto clip = engine::assets::Resources::Load<engine::AudioClip>(path);
            if (!clip) continue;
            add(Qor::Common::ClipKey(member.value, i), clip->shared_from_this());
            ++registered;
        }
    }
    return registered;
}

std::span<const Qor::Common::SoundEntry> SoundMembers() {
    std::size_t n = 0;
    const Qor::Common::SoundEntry* entries = Qor::Common::SoundEntries(n);
    return {entries, n};
}

std::span<const Qor::Common::SoundEntry> LoopMembers() {
    std::size_t n = 0;
    const Qor::Common::SoundEntry* entries = Qor::Common::LoopEntries(n);
    return {entries, n};
}

}  // namespace AudioClipLibrary
