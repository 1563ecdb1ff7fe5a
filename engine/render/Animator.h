#pragma once
// Keyframe animation: an Animator holds clips, each a set of tracks that key one property of one
// object over time (linear or stepped), looping or played once. Integer and bool parameters pick
// the clip through a small table (`selectBy` names the parameter, `cases` map its values to clips,
// `defaultClip` otherwise, else the first clip). Enabling plays the picked clip from its start; a
// parameter change that picks another clip starts that one; disabling stops it where it is. Runs
// on game time (Time::deltaTime). In files:
//   { "type": "Animator", "selectBy": "Skin", "defaultClip": "Idle",
//     "parameters": [ { "name": "Skin", "type": "Int", "value": 0 } ],
//     "cases": [ { "value": 2, "clip": "Metal" } ],
//     "clips": [ { "name": "Idle", "loop": true, "tracks": [
//         { "target": "Root/Lamp", "property": "localPosition", "interpolation": "Linear",
//           "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 1, 0] } ] } ] } ] }
// A track's target is an object of the same file (none: the animator's own object). Properties
// are registered by name with the kind of value their keys hold; the host registers
// "localPosition", "localRotation" (Euler degrees), "localScale", "active", and the sprite
// renderer's "color" and "alpha"; the toolkit adds its own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

enum class KeyInterpolation { Linear = 0, Step = 1 };
inline constexpr assets::EnumEntry<KeyInterpolation> kKeyInterpolationNames[] = {
    {"Linear", KeyInterpolation::Linear}, {"Step", KeyInterpolation::Step}};
constexpr assets::EnumTable<KeyInterpolation> DescribeEnum(KeyInterpolation) {
    return {"KeyInterpolation", kKeyInterpolationNames};
}

enum class AnimatorParameterType { Int = 0, Bool = 1 };
inline constexpr assets::EnumEntry<AnimatorParameterType> kAnimatorParameterTypeNames[] = {
    {"Int", AnimatorParameterType::Int}, {"Bool", AnimatorParameterType::Bool}};
constexpr assets::EnumTable<AnimatorParameterType> DescribeEnum(AnimatorParameterType) {
    return {"AnimatorParameterType", kAnimatorParameterTypeNames};
}

/// What a key holds; which part counts depends on the property's kind.
enum class AnimatedKind { Float, Vector3, Color, Bool, Text };

struct AnimationValue {
    glm::vec4 numbers{0.0f};  ///< a float in x, a vector in xyz, a colour in xyzw, a bool as 0 or 1
    std::string text;
    /// What the file gave: how many numbers, or a bool, or a text.
    int count = 0;
    bool isBool = false;
    bool isText = false;
};

struct AnimationKey {
    float time = 0.0f;
    AnimationValue value;
};

struct AnimationTrack {
    Ref<GameObject> target;  ///< null: the animator's own object
    std::string property;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimationKey> keys;  ///< in time order
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    /// The time of the last key of any track.
    float length() const;
    static void Describe(assets::TypeBuilder<AnimationClip>& t);
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int value = 0;
    static void Describe(assets::TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorCase {
    int value = 0;
    std::string clip;
    static void Describe(assets::TypeBuilder<AnimatorCase>& t);
};

/// The properties tracks can key, by name.
class AnimatedProperties {
public:
    /// `apply` sets the value on the object and gives false when the object lacks what it needs
    /// (then the next property of the same name is tried).
    using Apply = std::function<bool(GameObject&, const AnimationValue&)>;
    static void Register(std::string name, AnimatedKind kind, Apply apply);
    /// The kind of the property, or null when no property has that name.
    static const AnimatedKind* Find(std::string_view name);
    /// Sets the property on the object; false when no property of that name applies to it.
    static bool Set(GameObject& object, std::string_view name, const AnimationValue& value);
};

class Animator : public Behaviour {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Plays the named clip from its start (logged when there is none).
    void Play(std::string_view clip);
    bool isPlaying() const { return playing_; }
    /// The clip playing or last played; null before any.
    const AnimationClip* currentClip() const;
    /// Seconds into the current clip.
    float time() const { return time_; }

    std::vector<AnimationClip>& clips() { return clips_; }

    void OnEnable() override;
    void Update() override;

    static void Describe(assets::TypeBuilder<Animator>& t);

private:
    AnimatorParameter* Parameter(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* Parameter(std::string_view name) const;
    /// The clip the parameters pick; -1 without clips.
    int PickedClip() const;
    void PlayClip(int clip);
    void Apply();

    std::vector<AnimationClip> clips_;
    std::vector<AnimatorParameter> parameters_;
    std::string selectBy_;
    std::vector<AnimatorCase> cases_;
    std::string defaultClip_;
    int current_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine

namespace engine::assets {

/// A key: {"time": seconds, "value": v} where v is a number, a bool, a text or a list of numbers.
template <>
struct ValueTraits<AnimationKey> {
    static std::string Name() { return "animation key"; }
    static void Read(ReadContext& ctx, const Json& value, AnimationKey& out);
};

/// A track: its members as above; the property must be registered and every key must hold its
/// kind of value, in time order.
template <>
struct ValueTraits<AnimationTrack> {
    static std::string Name() { return "animation track"; }
    static void Read(ReadContext& ctx, const Json& value, AnimationTrack& out);
    static void Remap(AnimationTrack& track, const CloneMap& map) { ValueTraits<Ref<GameObject>>::Remap(track.target, map); }
};

}  // namespace engine::assets
