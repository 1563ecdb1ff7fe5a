/*
 * Turns a path in a content file into a shared clip, and registers the clip loader and the source
 * component that use it. Loading a clip reads its header from the bytes; no backend takes part.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/Loaders.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"

namespace engine::assets {

void ValueTraits<AudioClipPtr>::Read(ReadContext& ctx, const Json& value, AudioClipPtr& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    // On a wrong type or a failed load, the error goes to the context and `out` keeps its former
    // value.
    if (!value.is_string()) return ctx.WrongType("audio clip path", value);
    const std::string path = value.get<std::string>();
    if (path.empty()) {
        out.reset();
        return;
    }
    auto clip = Resources::TryLoad<AudioClip>(path);
    if (!clip) return ctx.Error(clip.error().message);
    // Shares the cached clip, so the source keeps it alive whatever the cache does.
    out = clip.value()->shared_from_this();
}

}  // namespace engine::assets

namespace engine {

// Volume passes through its setter, so 1.5 in a file becomes 1.
void AudioSource::Describe(assets::TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .Field("loop", &AudioSource::loop_);
}

void RegisterAudioTypes() {
    // A plain flag without locking, hence the main-thread rule.
    static bool done = false;
    if (done) return;
    done = true;
    assets::RegisterLoader(assets::Loader<AudioClip, AudioClipPtr>{
        .extensions = {".ogg", ".wav"},
        .prepare = [](assets::AssetSource&& src) { return AudioClip::FromBytes(std::move(src.bytes), src.info.path); },
        .build = [](AudioClipPtr&& clip, const assets::AssetInfo&) -> Result<AudioClipPtr> { return std::move(clip); },
    });
    assets::Register<AudioSource>("AudioSource");
}

}  // namespace engine
