#pragma once
// The kinds of online status a caller can require of the community hub. The hub makes one object
// per kind and keeps it for its whole life; each request replaces the kind's silent flag and
// callbacks, and a completion answers the callbacks held when it arrives. Main thread.

#include <functional>
#include <memory>
#include <string>

namespace VelmoraNet::UserInterface {

class CommunityHub;

class RequiredOnlineStatus : public std::enable_shared_from_this<RequiredOnlineStatus> {
public:
    using Callback = std::function<void()>;

    virtual ~RequiredOnlineStatus() = default;

    /// Each kind first calls SetCallbacks, then answers through CallOnSuccess or CallOnFailure, at
    /// once or later.
    virtual void MeetRequirements(Callback onSuccess, Callback onFailure) = 0;
    virtual void SetCallbacks(Callback onSuccess, Callback onFailure);
    /// The class name, the status's log module.
    virtual const char* Name() const = 0;

    bool SilentFailure = false;

    /// The hub whose stored reachability the kinds test; set by the hub when it registers the kind.
    void SetHub(const CommunityHub* hub) { _hub = hub; }

protected:
    void CallOnSuccess();
    void CallOnFailure();
    /// The hub's last polled reachability (false without a hub).
    bool IsReachable() const;
    /// A token-gate callback that answers this status's callbacks of the time it arrives, and
    /// nothing once the status is gone.
    std::function<void(bool failed)> Completion();

private:
    Callback _onSuccess, _onFailure;
    const CommunityHub* _hub = nullptr;
};

class NoOnlineConnectionStatus final : public RequiredOnlineStatus {
public:
    static constexpr const char* kName = "NoOnlineConnectionStatus";
    const char* Name() const override { return kName; }
    void MeetRequirements(Callback onSuccess, Callback onFailure) override;
};

class InternetConnectionStatus final : public RequiredOnlineStatus {
public:
    static constexpr const char* kName = "InternetConnectionStatus";
    enum class Method { ApplicationInternetReachability = 0, HttpRequestToURL = 1 };

    const char* Name() const override { return kName; }
    void MeetRequirements(Callback onSuccess, Callback onFailure) override;

    Method method = Method::ApplicationInternetReachability;
    /// The probe address of HttpRequestToURL; empty takes the build's default probe address.
    std::string targetURL;
};

class InternetConnectionWithPublicScopeTokenStatus final : public RequiredOnlineStatus {
public:
    static constexpr const char* kName = "InternetConnectionWithPublicScopeTokenStatus";
    const char* Name() const override { return kName; }
    void MeetRequirements(Callback onSuccess, Callback onFailure) override;
};

class InternetConnectionWithPrivateScopeTokenOptionalStatus final : public RequiredOnlineStatus {
public:
    static constexpr const char* kName = "InternetConnectionWithPrivateScopeTokenOptionalStatus";
    const char* Name() const override { return kName; }
    void MeetRequirements(Callback onSuccess, Callback onFailure) override;
};

class InternetConnectionWithPrivateScopeTokenRequiredStatus final : public RequiredOnlineStatus {
public:
    static constexpr const char* kName = "InternetConnectionWithPrivateScopeTokenRequiredStatus";
    const char* Name() const override { return kName; }
    void MeetRequirements(Callback onSuccess, Callback onFailure) override;
};

}  // namespace VelmoraNet::UserInterface
