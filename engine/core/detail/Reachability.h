#pragma once
// What the system says of the network: ViaLocalAreaNetwork when an interface is up with an
// address other than loopback and a default route leaves through it; else NotReachable.

#include "engine/core/Application.h"

namespace engine::detail {

NetworkReachability SystemReachability();

}  // namespace engine::detail
