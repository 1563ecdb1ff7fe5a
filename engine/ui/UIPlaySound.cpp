/*
 * Plays a clip as a one-shot on the object's audio source when the event that fits its trigger
 * arrives, adding the source if there is none, and lets the event pass on.
 */
#include "engine/ui/UIPlaySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

void UIPlaySound::Play() {
    AudioClip* c = clip();
    if (!c || !isActiveAndEnabled()) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->PlayOneShot(c->shared_from_this(), volume);
}

bool UIPlaySound::Handles(UIEventType type) const {
    switch (trigger) {
        case SoundTrigger::OnClick: return type == UIEventType::Click;
        case SoundTrigger::OnMouseOver:
        case SoundTrigger::OnMouseOut: return type == UIEventType::Hover;
        case SoundTrigger::OnPress:
        case SoundTrigger::OnRelease: return type == UIEventType::Press;
        case SoundTrigger::Custom: return false;
    }
    return false;
}

EventFilter UIPlaySound::OnClick(const ClickEvent&) {
    Play();
    return EventFilter::Pass;
}

EventFilter UIPlaySound::OnHover(const HoverEvent& e) {
    // One comparison serves two triggers: OnMouseOver plays when isOver is true, while OnMouseOut
    // makes the right side false and so plays when isOver is false. Handles must keep other
    // triggers out, as they would act like OnMouseOut here.
    if (e.isOver == (trigger == SoundTrigger::OnMouseOver)) Play();
    return EventFilter::Pass;
}

EventFilter UIPlaySound::OnPress(const PressEvent& e) {
    if (e.isDown == (trigger == SoundTrigger::OnPress)) Play();
    return EventFilter::Pass;
}

}  // namespace engine::ui
