/*
 * Prepares the GET request for the identity record and turns the reply text into one call of the
 * completion.
 */
#include "services/account/AWS/AWSCognitoAuthEndpoint.h"

namespace VelmoraNet::AWS {

AWSCognitoAuthEndpoint::AWSCognitoAuthEndpoint(Network::OAuthGate* oauthGate)
    : EndpointT<AWSCognitoAuthDataJson>(false, oauthGate) {
    DebugModuleName += ".Amazon.Cognito.Auth";
    _HttpMethod = "GET";
    _URL = "/main/v1/user/me/cognito";
}

void AWSCognitoAuthEndpoint::ProcessResponse(const Completion& onCompletion) {
    auto reply = AWSCognitoAuthDataJson::FromJson(_HTTPResponse.DataAsText());
    // Text that does not parse counts as a failed request: no record, and an error in its place.
    if (!reply) {
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    if (onCompletion) onCompletion(std::move(reply).value(), nullptr);
}

}  // namespace VelmoraNet::AWS
