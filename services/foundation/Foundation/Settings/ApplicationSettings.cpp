/*
 * Gathers the core settings in one object, keeping those supplied and making the rest, and lists
 * them through their common interface so that clearing and printing can loop over them.
 */
#include "services/foundation/Foundation/Settings/ApplicationSettings.h"

namespace VelmoraNet::Foundation {
namespace {

template <class S>
std::shared_ptr<S> KeepOrMake(std::shared_ptr<S> given, const char* name, std::vector<IBaseSetting*>& list) {
    if (!given) given = std::make_shared<S>(name);
    // The list does not own its entries; the shared pointers returned to the constructor and
    // stored in the members keep them alive.
    list.push_back(given.get());
    return given;
}

}  // namespace

ApplicationSettings::ApplicationSettings(ApplicationSettingsDef def) {
    // The order of these calls fixes the list order that Clear and ToString follow.
    _music = KeepOrMake(std::move(def.music), "Core.Music", _baseSettings);
    _musicState = KeepOrMake(std::move(def.musicState), "Core.MusicState", _baseSettings);
    _sfx = KeepOrMake(std::move(def.sfx), "Core.Sfx", _baseSettings);
    _sfxState = KeepOrMake(std::move(def.sfxState), "Core.SfxState", _baseSettings);
    _animationLevel = KeepOrMake(std::move(def.animationLevel), "Core.AnimationLevel", _baseSettings);
    _fullScreen = KeepOrMake(std::move(def.fullScreen), "Core.FullScreen", _baseSettings);
}

void ApplicationSettings::Clear() {
    for (IBaseSetting* s : _baseSettings) s->Clear();
}

std::string ApplicationSettings::ToString() const {
    std::string out;
    for (const IBaseSetting* s : _baseSettings) out += "[" + s->ToString() + "] ";
    return out;
}

}  // namespace VelmoraNet::Foundation
