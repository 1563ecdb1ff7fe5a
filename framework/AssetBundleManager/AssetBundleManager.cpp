/*
 * Takes content bundles from request to use through static maps keyed by bundle name. A load
 * enters a request in the download map; the per-frame Update turns each finished one into a loaded
 * bundle or a recorded error, then updates the operations, which look their bundle up there.
 * Dependencies are recorded per bundle, so a lookup gives the bundle only once those are loaded
 * too, and an unload releases them with it. The source address must be set before Initialize,
 * which builds the manifest's address at once; other bundles are refused until a manifest is
 * installed.
 */
#include "framework/AssetBundleManager/AssetBundleManager.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/GameObject.h"
#include "framework/AssetBundleManager/Utility.h"
#include "framework/Tools/QorDebug.h"

namespace AssetBundles {

namespace detail {

// The manager's header includes the operations' header, so the templates there reach the manager
// through this function. The pointer is not owning: the entry in the loaded map keeps the bundle.
engine::bundles::AssetBundle* FindLoadedBundle(const std::string& name, std::string& error) {
    LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(name, error);
    return loaded ? loaded->m_AssetBundle.get() : nullptr;
}

void LogManagerError(const std::string& message) {
    QorDebug::LogError(std::string(AssetBundleManager::kLogPrefix) + message);
}

}  // namespace detail

namespace {

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    // Text of nothing but whitespace has to be caught first, because substr from npos throws. For
    // " ab\n", b is 1 and e is 2, which gives the two characters "ab".
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

// Finished requests leave the map in Update, so the mean can fall: downloads at 1.0 and 0.5 give
// 0.75, then 0.5 once the first has left.
float AssetBundleManager::DownloadProgress() {
    if (m_DownloadingWWWs.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& [name, request] : m_DownloadingWWWs) sum += request->downloadProgress();
    return sum / static_cast<float>(m_DownloadingWWWs.size());
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath) {
    // No separator is put before the platform name, so `absolutePath` has to end in "/".
    m_BaseDownloadingURL = absolutePath + Utility::GetPlatformName() + "/";
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    // Bundle names are appended directly to this address, so `relativePath` has to bring its own
    // closing "/".
    m_BaseDownloadingURL = GetStreamingAssetsPath() + relativePath;
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    auto text = engine::assets::Resources::Load<engine::assets::TextAsset>("AssetBundleServerURL");
    // A missing asset and a blank one both end as an empty string, and the current source address
    // is then left unchanged.
    const std::string url = text ? Trim(text->text()) : std::string();
    if (url.empty()) {
        detail::LogManagerError("Development Server URL could not be found.");
        return;
    }
    SetSourceAssetBundleURL(url);
}

std::string AssetBundleManager::GetStreamingAssetsPath() {
    std::string path = engine::assets::Resources::Root().generic_string();
    if (!path.ends_with('/')) path += '/';
    return "file://" + path;
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize() {
    return Initialize(Utility::GetPlatformName());
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName) {
    // One object drives everything: a second would walk the downloads and operations twice a frame.
    if (!s_driver) {
        engine::GameObject* go = engine::GameObject::Create("AssetBundleManager");
        s_driver = go->AddComponent<AssetBundleManager>();
        engine::DontDestroyOnLoad(go);
    }
    // Only pending work and errors are forgotten. Loaded bundles, their recorded dependencies and
    // an installed manifest stay, and the manager no longer updates the operations dropped here.
    m_InProgressOperations.clear();
    m_DownloadingWWWs.clear();
    m_DownloadingErrors.clear();
    m_keysToRemove.clear();
    m_keysToRemove.reserve(4);
    // Passing true gets past the check for a manifest, which cannot exist yet on the first start.
    // The operation made below finds the bundle by this same name.
    LoadAssetBundleInternal(manifestAssetBundleName, true);
    auto operation = std::make_shared<AssetBundleLoadManifestOperation>(
        manifestAssetBundleName, engine::bundles::AssetBundleManifest::kAssetName);
    AddOperation(operation);
    return operation;
}

std::optional<std::vector<std::string>> AssetBundleManager::GetAllAssetBundleNames() {
    if (!m_AssetBundleManifest) return std::nullopt;
    return m_AssetBundleManifest->GetAllAssetBundles();
}

// The request is not entered in the download map, so Update does not handle it and its bundle is
// not counted among the loaded ones.
std::shared_ptr<engine::bundles::BundleRequest> AssetBundleManager::GetAssetbundleFromCache(
    const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) return nullptr;
    const auto hash = m_AssetBundleManifest->GetAssetBundleHash(assetBundleName);
    if (!hash) return nullptr;
    return engine::bundles::BundleRequest::LoadFromCache(assetBundleName, *hash);
}

bool AssetBundleManager::IsAssetBundleCached(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) return false;
    const auto hash = m_AssetBundleManifest->GetAssetBundleHash(assetBundleName);
    return hash && engine::bundles::BundleCache::IsVersionCached(assetBundleName, *hash);
}

bool AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool /*loadFromStreamingAssets*/,
                                         std::string& error) {
    error.clear();
    if (!m_AssetBundleManifest) {
        error = "AssetBundleManager has not been initialized";
        return false;
    }
    // Dependencies are requested only when a new download of the bundle starts. The true returned
    // below means just that a manifest was there; a failed download shows later, through
    // GetLoadedAssetBundle.
    if (!LoadAssetBundleInternal(assetBundleName, false)) LoadDependencies(assetBundleName);
    return true;
}

