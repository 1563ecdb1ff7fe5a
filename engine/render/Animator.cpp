/*
 * Plays keyframed clips on game objects. Parameters choose a clip through the cases, PlayClip
 * starts it at time zero, and Update advances the time and has Apply sample each track and set the
 * result on its target. A table of named properties links the two halves: reading a track checks
 * its keys against the property's kind, and Apply uses the same table to set values. A property
 * must therefore be registered before tracks that use it are read, or those tracks lose their
 * keys.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// One way to set a named property. Several entries may share a name, each for a different
// component: `apply` returns false when the object lacks what it needs, and the next entry of that
// name is tried. Keys are checked against the first entry's kind, so entries with one name need
// the same kind.
struct PropertyEntry {
    std::string name;
    AnimatedKind kind;
    AnimatedProperties::Apply apply;
};

std::vector<PropertyEntry>& Properties() {
    // Built on first use, so a Register call made during static initialization already finds the
    // built-in entries in place, ahead of its own.
    static std::vector<PropertyEntry> list = [] {
        std::vector<PropertyEntry> l;
        auto xyz = [](const AnimationValue& v) { return glm::vec3(v.numbers); };
        l.push_back({"localPosition", AnimatedKind::Vector3, [xyz](GameObject& go, const AnimationValue& v) {
                         go.transform()->setLocalPosition(xyz(v));
                         return true;
                     }});
        l.push_back({"localRotation", AnimatedKind::Vector3, [xyz](GameObject& go, const AnimationValue& v) {
                         // Keys hold Euler angles in degrees, and the angles are blended before
                         // this conversion. Going from 350 to 10 therefore turns back through 180
                         // rather than the short way through 0.
                         go.transform()->setLocalRotation(glm::quat(glm::radians(xyz(v))));
                         return true;
                     }});
        l.push_back({"localScale", AnimatedKind::Vector3, [xyz](GameObject& go, const AnimationValue& v) {
                         go.transform()->setLocalScale(xyz(v));
                         return true;
                     }});
        l.push_back({"active", AnimatedKind::Bool, [](GameObject& go, const AnimationValue& v) {
                         go.SetActive(v.numbers.x != 0.0f);
                         return true;
                     }});
        l.push_back({"color", AnimatedKind::Color, [](GameObject& go, const AnimationValue& v) {
                         auto* r = go.GetComponent<SpriteRenderer>();
                         if (r) r->setColor({v.numbers.x, v.numbers.y, v.numbers.z, v.numbers.w});
                         return r != nullptr;
                     }});
        l.push_back({"alpha", AnimatedKind::Float, [](GameObject& go, const AnimationValue& v) {
                         auto* r = go.GetComponent<SpriteRenderer>();
                         if (!r) return false;
                         // Starts from the current colour so that only alpha changes. If a clip
                         // drives both "color" and "alpha" on one object, the later track decides
                         // the alpha, since "color" sets all four parts.
                         Color c = r->color();
                         c.a = v.numbers.x;
                         r->setColor(c);
                         return true;
                     }});
        return l;
    }();
    return list;
}

// The wording completes the track reader's message "key 2 of ... must hold ...".
const char* KindName(AnimatedKind k) {
    switch (k) {
        case AnimatedKind::Float: return "a number";
        case AnimatedKind::Vector3: return "a list of 3 numbers";
        case AnimatedKind::Color: return "a list of 3 or 4 numbers";
        case AnimatedKind::Bool: return "true or false";
        case AnimatedKind::Text: return "a text";
    }
    return "";
}

bool Fits(AnimatedKind k, const AnimationValue& v) {
    switch (k) {
        case AnimatedKind::Float: return !v.isBool && !v.isText && v.count == 1;
        case AnimatedKind::Vector3: return v.count == 3;
        // Three numbers are enough because the key reader has already set the fourth to 1.
        case AnimatedKind::Color: return v.count == 3 || v.count == 4;
        case AnimatedKind::Bool: return v.isBool;
        case AnimatedKind::Text: return v.isText;
    }
    return false;
}

/// The track's value at time t.
AnimationValue Sample(const AnimationTrack& track, AnimatedKind kind, float t) {
    // Needs at least one key, in time order; Apply skips empty tracks and the track reader refuses
    // unordered ones. Outside the keys' range the first or last value holds.
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two tests above leave t strictly between the first and
    // last key, so both `next` and the key before it exist. Keys sharing a time make a jump: with
    // keys at 0, 1, 1 and 2 and t = 1, `a` is the second key at 1.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimationKey& k) { return x < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Truth values and texts have nothing in between, so they step whatever the track asks for.
    const bool stepped = track.interpolation == KeyInterpolation::Step || kind == AnimatedKind::Bool || kind == AnimatedKind::Text;
    if (stepped || b.time <= a.time) return a.value;
    AnimationValue v = a.value;
    const float f = (t - a.time) / (b.time - a.time);
    // With 10 at time 1 and 20 at time 3, t = 1.5 gives f = 0.25 and the value 12.5. The flags and
    // count come from `a`.
    v.numbers = a.value.numbers + (b.value.numbers - a.value.numbers) * f;
    return v;
}

}  // namespace

void AnimatedProperties::Register(std::string name, AnimatedKind kind, Apply apply) {
    // Appends without replacing: an existing entry of the same name still gets the first try.
    // Growing the list can move it, so a pointer from Find is good only until the next Register.
    Properties().push_back({std::move(name), kind, std::move(apply)});
}

const AnimatedKind* AnimatedProperties::Find(std::string_view name) {
    for (const PropertyEntry& e : Properties())
        if (e.name == name) return &e.kind;
    return nullptr;
}

bool AnimatedProperties::Set(GameObject& object, std::string_view name, const AnimationValue& value) {
    // Stops at the first entry that takes the value. False means that the name is unknown or no
    // entry could use this object.
    for (const PropertyEntry& e : Properties())
        if (e.name == name && e.apply(object, value)) return true;
    return false;
}

// The latest last key among the tracks, which relies on keys being in time order. Shorter tracks
// hold their final value until the clip ends. Without keys after time 0 the length is 0.
float AnimationClip::length() const {
    float l = 0.0f;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    return l;
}

void AnimationClip::Describe(assets::TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name).Field("loop", &AnimationClip::loop).Field("tracks", &AnimationClip::tracks);
}
void AnimatorParameter::Describe(assets::TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name).Field("type", &AnimatorParameter::type).Field("value", &AnimatorParameter::value);
}
void AnimatorCase::Describe(assets::TypeBuilder<AnimatorCase>& t) {
    t.Field("value", &AnimatorCase::value).Field("clip", &AnimatorCase::clip);
}

void Animator::Describe(assets::TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips_)
        .Field("parameters", &Animator::parameters_)
        .Field("selectBy", &Animator::selectBy_)
        .Field("cases", &Animator::cases_)
        .Field("defaultClip", &Animator::defaultClip_);
}

// Finds a parameter by name alone, or adds it with value 0; `type` matters only when adding. The
// pointer lasts until another parameter is added.
AnimatorParameter* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    for (AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    parameters_.push_back({std::string(name), type, 0});
    return &parameters_.back();
}

const AnimatorParameter* Animator::Parameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
    Parameter(name, AnimatorParameterType::Int)->value = value;
    // A clip starts only when the choice differs from the current one, so setting the same value
    // every frame does not restart it. Setting any parameter also ends a clip started by Play if
    // the parameters pick another. While the animator is disabled only the value is stored, and
    // OnEnable makes the choice.
    if (isActiveAndEnabled() && PickedClip() != current_) PlayClip(PickedClip());
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Parameter(name);
    return p ? p->value : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Stored as 1 or 0 in the integer field, so a case with value 1 can select on true.
    Parameter(name, AnimatorParameterType::Bool)->value = value ? 1 : 0;
    if (isActiveAndEnabled() && PickedClip() != current_) PlayClip(PickedClip());
}

bool Animator::GetBool(std::string_view name) const { return GetInteger(name) != 0; }

// Takes the first case that matches and names an existing clip, then the default clip, then clip
// 0, and -1 when there are no clips. A matching case whose clip is missing is passed over, and
// later cases still count.
int Animator::PickedClip() const {
    auto index = [this](std::string_view clip) {
        for (std::size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i].name == clip) return static_cast<int>(i);
        return -1;
    };
    if (!selectBy_.empty()) {
        // A parameter that does not exist reads as 0, so a case for 0 matches before anything is
        // set.
        const int v = GetInteger(selectBy_);
        for (const AnimatorCase& c : cases_)
            if (c.value == v) {
                if (const int i = index(c.clip); i >= 0) return i;
            }
    }
    if (!defaultClip_.empty())
        if (const int i = index(defaultClip_); i >= 0) return i;
    return clips_.empty() ? -1 : 0;
}

void Animator::Play(std::string_view clip) {
    // Restarts the clip even if it is already the current one. An unknown name is logged and
    // leaves the current clip running.
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clip) return PlayClip(static_cast<int>(i));
    Log::Error("Animator \"" + name() + "\" has no clip \"" + std::string(clip) + "\"");
}

const AnimationClip* Animator::currentClip() const {
    return current_ >= 0 && current_ < static_cast<int>(clips_.size()) ? &clips_[static_cast<std::size_t>(current_)] : nullptr;
}

void Animator::PlayClip(int clip) {
    current_ = clip;
    time_ = 0.0f;
    playing_ = clip >= 0;
    // Applied at once, so the targets show the clip's first values without waiting for Update.
    // With -1 nothing is set and the targets keep what they had.
    Apply();
}

// Enabling starts from the parameters' choice at time zero; a clip chosen earlier through Play is
// not resumed.
void Animator::OnEnable() { PlayClip(PickedClip()); }

void Animator::Update() {
    const AnimationClip* clip = currentClip();
    if (!playing_ || !clip) return;
    const float length = clip->length();
    time_ += Time::deltaTime();
    if (time_ >= length) {
        // The remainder keeps the overshoot: at length 2, a time of 2.3 goes on from 0.3. A
        // looping clip of length 0 takes the other branch, since fmod by zero gives NaN.
        if (clip->loop && length > 0.0f) {
            time_ = std::fmod(time_, length);
        } else {
            // Stops exactly at the end, and the Apply below still sets the final values once.
            time_ = length;
            playing_ = false;
        }
    }
    Apply();
}

void Animator::Apply() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        const AnimatedKind* kind = AnimatedProperties::Find(track.property);
        if (!kind || track.keys.empty()) continue;
        // A track without a target drives the animator's own object.
        GameObject* target = track.target ? track.target.get() : gameObject();
        if (!target) continue;  // destroyed since the file was read
        // The result is not used: a target without the needed component is skipped, and the other
        // tracks still apply.
        AnimatedProperties::Set(*target, track.property, Sample(track, *kind, time_));
    }
}

}  // namespace engine

namespace engine::assets {

// The JSON value's own form decides how it is stored, because the property's kind is not known
// here; the track reader compares the two afterwards.
void ValueTraits<AnimationKey>::Read(ReadContext& ctx, const Json& value, AnimationKey& out) {
    if (!value.is_object()) return ctx.WrongType(Name(), value);
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        if (it.key() == "time") {
            ctx.Read(*it, out.time);
        } else if (it.key() == "value") {
            const Json& v = *it;
            AnimationValue& a = out.value;
            if (v.is_boolean()) {
                a.isBool = true;
                // Also stored as a number, which is what the "active" setter reads.
                a.numbers.x = v.get<bool>() ? 1.0f : 0.0f;
            } else if (v.is_number()) {
                a.count = 1;
                a.numbers.x = v.get<float>();
            } else if (v.is_string()) {
                a.isText = true;
                a.text = v.get<std::string>();
            } else if (v.is_array() && !v.empty() && v.size() <= 4 &&
                       std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
                a.count = static_cast<int>(v.size());
                for (int i = 0; i < a.count; ++i) a.numbers[i] = v[static_cast<std::size_t>(i)].get<float>();
                // The count stays 3, so the same list still passes as a position or scale, whose
                // setters ignore the fourth number.
                if (a.count < 4) a.numbers.w = 1.0f;  // a colour without alpha is opaque
            } else {
                ctx.WrongType("a number, a bool, a text or a list of up to 4 numbers", v);
            }
        } else {
            ctx.Error("unknown member \"" + it.key() + "\"");
        }
    }
}

void ValueTraits<AnimationTrack>::Read(ReadContext& ctx, const Json& value, AnimationTrack& out) {
    if (!value.is_object()) return ctx.WrongType(Name(), value);
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        if (it.key() == "target") {
            ctx.Read(*it, out.target);
        } else if (it.key() == "property") {
            ctx.Read(*it, out.property);
        } else if (it.key() == "interpolation") {
            ctx.Read(*it, out.interpolation);
        } else if (it.key() == "keys") {
            ctx.Read(*it, out.keys);
        } else {
            ctx.Error("unknown member \"" + it.key() + "\"");
        }
    }
    // A track that does not check out keeps no keys, so it never plays.
    auto fail = [&](std::string message) {
        out.keys.clear();
        ctx.Error(std::move(message));
    };
    // Checked after all members are read, so the order of "property" and "keys" in the file does
    // not matter.
    const AnimatedKind* kind = AnimatedProperties::Find(out.property);
    if (!kind) return fail("no animated property is named \"" + out.property + "\"");
    if (out.keys.empty()) return fail("the track has no keys");
    for (std::size_t i = 0; i < out.keys.size(); ++i) {
        if (!Fits(*kind, out.keys[i].value))
            return fail("key " + std::to_string(i) + " of \"" + out.property + "\" must hold " + KindName(*kind));
        // Equal times are allowed and make a jump. A step back in time is refused because Sample's
        // binary search and the clip length need ordered keys.
        if (i > 0 && out.keys[i].time < out.keys[i - 1].time)
            return fail("key " + std::to_string(i) + " comes before the key above it; keys go in time order");
    }
}

}  // namespace engine::assets
