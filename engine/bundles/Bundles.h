#pragma once
// The content-bundle facility in one include: bundle names and the server layout, bundles in
// memory, the manifest, the cache, downloads through it, and the packer.

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/bundles/ContentHash.h"
#include "engine/bundles/ContentPacker.h"
