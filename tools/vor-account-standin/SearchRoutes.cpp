// The user searches: by e-mail, by ids, by logins, by a login prefix ("abc%") and by partner
// account; one criterion a request, pages of at most 100 users linked through "_links".

#include <algorithm>

#include "tools/vor-account-standin/Service.h"
#include "tools/vor-account-standin/UserJson.h"

namespace vor::standin {

namespace {

// Both the default page size and the upper bound for "limit".
constexpr int kPageSize = 100;

void BadRequest(Call& call, const std::string& description) {
    ErrorReply(Family::Rest, call.res, 400, "invalid_parameter", description, "API003");
}

/// A whole number from `low`, or nullopt.
std::optional<int> Number(const std::string& text, int low) {
    // Nine digits at most keep the value within int (999999999), so stoi cannot overflow. Signs
    // and blanks are refused as well.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    return value < low ? std::nullopt : std::optional<int>(value);
}

/// The matching users in reply order, or nullopt after a 400 reply.
std::optional<std::vector<const Account*>> Match(Call& call) {
    std::vector<const Account*> found;
    const auto& accounts = call.service.accounts;
    const std::string* email = FindField(call.query, "email");
    const std::string* ids = FindField(call.query, "ids");
    const std::string* login = FindField(call.query, "login");
    const std::string* partner = FindField(call.query, "partner");
    const std::string* partnerUser = FindField(call.query, "partner_user");
    // Exactly one criterion must be present. partner_user does not count as one but must come with
    // partner and only then, so email with partner_user is refused.
    if ((email != nullptr) + (ids != nullptr) + (login != nullptr) + (partner != nullptr) != 1 ||
        (partnerUser != nullptr) != (partner != nullptr)) {
        BadRequest(call, "A search takes one of email, ids, login, or partner with partner_user");
        return std::nullopt;
    }
    // Matches are appended in the order of the accounts. The pointers lead into the service's own
    // vector, which must not grow while they are in use.
    auto addIf = [&](auto pred) {
        for (const Account& a : accounts)
            if (pred(a)) found.push_back(&a);
    };
    if (email != nullptr) {
        if (!LooksLikeEmail(*email)) {
            BadRequest(call, "email must be an e-mail address");
            return std::nullopt;
        }
        addIf([&](const Account& a) { return Lower(a.email) == Lower(*email); });
    } else if (ids != nullptr || login != nullptr) {
        const std::string& list = ids != nullptr ? *ids : *login;
        std::size_t start = 0;
        // Items are handled in the order of the request, so ids=3,1 replies with user 3 first. A
        // trailing comma yields one more, empty item, which is an error among ids but matches
        // nobody among logins.
        while (true) {
            const auto comma = list.find(',', start);
            const std::string item =
                list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (ids != nullptr) {
                const auto id = Number(item, 1);
                if (!id) {
                    BadRequest(call, "ids must be user ids joined by commas");
                    return std::nullopt;
                }
                // An id named twice counts once: ids=3,1,3 finds two users.
                addIf([&](const Account& a) {
                    return a.userId == *id && std::find(found.begin(), found.end(), &a) == found.end();
                });
            } else if (item.size() > 1 && item.back() == '%') {
                const std::string prefix = Lower(item.substr(0, item.size() - 1));
                addIf([&](const Account& a) { return Lower(a.login).starts_with(prefix); });
            } else {
                // Without the check for an empty item, it would match every account that has no
                // login.
                addIf([&](const Account& a) { return !item.empty() && Lower(a.login) == Lower(item); });
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } else {
        const auto id = Number(*partner, 0);
        if (!id) {
            BadRequest(call, "partner must be a partner id");
            return std::nullopt;
        }
        // The partner id and the partner's user must stand in the same link. The user is compared
        // exactly, with no folding of case.
        addIf([&](const Account& a) {
            return std::any_of(a.partners.begin(), a.partners.end(), [&](const PartnerLink& p) {
                return p.partner == *id && p.user == *partnerUser;
            });
        });
    }
    return found;
}

// The paging values and extras are checked before the search runs, so their errors come first.
// Match has already sent its own 400 when it returns nullopt.
void Search(Call& call) {
    auto extras = ReadExtras(call.query, {"avatar", "boardgames", "onlinegames", "features"});
    if (!extras) return BadRequest(call, "extras may name avatar, boardgames, onlinegames and features");
    int offset = 0, limit = kPageSize;
    if (const std::string* text = FindField(call.query, "offset")) {
        auto value = Number(*text, 0);
        if (!value) return BadRequest(call, "offset must be a whole number");
        offset = *value;
    }
    if (const std::string* text = FindField(call.query, "limit")) {
        auto value = Number(*text, 1);
        if (!value) return BadRequest(call, "limit must be a whole number from 1");
        // A larger limit is lowered, not refused: limit=500 gives pages of 100, and the links say
        // 100 too.
        limit = std::min(*value, kPageSize);
    }
    auto found = Match(call);
    if (!found) return;
    const int total = static_cast<int>(found->size());
    json users = json::array();
    // An offset at or past the total skips the loop and answers 200 with no users. Number's nine
    // digits keep offset + limit within int.
    for (int i = offset; i < std::min(total, offset + limit); ++i)
        users.push_back(SearchUserJson(call.service, *(*found)[i], *extras));

    // The links repeat the request's own query with another offset.
    std::string query;
    const auto q = call.req.target.find('?');
    // The pairs are taken undecoded, so their percent-encoding goes into the links unchanged. The
    // old offset and limit are left out because link() appends its own.
    for (const std::string& pair : SplitQuery(q == std::string::npos ? "" : call.req.target.substr(q + 1)))
        if (!pair.starts_with("offset=") && !pair.starts_with("limit=")) query += pair + "&";
    auto link = [&](int at) {
        return call.service.Base() + call.req.path + "?" + query + "offset=" + std::to_string(at) +
               "&limit=" + std::to_string(limit);
    };
    // The start of the last page that holds a user: with a limit of 100, 250 users give 200, and
    // 200 users give 100, not an empty page at 200.
    const int lastPage = total == 0 ? 0 : (total - 1) / limit * limit;
    json links = {{"first", link(0)}, {"last", link(lastPage)}};
    if (offset + limit < total) links["next"] = link(offset + limit);
    // A short first step is cut at 0: offset 30 with limit 100 links back to 0.
    if (offset > 0) links["prev"] = link(std::max(0, offset - limit));
    Envelope(call.res, 200, {{"total", total}, {"_links", links}, {"users", users}});
}

}  // namespace

void AddSearchRoutes(std::vector<Route>& routes) {
    // Access::Any takes a public or a private token, but Dispatch sets no user for it, so Search
    // must not use call.user.
    routes.push_back({"GET", "/main/v1/users", Family::Rest, Access::Any, Body::None, Search});
}

}  // namespace vor::standin