// Gives false only when a new request was entered in the download map, the callers' signal to load
// the dependencies. A refused or unlisted name gives true as well, so nothing more is started for
// it.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName,
                                                 bool isLoadingAssetBundleManifest) {
    if (!m_AssetBundleManifest && !isLoadingAssetBundleManifest) {
        detail::LogManagerError("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return true;
    }
    if (auto it = m_LoadedAssetBundles.find(assetBundleName); it != m_LoadedAssetBundles.end()) {
        ++it->second.m_ReferencedCount;
        return true;
    }
    if (m_DownloadingWWWs.contains(assetBundleName)) return true;

    // A new attempt: the error of an earlier one would otherwise fail its waiting loads for the
    // rest of the run, even when this download succeeds.
    m_DownloadingErrors.erase(assetBundleName);
    std::string url = m_BaseDownloadingURL + assetBundleName;
    std::shared_ptr<engine::bundles::BundleRequest> request;
    if (isLoadingAssetBundleManifest) {
        // Fetched afresh at every start: a query the server ignores keeps proxies from answering
        // with an older manifest. Local folders need none (and a file name cannot carry one).
        if (IsWebAddress(url) && url.find(GetStreamingAssetsPath()) == std::string::npos) {
            const auto now = std::chrono::system_clock::now().time_since_epoch().count();
            // The mask keeps the low 31 bits, so the query carries a number from 0 to 2147483647.
            url += "?nocache=" + std::to_string(std::hash<long long>{}(static_cast<long long>(now)) & 0x7fffffff);
        }
        // The manifest bundle is fetched without a hash, because the hashes come from the very
        // manifest it holds.
        request = engine::bundles::BundleRequest::DownloadUncached(url, assetBundleName, s_fetchOptions);
    } else {
        const auto hash = m_AssetBundleManifest->GetAssetBundleHash(assetBundleName);
        if (!hash) {
            // Nothing is fetched for a name the manifest does not list (it may come from content).
            RecordError(assetBundleName, "Failed downloading bundle " + assetBundleName + " from " + url +
                                             ": the manifest of this version does not list it");
            // A waiting operation finds the recorded error at its next update and ends with it.
            return true;
        }
        request = engine::bundles::BundleRequest::Download(url, assetBundleName, *hash, s_fetchOptions);
    }
    m_DownloadingWWWs[assetBundleName] = std::move(request);
    return false;
}

// The loads below do not come back here for dependencies of their own, so exactly the names the
// manifest lists for this bundle are requested.
void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) {
        detail::LogManagerError("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    std::vector<std::string> dependencies = m_AssetBundleManifest->GetAllDependencies(assetBundleName);
    if (dependencies.empty()) return;
    // Names are remapped before they are stored, so later lookups and unloads use the names that
    // were really loaded, even if the active variants change in between.
    for (std::string& dependency : dependencies) dependency = RemapVariantName(dependency);
    m_Dependencies[assetBundleName] = dependencies;
    for (const std::string& dependency : dependencies) LoadAssetBundleInternal(dependency, false);
}

// Null with an empty `error` means "not yet" and null with a text means "failed"; the load
// operations rely on this to choose between waiting and ending.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error) {
    error.clear();
    if (auto it = m_DownloadingErrors.find(assetBundleName); it != m_DownloadingErrors.end()) {
        error = it->second;
        return nullptr;
    }
    auto loaded = m_LoadedAssetBundles.find(assetBundleName);
    if (loaded == m_LoadedAssetBundles.end()) return nullptr;
    auto dependencies = m_Dependencies.find(assetBundleName);
    // LoadDependencies stores no entry for an empty list, so a bundle without one is ready by
    // itself.
    if (dependencies == m_Dependencies.end()) return &loaded->second;
    for (const std::string& dependency : dependencies->second) {
        // A failed dependency ends the wait with its error; it would otherwise never load.
        if (auto failed = m_DownloadingErrors.find(dependency); failed != m_DownloadingErrors.end()) {
            error = failed->second;
            return nullptr;
        }
        // The list is checked in order, and the first dependency that is not ready decides. With A
        // still downloading and B failed, the result is "not yet" until A is loaded, and only then
        // B's error.
        if (!m_LoadedAssetBundles.contains(dependency)) return nullptr;
    }
    return &loaded->second;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    // The bundle has to go before its dependencies: its lookup gives null once one of them has
    // left the loaded map, and its count would then stay as it is.
    UnloadAssetBundleInternal(assetBundleName);
    UnloadDependencies(assetBundleName);
}

