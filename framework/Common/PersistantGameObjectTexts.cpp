// Merging text files out of the text bundles into the interface texts: each file at most once a
// run, whoever asks; the bundle leaves memory as soon as its text is merged.

#include <algorithm>

#include "engine/assets/TextAsset.h"
#include "engine/ui/Localization.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorDebug.h"

using AssetBundles::AssetBundleManager;

namespace Qor::Common {

engine::Routine PersistantGameObject::CoroutineLoadMainLocalization(std::string languageCode, bool /*merge*/) {
    co_await CoroutineMergeTexts(kMainLocalizationBundle, "Localization_" + languageCode);
}

engine::Routine PersistantGameObject::CoroutineLoadScenarioLocalization(std::string fileName, std::string languageCode) {
    co_await CoroutineMergeTexts(ScenarioLocalizationBundleName(fileName), fileName + "_" + languageCode);
}

engine::Routine PersistantGameObject::CoroutineMergeTexts(std::string assetBundleName, std::string assetName) {
    const auto merged = [this](const std::string& name) {
        return std::find(_loadedLocalizationFiles.begin(), _loadedLocalizationFiles.end(), name) !=
               _loadedLocalizationFiles.end();
    };
    if (merged(assetName)) co_return;
    auto operation = AssetBundleManager::LoadAssetAsync<engine::assets::TextAsset>(assetBundleName, assetName);
    if (operation) {
        co_await operation;
    } else {
        co_await engine::NextFrame{};
    }
    // A missing text is skipped silently and not recorded, so a later request tries again.
    engine::assets::Asset<engine::assets::TextAsset> text;
    if (operation) text = operation->GetAsset<engine::assets::TextAsset>();
    if (text) {
        if (auto ok = engine::ui::Localization::LoadCsv(text->text(), assetBundleName + "/" + assetName); !ok) {
            QorDebug::LogError(ok.error().message);
        } else {
            if (!merged(assetName)) _loadedLocalizationFiles.push_back(assetName);
            LogStep("Texts merged: " + assetName);
        }
    }
    AssetBundleManager::UnloadAssetBundle(assetBundleName);
    // Two frames, where a collector would run between them.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

}  // namespace Qor::Common
