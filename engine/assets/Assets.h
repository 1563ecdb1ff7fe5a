#pragma once
// The assets module in one include: resources by path, loaders, data assets, scene and template
// files, the type registry and field descriptions.

#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Enums.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Loaders.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Registry.h"
#include "engine/assets/ResourceRef.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeInfo.h"
#include "engine/assets/ValueTraits.h"