void AssetBundleManager::UnloadDependencies(const std::string& assetBundleName) {
    auto it = m_Dependencies.find(assetBundleName);
    if (it == m_Dependencies.end()) return;
    // The list is moved out first, since erasing the entry would destroy the names the loop still
    // needs.
    const std::vector<std::string> dependencies = std::move(it->second);
    m_Dependencies.erase(it);
    for (const std::string& dependency : dependencies) UnloadAssetBundleInternal(dependency);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    std::string error;
    LoadedAssetBundle* bundle = GetLoadedAssetBundle(assetBundleName, error);
    // A bundle that has already left the map is not found, so a surplus unload cannot push a count
    // below zero.
    if (!bundle) return;
    // A count of 2 drops to 1 and the bundle stays; the next unload reaches 0. `bundle` points
    // into the map, so it must not be used after the erase.
    if (--bundle->m_ReferencedCount == 0) {
        bundle->m_AssetBundle->Unload();
        m_LoadedAssetBundles.erase(assetBundleName);
    }
}

// Picks, among the manifest's bundles with the same base name, the one whose variant stands
// earliest in the active list. A variant in the requested name carries no weight, as only its base
// is compared.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) return assetBundleName;
    const std::string base = engine::bundles::BaseOf(assetBundleName);
    const std::string* chosen = nullptr;
    // One past the last valid index, which is also what a variant missing from the active list
    // gets, so such a candidate never beats a match.
    std::size_t bestPriority = m_ActiveVariants.size();
    const std::vector<std::string> withVariant = m_AssetBundleManifest->GetAllAssetBundlesWithVariant();
    for (const std::string& candidate : withVariant) {
        if (engine::bundles::BaseOf(candidate) != base) continue;
        if (!chosen) chosen = &candidate;  // the first one, when no active variant matches
        const auto active = std::find(m_ActiveVariants.begin(), m_ActiveVariants.end(),
                                      engine::bundles::VariantOf(candidate));
        const auto priority = static_cast<std::size_t>(active - m_ActiveVariants.begin());
        // With active variants {hd, sd} and candidates of variant sd, then hd, the priorities are
        // 1, then 0, and hd wins. On a tie the earlier candidate stays.
        if (priority < bestPriority) {
            bestPriority = priority;
            chosen = &candidate;
        }
    }
    return chosen ? *chosen : assetBundleName;
}

void AssetBundleManager::AddOperation(std::shared_ptr<AssetBundleLoadOperation> operation) {
    m_InProgressOperations.push_back(std::move(operation));
}

void AssetBundleManager::RecordError(const std::string& assetBundleName, const std::string& error) {
    m_DownloadingErrors[assetBundleName] = error;
    detail::LogManagerError(error);
}

