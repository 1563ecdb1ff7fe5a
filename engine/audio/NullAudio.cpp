/*
 * Simulates playback with a clock and a table of voices, and logs the calls that act on them. Play
 * adds a voice, Advance adds to its played time, and IsPlaying compares that time with the clip's
 * length. Time moves only in Advance, which Update feeds with the frame's time.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void NullAudio::Record(Call call) {
    call.clock = clock_;
    calls_.push_back(std::move(call));
}

// A null clip returns 0 and leaves no record.
VoiceId NullAudio::Play(const AudioClipPtr& clip, const VoiceDef& def) {
    if (!clip) return 0;
    const VoiceId id = nextVoice_++;
    // A negative start becomes the current clock here, while the record below keeps the value as
    // given.
    voices_[id] = Voice{clip->length(), def.loop, def.startAt < 0 ? clock_ : def.startAt, 0.0, false};
    Record({.op = "Play", .clip = clip->name(), .voice = id, .volume = def.volume, .loop = def.loop, .startAt = def.startAt});
    return id;
}

void NullAudio::Stop(VoiceId voice) {
    Record({.op = "Stop", .voice = voice});
    voices_.erase(voice);
}

void NullAudio::Pause(VoiceId voice) {
    Record({.op = "Pause", .voice = voice});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudio::Resume(VoiceId voice) {
    Record({.op = "Resume", .voice = voice});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudio::SetVolume(VoiceId voice, float volume) { Record({.op = "SetVolume", .voice = voice, .volume = volume}); }

// Waiting and paused voices count as playing, since their played time is still short of the
// length. A clip of length 0 never does unless it loops.
bool NullAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.loop || it->second.played < it->second.length);
}

bool NullAudio::HasStarted(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && clock_ >= it->second.startAt;
}

void NullAudio::PlayMusic(const AudioClipPtr& clip, float fadeInSeconds, bool loop, float volume) {
    Record({.op = "PlayMusic", .clip = clip ? clip->name() : "", .volume = volume, .loop = loop, .fadeSeconds = fadeInSeconds});
    musicPlaying_ = clip != nullptr;
    // Cancels a fade-out under way, which would otherwise end the new music.
    musicStopsAt_ = -1.0;
    musicVolume_ = volume;
}

void NullAudio::StopMusic(float fadeOutSeconds) {
    Record({.op = "StopMusic", .fadeSeconds = fadeOutSeconds});
    if (!musicPlaying_) return;
    if (fadeOutSeconds <= 0.0f) {
        musicPlaying_ = false;
    } else {
        musicStopsAt_ = clock_ + fadeOutSeconds;
    }
}

void NullAudio::SetMusicVolume(float volume) {
    Record({.op = "SetMusicVolume", .volume = volume});
    musicVolume_ = volume;
}

void NullAudio::Update() { Advance(Time::unscaledDeltaTime()); }

void NullAudio::Advance(double seconds) {
    if (seconds <= 0.0) return;
    const double from = clock_;
    clock_ += seconds;
    // A step from 1 to 3 adds 0.5 to a voice due at 2.5, and nothing to one due at 5.
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        // Only the part of the step after the scheduled start sounds.
        v.played += std::max(0.0, clock_ - std::max(from, v.startAt));
    }
    if (musicStopsAt_ >= 0.0 && clock_ >= musicStopsAt_) {
        musicPlaying_ = false;
        musicStopsAt_ = -1.0;
    }
}

}  // namespace engine
