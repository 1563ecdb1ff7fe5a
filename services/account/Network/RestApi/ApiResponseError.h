#pragma once
// The error bodies of failed REST replies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/account/Network/WebError.h"

namespace VelmoraNet::Network::RestApi {

struct ApiErrorCodes {
    static constexpr const char* API_ERR_EMAIL_CONFLICT = "API011";
    static constexpr const char* API_ERR_PARTNER_LINK_CONFLICT = "API012";
    static constexpr const char* API_ERR_LOGIN_CONFLICT = "API013";
};

/// The service answered with an error body: "error" (text), "status", "error_description",
/// "error_code". The body's text "error" is kept apart from the envelope's boolean "error".
class ApiResponseError : public WebError {
public:
    std::string error_description;
    std::string error_code;

    void LogFieldsTo(Foundation::LogFieldWriter& w) const override;
    /// Fills the four members from a JSON object (absent ones empty; status -1).
    void ReadFrom(const nlohmann::json& body);
};

class ApiResponseLinkUnlinkMultipleError : public ApiResponseError {
public:
    struct RemoveDetail {
        std::int32_t partner = 0;
        std::string partner_user, error_code, error_description;
    };
    struct AddDetail : RemoveDetail {
        struct {
            std::int32_t conflict_id = 0;
            std::string conflict_login;
        } error_details;
    };
    struct {
        std::vector<AddDetail> add;
        std::vector<RemoveDetail> remove;
    } error_details;

    void ReadFrom(const nlohmann::json& body);
};

class ApiResponseRemoveAwardError : public ApiResponseError {
public:
    struct {
        std::vector<std::string> not_owned_awards, invalid_awards;
    } error_details;
};

}  // namespace VelmoraNet::Network::RestApi
