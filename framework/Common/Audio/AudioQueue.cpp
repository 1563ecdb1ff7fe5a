/*
 * Alternates between two slots, each a clip with its source. Update schedules the clip of slot
 * _flip shortly before _nextEventTime, moves that time on and flips; a routine then waits for the
 * scheduled start, stops the other source and raises ClipChanged. A slot keeps its clip until
 * SetNextClip replaces it, so an unchanged slot plays again on its next turn.
 */
#include "framework/Common/Audio/AudioQueue.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace Qor::Common {

void AudioQueue::Start() {
    for (auto& source : _audioSources) source = gameObject()->AddComponent<engine::AudioSource>();
    // Update acts once the event is less than a second away, which leaves about one second to
    // stage the first clip.
    _nextEventTime = engine::AudioSettings::dspTime() + 2.0;
    Running = true;
}

void AudioQueue::SetNextClip(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (_audioSources[_flip] && _audioSources[_flip]->isPlaying()) return;
    _clips[_flip] = clip;
}

void AudioQueue::Update() {
    const double dsp = engine::AudioSettings::dspTime();
    if (!Running || _nextEventTime >= dsp + 1.0) return;
    const engine::AudioClipPtr& clip = _clips[_flip];
    if (clip && _audioSources[_flip]) {
        _audioSources[_flip]->setClip(clip);
        _audioSources[_flip]->PlayScheduled(_nextEventTime);
        // The wait comes to _nextEventTime - dsp, the time until the clip starts: with 12.0 and
        // 11.25 it is 0.75 seconds.
        StartCoroutine(CoroutineStopAfter(static_cast<float>((_nextEventTime - dsp - 1.0) + 1.0)));
    }
    // Counted from the previous event time, not from the clock, so late frames do not add up.
    _nextEventTime += (clip ? clip->length() : 0.0) + 60.0 / (BPM * BeatsPerSegment);
    _flip = 1 - _flip;
}

engine::Routine AudioQueue::CoroutineStopAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // By now `_flip` has moved on: this stops the source of the clip before the one just begun.
    if (_audioSources[_flip]) _audioSources[_flip]->Stop();
    // Raised after the stop, so a listener can stage the next clip in the slot just freed.
    ClipChanged.Invoke();
}

void AudioQueue::Pause() {
    if (auto& current = _audioSources[1 - _flip]; current && current->isPlaying()) current->Pause();
    Running = false;
}

void AudioQueue::Resume() {
    if (auto& current = _audioSources[1 - _flip]; current && current->isPlaying()) current->UnPause();
    Running = true;
}

}  // namespace Qor::Common
