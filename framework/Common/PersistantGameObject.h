#pragma once
// PersistantGameObject: the persistent app root, placed in the "Start" scene beside the game's
// asset loader and level loader. When it starts it runs the start-up chain: connect the bundle
// cache to the server folder of the build's version (or stop with the need-internet notice when
// neither content nor network is there), cache the text and scenario bundles, merge the
// interface texts, hand the content database over, read each scenario's language support,
// upgrade old save data, cache the logo and the chosen language's bundles, and load
// "TitleScreen". Afterwards it stays for the whole run: it remembers which text files were
// merged, merges more on request, forwards the message text size, and hosts routines that must
// outlive a scene. Main thread only.

#include <string>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Routine.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "session/Models/VorDatabase.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace Qor::Common {

class PersistantGameObject : public SingletonBehaviour<PersistantGameObject> {
public:
    static constexpr const char* kPrefLanguage = "PREF_LANGUAGE";
    static constexpr const char* kPrefFont = "PREF_FONT";
    static constexpr const char* kDefaultLanguage = "en";
    static constexpr const char* kDefaultTextSize = "UI_DEFAULT_TEXTSIZE";
    static constexpr const char* kMainLocalizationBundle = "localization/main";
    static constexpr const char* kLanguagesBundle = "localization/languages";
    static constexpr const char* kEnglishLogoBundle = "textures/logoquv20/en";
    static constexpr const char* kStartScene = "Start";
    static constexpr const char* kTitleScene = "TitleScreen";
    // Limits of the busy waits, in seconds of real time.
    static constexpr double kLocalizationWait = 10.0;
    static constexpr double kScenarioWait = 60.0;
    static constexpr double kLanguageSupportWait = 5.0;

    static void Describe(engine::assets::TypeBuilder<PersistantGameObject>& t);

    /// The published root; null before creation and after destruction. Do not store.
    static PersistantGameObject* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    /// The content database asset, set in the scene.
    engine::assets::ResourceRef<VorDatabase> DBReference;

    /// The start-up chain; started on the root's first frame.
    engine::Routine CoroutineStart();
    /// Chain step 2: connects the bundle manager; never ends while the need-internet notice shows.
    engine::Routine CoroutineLoadAssetBundleForGooglePlay();
    engine::Routine CoroutineLoadLocalization();
    engine::Routine CoroutineLoadScenarioScenes();
    engine::Routine CoroutineLoadLanguageSupport();
    /// Merges "Localization_<code>" of "localization/main" into the interface texts, once per run.
    /// `merge` is not consulted: the file is always merged.
    engine::Routine CoroutineLoadMainLocalization(std::string languageCode, bool merge = true);
    /// Merges "<fileName>_<code>" of "localization/<part of fileName after its last '_', lower
    /// case>" into the interface texts, once per run.
    engine::Routine CoroutineLoadScenarioLocalization(std::string fileName, std::string languageCode);

    /// Hands the message text size to the game's interface controller on the object tagged
    /// "UIRoot"; nothing when there is none.
    void ContollerSetTextSize(const std::string& fontSize);

    /// The text files merged so far this run, in merge order.
    const std::vector<std::string>& LoadedLocalizationFiles() const { return _loadedLocalizationFiles; }
    /// How the chain ended so far: still running, the title loaded, no scene loaded (started from
    /// another scene), or halted on the need-internet notice.
    enum class ChainState { Running, TitleLoaded, NoSceneLoaded, HaltedNeedInternet };
    ChainState chainState() const { return chainState_; }

    /// The bundle of a scenario's texts: "localization/" + the lower-cased part of `fileName` after
    /// its last "_" (the whole name when it has none).
    static std::string ScenarioLocalizationBundleName(const std::string& fileName);

    void Start() override;

protected:
    void Initialize() override;
    void Shutdown() override;

private:
    /// Loads a text asset of a bundle and merges it, unless merged before; unloads the bundle.
    engine::Routine CoroutineMergeTexts(std::string assetBundleName, std::string assetName);
    /// Sets the toolkit's language for a code, English when the code has no language.
    void SetInterfaceLanguage(const std::string& languageCode);
    void LogStep(const std::string& message) const;

    std::vector<std::string> _loadedLocalizationFiles;
    ChainState chainState_ = ChainState::Running;
};

}  // namespace Qor::Common
