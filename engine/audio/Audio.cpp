/*
 * Keeps one current AudioSystem that the static calls of AudioSettings and Music go to; without
 * one they do nothing or give neutral values. The music volume lives outside the system, so a
 * volume set before any system exists still reaches the next Play.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {
namespace {
AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}
float g_musicVolume = 1.0f;
}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    CurrentSystem() = this;
    // Early in the frame, so scheduled starts are taken before the frame's logic reads isPlaying.
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { backend_->Update(); }, 10);
}

AudioSystem::~AudioSystem() {
    // The hook's lambda captures this, so it has to go before backend_ is destroyed.
    world_.RemoveFrameHook(hook_);
    // A newer system may have taken over already; then its pointer must stay.
    if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

AudioBackend* AudioSystem::backend() { return CurrentSystem() ? &CurrentSystem()->get() : nullptr; }

double AudioSettings::dspTime() { return AudioSystem::backend() ? AudioSystem::backend()->dspTime() : 0.0; }

void Music::Play(const AudioClipPtr& clip, float fadeInSeconds, bool loop) {
    if (auto* b = AudioSystem::backend()) b->PlayMusic(clip, fadeInSeconds, loop, g_musicVolume);
}

void Music::Stop(float fadeOutSeconds) {
    if (auto* b = AudioSystem::backend()) b->StopMusic(fadeOutSeconds);
}

float Music::volume() { return g_musicVolume; }

void Music::setVolume(float volume) {
    g_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* b = AudioSystem::backend()) b->SetMusicVolume(g_musicVolume);
}

bool Music::isPlaying() { return AudioSystem::backend() && AudioSystem::backend()->IsMusicPlaying(); }

}  // namespace engine
