#pragma once
// The account world with the cloud identity on the stand-in's identity service and s3rver's
// storage: a real sign-in gives a storage client. The app's data folder is the test's folder.

#include <string>

#include "engine/core/Application.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "tests/services/account/AccountFixture.h"
#include "tests/support/S3rver.h"

namespace account_test {

using VelmoraNet::AWS::AWSConfiguration;
using VelmoraNet::AWS::AWSTaskPtr;

class CloudTest : public AccountTest {
protected:
    CloudTest() {
        Foundation::CoreApplicationPlugins::RegisterCloudIdentity(
            [] { return std::make_unique<AWSConfiguration>(); });
        AWSConfiguration::SetSettings({.CognitoPostEndpointURL = standIn.base() + "/",
                                       .CognitoTokenIssuer = "cognito-identity.amazonaws.com",
                                       .StorageEndpointOverride = store.address(),
                                       .CaFile = standIn.caFile()});
        engine::Application::setPersistentDataPath(dir.path());
    }
    ~CloudTest() override { AWSConfiguration::SetSettings({}); }

    AWSConfiguration* aws() const {
        return dynamic_cast<AWSConfiguration*>(services.root->awsConfiguration());
    }

    /// Signs in; gives the identity once its client exists (or null when the flow fails).
    AWSConfiguration* Identity(const Login& login = kWanderer) {
        SignIn(login);
        if (!StepUntil([&] { return aws() && aws()->IsS3ClientInitialized(); })) return nullptr;
        return aws();
    }
    std::string Dump() {
        std::string out;
        for (const auto& e : services.log().entries()) out += "\n  " + e.message;
        return out;
    }
    bool Wait(const AWSTaskPtr& task) {
        return StepUntil([&] { return task->IsCompleted(); });
    }

    vor::test::S3rver store{{"vor-saves", "vor-prod-saves-prod"}};
};

}  // namespace account_test
