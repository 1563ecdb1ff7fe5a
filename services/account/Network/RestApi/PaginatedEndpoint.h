#pragma once
// Paginated replies: one page of elements with actions that fetch the other pages through the
// same endpoint object (so it must not be asked for two pages at once).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/RestApi/BaseEndpoint.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Network::RestApi {

template <class T>
struct PaginatedResult {
    using Completion = std::function<void(std::optional<PaginatedResult<T>>, WebErrorPtr)>;
    using PageAction = std::function<void(Completion)>;

    PaginatedResult(int totalElement, std::vector<T> elements, PageAction next, PageAction prev,
                    PageAction first, PageAction last)
        : TotalElement(totalElement),
          Elements(std::move(elements)),
          Next(std::move(next)),
          Prev(std::move(prev)),
          First(std::move(first)),
          Last(std::move(last)) {}

    int TotalElement = 0;
    std::vector<T> Elements;
    PageAction Next, Prev, First, Last;  ///< empty when the reply had no such link
};

template <class T>
class EndpointWithPaginatedResponse : public EndpointT<PaginatedResult<T>> {
public:
    using Result = PaginatedResult<T>;
    using typename EndpointT<Result>::Completion;
    using EndpointT<Result>::EndpointT;

    /// An action that fetches `url` with this endpoint; none for an absent link, and none for a
    /// link to anywhere but the account service (the request carries the user's token).
    typename Result::PageAction LinkSetter(const std::optional<std::string>& url) {
        if (!url) return nullptr;
        const std::string base = RestAPIBaseUrl(*this->_NetworkParameters) + "/";
        if (!url->starts_with(base)) {
            Foundation::VelmLogger::Warning(this->DebugModuleName,
                                            std::string_view("Page link outside the account service ignored"),
                                            Foundation::ExtraInfo{{"url", *url}});
            return nullptr;
        }
        auto self = std::static_pointer_cast<EndpointWithPaginatedResponse<T>>(this->shared_from_this());
        return [self, link = *url](Completion onCompletion) {
            self->_URL = link;
            self->_RunOn(link, [self, onCompletion](WebErrorPtr error) {
                if (error) {
                    if (onCompletion) onCompletion(std::nullopt, error);
                    return;
                }
                self->ProcessResponse(onCompletion);
            });
        };
    }
};

}  // namespace VelmoraNet::Network::RestApi
