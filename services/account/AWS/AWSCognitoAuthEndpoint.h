#pragma once
// The account service's cloud-identity request, "/main/v1/user/me/cognito": public scope, and like
// every endpoint it sends the private token when the gate holds one. Its reply carries the
// identity token, so the success log leaves the result out.

#include "services/account/AWS/AWSRecords.h"
#include "services/account/Network/RestApi/BaseEndpoint.h"

namespace VelmoraNet::AWS {

class AWSCognitoAuthEndpoint : public Network::RestApi::EndpointT<AWSCognitoAuthDataJson> {
public:
    explicit AWSCognitoAuthEndpoint(Network::OAuthGate* oauthGate);

protected:
    void ProcessResponse(const Completion& onCompletion) override;
    bool _LogsResult() const override { return false; }
};

}  // namespace VelmoraNet::AWS
