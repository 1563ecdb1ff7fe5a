#pragma once
// Stands for the title screen's main menu until the front end lands: its reaction to a language
// change, which reloads the title logo for the new language on the persistent app root (so the
// load survives the menu being hidden), falling back to the English logo. The intro, the panels,
// the buttons and the material that shows the logo come with it; until then the logo is held here.

#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

class MainMenuController : public engine::Behaviour {
public:
    /// "textures/logoquv20/" + the code.
    static std::string GetLogoAssetBundleName(const std::string& languageCode);
    /// "Logo_QUV20_" + the code in upper case.
    static std::string GetLogoAssetName(const std::string& languageCode);

    /// A null code does nothing; otherwise starts CoroutineLoadLogo on the persistent app root.
    virtual void OnLanguageChanged(std::optional<std::string> languageCode);
    /// Loads the logo of the language (the English one when that fails); nothing before the
    /// asset loader is initialised.
    static engine::Routine CoroutineLoadLogo(std::string languageCode);

    /// The logo last loaded; empty until one is.
    static const engine::assets::Asset<engine::Texture>& Logo() { return s_logo; }

private:
    enum class LogoLoad { NotStarted, NoTexture, Loaded };
    /// Loads one language's logo into s_logo and lets its bundle go; `outcome` tells how it went.
    static engine::Routine CoroutineLoadLogoOf(std::string languageCode, std::shared_ptr<LogoLoad> outcome);

    inline static engine::assets::Asset<engine::Texture> s_logo;
};
