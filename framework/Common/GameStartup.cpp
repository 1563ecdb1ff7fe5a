/*
 * Prepares the game's static state before its first scene loads. It registers the types of each
 * subsystem under the names that data files use, hands the addresses from the settings to the
 * classes that need them, and finally declares the globals of the state machines. The order
 * matters where data depends on it: types and globals have to exist before a file or machine
 * refers to them.
 */
#include "framework/Common/GameStartup.h"

#include "cloudsave/CloudSave/CloudSaveTypes.h"
#include "engine/assets/Registry.h"
#include "engine/fsm/Authoring.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/DownloadIndicator.h"
#include "framework/Common/Nodes/BoardTypes.h"
#include "framework/Common/WidgetTypes.h"
#include "framework/Common/PersistantGameObject.h"
#include "play/GraphActions/FlowActionTypes.h"
#include "play/GraphActions/Vor/VorActionTypes.h"
#include "play/Views/MessageView/MessageTypes.h"
#include "frontend/Collection/CollectionTypes.h"
#include "frontend/Credits/CreditsTypes.h"
#include "frontend/Promotion/PromotionTypes.h"
#include "frontend/Promotion/StoreProductPopup.h"
#include "puzzles/PuzzleTypes.h"
#include "session/Models/ContentTypes.h"
#include "session/Models/ProductModel.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/LevelTypes.h"
#include "session/Vor/Tiles/MapTypes.h"
#include "session/Vor/Cutscene/CutsceneTypes.h"
#include "session/Vor/GameView/GameViewTypes.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "frontend/SSO/SSOTypes.h"
#include "frontend/TitleScreen/TitleScreenTypes.h"

namespace Qor::Common {

void InitializeGame(const GameSettings& settings) {
    using engine::assets::Register;
    // Every subsystem's types, so scene, template and machine files can name them.
    engine::fsm::RegisterTypes();
    RegisterWidgetTypes();
    RegisterBoardTypes();
    // The string is the name that files use for the type, so it has to stay the same even if the
    // class is renamed.
    Register<PersistantGameObject>("PersistantGameObject");
    Register<DownloadIndicator>("DownloadIndicator");
    Register<Vor_AssetLoader>("Vor_AssetLoader");
    Register<Vor_LevelLoader>("Vor_LevelLoader");
    Register<GameData>("GameData");
    RegisterContentTypes();
    RegisterMapTypes();
    RegisterLevelTypes();
    RegisterCutsceneTypes();
    RegisterMessageTypes();
    RegisterFlowActionTypes();
    RegisterVorActionTypes();
    Vor::RegisterCollectionTypes();
    Vor::RegisterPromotionTypes();
    RegisterCreditsTypes();
    Core::CloudSave::RegisterCloudSaveTypes();
    Qor::Vor::RegisterPuzzleTypes();
    RegisterGameViewTypes();
    Qor::Vor::RegisterTitleScreenTypes();
    VelmoraNet::UserInterface::SSO::RegisterGameSSOTypes();
    // These settings go into static state, so no instance has to exist yet and objects created
    // later find them in place.
    ProductModel::SetStoreBaseAddress(settings.storeBaseAddress);
    StoreProductPopup::SetStoreAddresses(settings.promotionAddresses);

    std::string url = settings.bundleServerUrl;
    // Ensures one closing slash so that bundle names can be appended: "AssetBundles" becomes
    // "AssetBundles/", and a base that already ends in a slash is unchanged. An empty base stays
    // empty instead of becoming a lone slash.
    if (!url.empty() && !url.ends_with('/')) url += '/';
    Vor_AssetLoader::SetAssetBundlesURL(std::move(url));

    // The machines' globals, before any machine names one.
    Vor_Globals::DeclareMachineGlobals();
}

}  // namespace Qor::Common