void AssetBundleManager::Reset() {
    // The driving object goes first, and the state it works on is cleared after it.
    if (engine::GameObject* go = s_driver ? s_driver->gameObject() : nullptr) engine::DestroyImmediate(go);
    s_driver.reset();
    m_LogMode = LogMode::All;
    m_BaseDownloadingURL.clear();
    // Source address, variants and fetch options are all cleared, so they have to be set again
    // before the next Initialize.
    m_ActiveVariants.clear();
    m_AssetBundleManifest.reset();
    m_LoadedAssetBundles.clear();
    m_DownloadingWWWs.clear();
    m_DownloadingErrors.clear();
    m_InProgressOperations.clear();
    m_Dependencies.clear();
    m_keysToRemove.clear();
    _isLoadingOfflineManifest = false;
    s_downloadedManifestBytes.clear();
    s_fetchOptions = {};
}

void AssetBundleManager::OnDownloadFinished(const std::string& assetBundleName,
                                            engine::bundles::BundleRequest& request) {
    // The manifest bundle is recognised by the platform name, the one Initialize() uses when
    // called without an argument.
    const bool isManifest = assetBundleName == Utility::GetPlatformName();
    if (!request.bundle()) {
        // Through the cache nothing was stored and nothing removed (the facility's promise).
        if (request.errorKind() == engine::bundles::BundleError::NotABundle) {
            // The text as it stands; what the facility found wrong goes on a line of its own.
            const std::string error = assetBundleName + " is not a valid asset bundle.";
            // RecordError would store the same text it logs; here waiting operations get the short
            // text and only the log gets the details.
            m_DownloadingErrors[assetBundleName] = error;
            detail::LogManagerError(request.error().empty() ? error : error + "\n" + request.error());
        } else {
            RecordError(assetBundleName, "Failed downloading bundle " + assetBundleName + " from " + request.url() +
                                             ": " + request.error());
        }
        if (isManifest) StartLoadingManifestOffline();
        return;
    }
    // The new entry starts with a count of 1, which stands for the load that began the download.
    m_LoadedAssetBundles.insert_or_assign(assetBundleName, LoadedAssetBundle(request.bundle()));
    // The bytes are copied because Update lets go of the request after this call.
    if (isManifest) s_downloadedManifestBytes.assign(request.bytes().begin(), request.bytes().end());
}

// Downloads are handled before operations, so an operation can find its bundle in the same frame
// in which the download ended.
void AssetBundleManager::Update() {
    m_keysToRemove.clear();
    // While the saved manifest is loading, finished requests stay in their map and operations
    // wait.
    if (_isLoadingOfflineManifest) return;

    // Requests are looked at in name order; the finished ones leave the map after the walk.
    for (auto& [name, request] : m_DownloadingWWWs)
        if (request->isDone()) m_keysToRemove.push_back(name);
    for (const std::string& name : m_keysToRemove) {
        auto it = m_DownloadingWWWs.find(name);
        if (it == m_DownloadingWWWs.end()) continue;
        // Taking the request out keeps it alive past the erase, and its name is already free for a
        // new download when the result is handled.
        std::shared_ptr<engine::bundles::BundleRequest> request = std::move(it->second);
        m_DownloadingWWWs.erase(it);
        OnDownloadFinished(name, *request);
    }

    // Operations may add operations (and finish others) while they update.
    for (std::size_t i = 0; i < m_InProgressOperations.size();) {
        // This copy keeps the operation alive if the list drops it during its own update. The walk
        // goes by index because adding an operation may reallocate the vector.
        std::shared_ptr<AssetBundleLoadOperation> operation = m_InProgressOperations[i];
        if (operation->Update()) {
            ++i;
            continue;
        }
        auto it = std::find(m_InProgressOperations.begin(), m_InProgressOperations.end(), operation);
        if (it != m_InProgressOperations.end()) {
            // The operation is searched for again because its position may have changed. After the
            // erase, `i` already names the next one: when B of [A, B, C] ends at index 1, C moves
            // to 1 and is updated in this same frame.
            i = static_cast<std::size_t>(it - m_InProgressOperations.begin());
            m_InProgressOperations.erase(it);
        }
    }
}

}  // namespace AssetBundles
