#pragma once
// The cloud module in one include: request signing, regions, the object-storage client and the
// identity service's credentials call.

#include "engine/cloud/Credentials.h"
#include "engine/cloud/Identity.h"
#include "engine/cloud/Regions.h"
#include "engine/cloud/Signer.h"
#include "engine/cloud/StorageClient.h"
#include "engine/cloud/StorageXml.h"
