/*
 * Builds the JSON user objects of the details and search replies from an Account. ReadExtras first
 * turns the query's comma list into a set, checked against the names the caller allows; the two
 * builders then test that set to choose the optional members. Zero dates and absent profile
 * members are left out rather than written as null.
 */
#include "tools/vor-account-standin/UserJson.h"

namespace vor::standin {

namespace {

/// The date in the reply's three forms: "<name>" (UTC), "<name>_cet" and "<name>_ts".
void PutDate(json& user, const std::string& name, std::int64_t when) {
    // Zero stands for no date: none of the three members is written.
    if (when == 0) return;
    user[name] = FormatDate(when);
    // A fixed hour ahead with no summer time, so 12:00:00 UTC reads 13:00:00 all year.
    user[name + "_cet"] = FormatDate(when + 3600);
    user[name + "_ts"] = when;
}

void PutCommonExtras(json& user, const Account& a, const std::set<std::string>& extras) {
    if (extras.contains("features")) user["features"] = a.features;
    if (extras.contains("boardgames")) user["boardgames"] = a.boardgames;
    if (extras.contains("onlinegames")) user["onlinegames"] = a.onlinegames;
}

}  // namespace

std::optional<std::set<std::string>> ReadExtras(const Fields& query, const std::set<std::string>& allowed) {
    std::set<std::string> out;
    const std::string* value = FindField(query, "extras");
    // A missing parameter is an empty set, not the nullopt of a refused name.
    if (value == nullptr) return out;
    std::size_t start = 0;
    // `start` may equal the size: after the comma of "partners," one more pass reads an empty
    // name, which is refused unless `allowed` holds it.
    while (start <= value->size()) {
        const auto comma = value->find(',', start);
        const std::string name =
            value->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!allowed.contains(name)) return std::nullopt;
        out.insert(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

json UserDetailsJson(const Service& service, const Account& a, const std::set<std::string>& extras,
                     bool owner) {
    json user = {{"user_id", a.userId},      {"login_name", a.login},
                 {"validated", a.validated}, {"avatar", service.AvatarAddress(a)},
                 {"posted_msg_count", 0},    {"last_post_id", 0}};
    // The account is const, and operator[] on a const json needs the key to exist, so contains
    // comes first.
    for (const char* member : {"country", "language", "time_zone"})
        if (a.profile.contains(member)) user[member] = a.profile[member];
    PutDate(user, "join_date", a.joinDate);
    PutDate(user, "last_visit", a.lastVisit);
    if (owner) {
        user["email"] = a.email;
        // Left out while the account has no such state, which differs from false.
        if (a.emailValid) user["email_valid"] = *a.emailValid;
        if (!a.name.empty()) user["name"] = a.name;
        for (const char* member : {"zipcode", "birthday", "gender", "coppa", "newsletter"})
            if (a.profile.contains(member)) user[member] = a.profile[member];
    }
    PutCommonExtras(user, a, extras);
    if (extras.contains("partners")) {
        json partners = json::array();
        for (const PartnerLink& p : a.partners) {
            json link = {{"partner_id", p.partner}, {"partner_user_id", p.user}};
            if (p.createdAt != 0) link["created_at"] = FormatDate(p.createdAt);
            partners.push_back(std::move(link));
        }
        user["partners"] = std::move(partners);
    }
    return user;
}

json SearchUserJson(const Service& service, const Account& a, const std::set<std::string>& extras) {
    json user = {{"user_id", a.userId}, {"login_name", a.login}};
    if (extras.contains("avatar")) user["avatar"] = service.AvatarAddress(a);
    PutCommonExtras(user, a, extras);
    return user;
}

}  // namespace vor::standin
