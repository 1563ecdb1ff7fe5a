#pragma once
// Vor_AssetLoader: the game's front end of the content-bundle manager, on the persistent app
// root. It points the manager at the server folder of the app's version, lists bundles by family
// (scenarios, texts, one language), and caches sets of bundles in the background, one bundle at a
// time and at most one set at a time. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

class Vor_AssetLoader : public SingletonBehaviour<Vor_AssetLoader> {
public:
    static constexpr const char* AssetBundlesOutputPath = "/AssetBundles/";
    using BundleNames = std::optional<std::vector<std::string>>;

    static void Describe(engine::assets::TypeBuilder<Vor_AssetLoader>&) {}

    /// The bundle server's base address, ending in "/AssetBundles/": a build setting.
    static const std::string& AssetBundlesURL() { return s_assetBundlesURL; }
    static void SetAssetBundlesURL(std::string url) { s_assetBundlesURL = std::move(url); }

    /// CoroutineInitialize has finished, whatever the manifest's outcome.
    static bool IsInitialized() { return s_isInitialized; }

    /// Points the manager at the server folder of `versionNumber` (the installed data with
    /// `useLocalManifest`) and waits for the manifest.
    engine::Routine CoroutineInitialize(bool useLocalManifest, std::string versionNumber);

    /// Caches the named bundles one after another, replacing a caching run under way (the bundle
    /// it was fetching still arrives, and leaves memory when it has). False before initialisation.
    static bool StartBackgroundDownloading(BundleNames assetBundleNames, bool loadFromStreamingAssets);

    /// Manifest names that begin with "scenarios", in manifest order; nullopt when the loader is
    /// not ready or there is no manifest.
    static BundleNames GetAllScenarioAssetBundleNames();
    /// Manifest names that begin with "localization".
    static BundleNames GetAllLocalizationAssetBundleNames();
    /// Manifest names that end with "/" plus the code in lower case.
    static BundleNames GetAllLanguageSpecificAssetBundleNames(const std::string& languageCode);

    /// Downloads one bundle into the cache and lets it leave memory again. Ends at once for an
    /// empty name or a bundle already in memory.
    static engine::Routine CoroutineCacheAssetBundle(std::string assetBundleName, bool loadFromStreamingAssets);

    /// The running caching routine (tests and the indicator's curiosity); empty when none ran.
    static const engine::RoutineHandle& CachingRoutine() { return s_coroutineCaching; }

    /// Forgets the initialised flag and the caching routine (tests).
    static void Reset();

protected:
    void Initialize() override {}

private:
    engine::Routine CoroutineStartBackgroundDownloading(BundleNames assetBundleNames, bool loadFromStreamingAssets);
    /// CoroutineCacheAssetBundle; names the bundle in `loading` while its own load of it is under way.
    static engine::Routine CoroutineCache(std::string assetBundleName, bool loadFromStreamingAssets, std::string* loading);
    /// Lets a bundle that a stopped run was loading leave memory once it has arrived.
    static engine::Routine CoroutineUnloadWhenLoaded(std::string assetBundleName);

    inline static std::string s_assetBundlesURL;
    inline static bool s_isInitialized = false;
    inline static engine::RoutineHandle s_coroutineCaching;
    /// The bundle the caching run has asked the manager to load and not yet let go; empty otherwise.
    inline static std::string s_cachingBundle;
};
