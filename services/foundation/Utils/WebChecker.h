#pragma once
// The connectivity probe: whether the device has a network at all (no traffic), and whether a GET
// of a probe address gets any answer within 5 seconds. Main thread.

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace VelmoraNet::Utils {

class WebChecker {
public:
    static constexpr float kTimeoutSeconds = 5.0f;

    /// The device reports some internet reachability (carrier data or local network).
    static bool IsNetworkReachable();

    /// The probe address of the build (an https:// address on the service host with the path
    /// "/generate"), set at start from the build settings. Empty until set: a probe then fails.
    static const std::string& DefaultProbeAddress();
    static void SetDefaultProbeAddress(std::string url);

    /// Without a network, calls connectionError in the same step and sends nothing. Otherwise
    /// GETs targetURL (empty: the default probe address) and waits, across frames, at most 5
    /// seconds (by libcurl's clock, and by the engine's real-time clock so that a manual clock
    /// drives it in tests): no connection, a failed name lookup or the time-out calls
    /// connectionError; any answer, whatever its status or body, calls connectionSuccess. Either
    /// callback may be empty. Never logs, never throws.
    static engine::Routine WebRequest(std::function<void()> connectionSuccess, std::function<void()> connectionError,
                                      std::string targetURL = {});
    /// The same probe; instead of calling, it runs the routine of the outcome to its end as its
    /// own last step (an empty routine: one frame's wait).
    static engine::Routine WebRequest(engine::Routine connectionSuccess, engine::Routine connectionError,
                                      std::string targetURL = {});

private:
    /// The probe itself: true when the address answered.
    static engine::Routine Probe(std::string targetURL, std::shared_ptr<bool> reachable);
};

}  // namespace VelmoraNet::Utils
