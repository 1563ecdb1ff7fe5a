/*
 * Looks up and changes feature tags of the signed-in user. HasTag reads the user details held
 * locally, while AddTag and RemoveTag start a request and do not edit those details themselves.
 * When the request succeeds, its callback asks the account gate for fresh details, so HasTag can
 * still give the old answer shortly after a change.
 */
#include "cloudsave/CloudSave/VelmConnectOnlineFeatures.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cloudsave/CloudSave/AccountAccess.h"
#include "framework/Tools/QorDebug.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/FeatureEndpoints.h"

namespace Qor::Core::CloudSave {
namespace {

using namespace VelmoraNet::Network;
using namespace VelmoraNet::Network::RestApi;

/// The refresh after a change (with the e-mail check, as a sign-in does), or the error line.
EndpointCallback AfterChange(std::string format, std::string tag) {
    // The closure owns both strings, because it may run after the caller's have gone.
    return [format = std::move(format), tag = std::move(tag)](WebErrorPtr error) {
        if (!error) {
            // Without a gate the refresh is skipped silently.
            if (OAuthGate* gate = AccountGate()) gate->UpdateUserDetails(nullptr, true);
            return;
        }
        // The arguments are numbered 0 tag, 1 login name, 2 error, 3 status. The callers' texts
        // start with {3}, so a status of 404 reads "Error 404 while adding ...".
        QorDebug::LogErrorFormat(format, tag, SignedInLoginName(), error->error, error->status);
    };
}

bool CanChange(const char* what, const std::string& tag) {
    if (SignedInUser()) return true;
    QorDebug::LogErrorFormat("Cannot {0} '{1}' without a signed-in user", what, tag);
    return false;
}

}  // namespace

bool VelmConnectOnlineFeatures::HasTag(const std::string& tag) {
    const User* user = SignedInUser();
    // No user and a user without a feature list both count as not having the tag.
    if (!user || !user->Features()) return false;
    const auto& features = *user->Features();
    return std::find(features.begin(), features.end(), tag) != features.end();
}

void VelmConnectOnlineFeatures::AddTag(const std::string& tag) {
    if (!CanChange("add", tag)) return;
    std::make_shared<UserOnlineFeatureGiveEndpoint>(tag, UserOnlineFeatureGiveEndpoint::Scope::Private)
        ->Execute(AfterChange("Error {3} while adding '{0}' to user {1} : {2}", tag));
}

void VelmConnectOnlineFeatures::RemoveTag(const std::string& tag) {
    if (!CanChange("remove", tag)) return;
    // SignedInUser() is dereferenced here without a test of its own; the CanChange call above must
    // stay ahead of it.
    std::make_shared<UserOnlineFeatureAddRemoveFeaturesEndpoint>(SignedInUser()->UserId(),
                                                                 std::vector<std::string>{},
                                                                 std::vector<std::string>{tag})
        ->Execute(AfterChange("Error {3} while removing '{0}' from user {1} : {2}", tag));
}

void VelmConnectOnlineFeatures::DisplayOnlineFeatures() {
    const User* user = SignedInUser();
    [[maybe_unused]] const std::vector<std::string> features =
        user && user->Features() ? *user->Features() : std::vector<std::string>{};
}

}  // namespace Qor::Core::CloudSave
