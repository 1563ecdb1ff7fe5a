#pragma once
// The data asset of the six core settings. Settings the asset carries (with their own defaults)
// are kept; missing ones are made with their standard names and the type's default.

#include <memory>
#include <string>
#include <vector>

#include "services/foundation/Foundation/Settings/BaseSetting.h"

namespace VelmoraNet::Foundation {

/// What an asset may set up; a missing setting is made in code.
struct ApplicationSettingsDef {
    std::shared_ptr<FloatSetting> music;
    std::shared_ptr<BoolSetting> musicState;
    std::shared_ptr<FloatSetting> sfx;
    std::shared_ptr<BoolSetting> sfxState;
    std::shared_ptr<IntSetting> animationLevel;
    std::shared_ptr<BoolSetting> fullScreen;
};

class ApplicationSettings {
public:
    explicit ApplicationSettings(ApplicationSettingsDef def = {});

    FloatSetting& Music() const { return *_music; }
    BoolSetting& MusicState() const { return *_musicState; }
    FloatSetting& Sfx() const { return *_sfx; }
    BoolSetting& SfxState() const { return *_sfxState; }
    IntSetting& AnimationLevel() const { return *_animationLevel; }
    BoolSetting& FullScreen() const { return *_fullScreen; }

    /// Clears every setting, in list order.
    void Clear();
    /// "[name=value (default:value)] " for each setting, in list order.
    std::string ToString() const;

private:
    std::vector<IBaseSetting*> _baseSettings;
    std::shared_ptr<FloatSetting> _music;
    std::shared_ptr<BoolSetting> _musicState;
    std::shared_ptr<FloatSetting> _sfx;
    std::shared_ptr<BoolSetting> _sfxState;
    std::shared_ptr<IntSetting> _animationLevel;
    std::shared_ptr<BoolSetting> _fullScreen;
};

}  // namespace VelmoraNet::Foundation
