#pragma once
// UIPlaySound: plays a clip when its object is clicked (or pressed, released, hovered), through an
// audio source on the object. Pop-up lists also play it when an item is chosen.

#include "engine/assets/ResourceRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Events.h"

namespace engine::ui {

/// Numeric values kept for scene files.
enum class SoundTrigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4, Custom = 5 };

class UIPlaySound final : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIPlaySound>& t);

    SoundTrigger trigger = SoundTrigger::OnClick;
    float volume = 1.0f;
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    AudioClip* clip() const { return clip_ ? clip_.get() : clipRef_.Get(); }
    void Play();

    bool Handles(UIEventType type) const override;

protected:
    /// Takes the event but lets it go on: a sound never keeps a click from its button.
    EventFilter OnClick(const ClickEvent&) override;
    EventFilter OnHover(const HoverEvent& e) override;
    EventFilter OnPress(const PressEvent& e) override;

private:
    AudioClipPtr clip_;
    assets::ResourceRef<AudioClip> clipRef_;
};

}  // namespace engine::ui
