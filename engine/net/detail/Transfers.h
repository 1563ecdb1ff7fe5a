#pragma once
// The one libcurl multi handle. Running requests are pumped once a frame on the main thread by a
// frame hook of the current world (added with the first request a world sees).

#include <map>
#include <memory>

namespace engine::net {
class WebRequest;
}

namespace engine::net::detail {

class Transfers {
public:
    static Transfers& Get();

    /// Starts the request's prepared easy handle; gives an error text when libcurl refuses it.
    std::string Start(WebRequest& request);
    /// Takes a running request out of the pump (abort, destruction). Nothing when not running.
    void Stop(WebRequest& request);
    /// Moves every running transfer on and finishes those that ended.
    void Pump();

    std::size_t running() const { return running_.size(); }

private:
    Transfers();
    ~Transfers();
    void EnsureHook();

    void* multi_ = nullptr;                 // CURLM*
    std::map<void*, WebRequest*> running_;  // easy handle -> its request
    std::shared_ptr<bool> hooked_;          // true while the current world's hook lives
};

}  // namespace engine::net::detail
