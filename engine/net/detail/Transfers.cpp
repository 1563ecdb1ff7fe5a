#include "engine/net/detail/Transfers.h"

#include <curl/curl.h>

#include <string>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace engine::net::detail {

namespace {

// Lives inside the frame hook; when the world drops its hooks, this goes with them.
struct HookToken {
    World* world = nullptr;
};

std::weak_ptr<HookToken>& CurrentHook() {
    static std::weak_ptr<HookToken> hook;
    return hook;
}

}  // namespace

Transfers& Transfers::Get() {
    // Never destroyed: requests held by other statics may end after the program's statics.
    static Transfers* transfers = new Transfers();
    return *transfers;
}

Transfers::Transfers() {
    // Without libcurl's set-up there is no multi handle, and every request fails to start.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
}

Transfers::~Transfers() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Transfers::EnsureHook() {
    World& world = World::Current();
    if (auto hook = CurrentHook().lock(); hook && hook->world == &world) return;
    auto token = std::make_shared<HookToken>();
    token->world = &world;
    CurrentHook() = token;
    // After input is read, so routines resumed later in the frame see finished requests.
    world.AddFrameHook(
        FramePhase::Input, [token] { Transfers::Get().Pump(); }, 100);
}

std::string Transfers::Start(WebRequest& request) {
    if (!multi_) return "libcurl could not be started";
    EnsureHook();
    CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
    if (code != CURLM_OK) return std::string("libcurl refused the transfer: ") + curl_multi_strerror(code);
    running_[request.easy_] = &request;
    request.running_ = true;
    return {};
}

void Transfers::Stop(WebRequest& request) {
    if (!request.running_) return;
    running_.erase(request.easy_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
    request.running_ = false;
}

void Transfers::Pump() {
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int active = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &active); code != CURLM_OK) {
        // The multi handle is broken: end every running request rather than leave it hanging.
        const std::string why = std::string("libcurl failed: ") + curl_multi_strerror(code);
        auto running = running_;
        for (auto& [easy, request] : running) {
            Stop(*request);
            request->Fail(RequestResult::ConnectionError, why);
        }
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;  // read before the handle leaves the multi
        auto it = running_.find(easy);
        if (it == running_.end()) continue;
        WebRequest* request = it->second;
        Stop(*request);
        request->Finish(static_cast<int>(code));
    }
}

}  // namespace engine::net::detail
