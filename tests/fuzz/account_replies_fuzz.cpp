// The account service's reply readers: token replies, OAuth and REST error bodies, user details
// (built into a user), searches and subscription lists, and the dates inside them. Every input
// must come back as a value or an error, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/account/Network/AuthenticationTokens.h"
#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/Network/RestApi/ApiResponseError.h"
#include "services/account/Network/RestApi/DateText.h"
#include "services/account/Network/WebError.h"
#include "services/account/Network/detail/JsonRead.h"

using namespace VelmoraNet::Network;
using namespace VelmoraNet::Network::RestApi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)AuthenticationTokens::FromBody(body);
    (void)OAuthError::FromBody(body)->ToString();
    (void)ParseDateTime(body);
    const auto json = detail::ParseJson(body);
    if (!json) return 0;

    const User::Builder builder(UserUserGetUserDetailsDataJson::FromJson(*json));
    (void)builder.Validate();
    (void)builder.Build(false).Value()->ToString();
    for (const SearchUserJson& u : UserSearchSearchDataJson::FromJson(*json).data.users)
        (void)UserSearchResult(u);
    (void)UserSubscriptionGetSubscriptionData(UserSubscriptionGetSubscriptionJson::FromJson(*json))
        .Contains(1);
    (void)UserUserSignUpDataJson::FromJson(*json);
    ApiResponseLinkUnlinkMultipleError error;
    error.ReadFrom(*json);
    return 0;
}
