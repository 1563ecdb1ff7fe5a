#include "frontend/TitleScreen/MainMenuController.h"

#include <algorithm>
#include <cctype>

#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/PersistantGameObject.h"

using AssetBundles::AssetBundleManager;

std::string MainMenuController::GetLogoAssetBundleName(const std::string& languageCode) {
    return "textures/logoquv20/" + languageCode;
}

std::string MainMenuController::GetLogoAssetName(const std::string& languageCode) {
    std::string upper = languageCode;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "Logo_QUV20_" + upper;
}

void MainMenuController::OnLanguageChanged(std::optional<std::string> languageCode) {
    if (!languageCode) return;
    if (Qor::Common::PersistantGameObject* root = Qor::Common::PersistantGameObject::Instance())
        root->StartCoroutine(CoroutineLoadLogo(*languageCode));
}

engine::Routine MainMenuController::CoroutineLoadLogo(std::string languageCode) {
    if (!Vor_AssetLoader::IsInitialized()) co_return;
    auto outcome = std::make_shared<LogoLoad>(LogoLoad::NotStarted);
    co_await CoroutineLoadLogoOf(languageCode, outcome);
    if (*outcome == LogoLoad::NoTexture) co_await CoroutineLoadLogoOf("en", outcome);
}

engine::Routine MainMenuController::CoroutineLoadLogoOf(std::string languageCode, std::shared_ptr<LogoLoad> outcome) {
    const std::string bundle = GetLogoAssetBundleName(languageCode);
    auto operation = AssetBundleManager::LoadAssetAsync<engine::Texture>(bundle, GetLogoAssetName(languageCode));
    if (!operation) co_return;
    *outcome = LogoLoad::NoTexture;
    co_await operation;
    if (auto logo = operation->GetAsset<engine::Texture>()) {
        s_logo = std::move(logo);
        *outcome = LogoLoad::Loaded;
    }
    AssetBundleManager::UnloadAssetBundle(bundle);
}
