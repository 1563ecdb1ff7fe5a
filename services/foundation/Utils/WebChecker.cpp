/*
 * Finds out whether a web address answers and then runs one of two outcomes given by the caller.
 * Both WebRequest overloads create a shared flag, await Probe, which writes it, and only then read
 * it, so the result travels through the flag. The default probe address is a single process-wide
 * string, read when a probe starts with an empty target.
 */
#include "services/foundation/Utils/WebChecker.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

namespace VelmoraNet::Utils {
namespace {

std::string& ProbeAddress() {
    static std::string address;
    return address;
}

bool IsConnectionFailure(engine::net::RequestResult result) {
    using engine::net::RequestResult;
    // Aborted counts as a failure because Probe itself aborts a request that outlasts its
    // deadline.
    return result == RequestResult::ConnectionError || result == RequestResult::Timeout ||
           result == RequestResult::Aborted;
}

}  // namespace

bool WebChecker::IsNetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

const std::string& WebChecker::DefaultProbeAddress() {
    return ProbeAddress();
}

void WebChecker::SetDefaultProbeAddress(std::string url) {
    ProbeAddress() = std::move(url);
}

engine::Routine WebChecker::Probe(std::string targetURL, std::shared_ptr<bool> reachable) {
    *reachable = false;
    // Ends with the flag still false, so the caller takes its error branch.
    if (!IsNetworkReachable()) co_return;
    engine::net::WebRequestDef def;
    def.url = targetURL.empty() ? DefaultProbeAddress() : std::move(targetURL);
    def.method = engine::net::Method::Get;
    def.timeoutSeconds = kTimeoutSeconds;
    auto request = engine::net::WebRequest::Send(std::move(def));
    // libcurl times the request on the wall clock; the engine's real-time clock may be a manual
    // one, so the same limit is also kept here.
    const double deadline = engine::Time::realtimeSinceStartup() + kTimeoutSeconds;
    co_await engine::WaitUntil(
        [request, deadline] { return request->isDone() || engine::Time::realtimeSinceStartup() >= deadline; });
    // Still running here means the engine clock reached the deadline first; the request is aborted
    // before its result is read.
    if (!request->isDone()) request->Abort();
    *reachable = !IsConnectionFailure(request->result());
}

engine::Routine WebChecker::WebRequest(std::function<void()> connectionSuccess,
                                       std::function<void()> connectionError, std::string targetURL) {
    auto reachable = std::make_shared<bool>(false);
    co_await Probe(std::move(targetURL), reachable);
    // Both callbacks are by-value parameters kept in the coroutine frame, so this reference stays
    // valid after the await.
    const auto& chosen = *reachable ? connectionSuccess : connectionError;
    if (chosen) chosen();
}

engine::Routine WebChecker::WebRequest(engine::Routine connectionSuccess, engine::Routine connectionError,
                                       std::string targetURL) {
    auto reachable = std::make_shared<bool>(false);
    co_await Probe(std::move(targetURL), reachable);
    // Only the chosen routine is moved out and awaited; the other stays in this frame and is
    // destroyed with it.
    engine::Routine chosen = std::move(*reachable ? connectionSuccess : connectionError);
    if (chosen)
        co_await std::move(chosen);
    else
        co_await engine::NextFrame{};
}

}  // namespace VelmoraNet::Utils
