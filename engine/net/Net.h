#pragma once
// The net module in one include: web requests, form posts, certificate reading for key pinning,
// addresses, texture downloads.

#include "engine/net/Certificate.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/Url.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
