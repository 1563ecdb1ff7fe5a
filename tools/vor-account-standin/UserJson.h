#pragma once
// The user records of the replies: the user-details form and the search form, with the optional
// parts that the "extras" of a query ask for.

#include <optional>
#include <set>
#include <string>

#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

/// The names of an "extras" value ("partners,features"), or nullopt when one is not in `allowed`.
std::optional<std::set<std::string>> ReadExtras(const Fields& query, const std::set<std::string>& allowed);

/// The "user" object of the user-details reply. `owner`: the user's own record, with the members
/// that only its owner sees (e-mail, name, birthday, ...).
json UserDetailsJson(const Service& service, const Account& a, const std::set<std::string>& extras,
                     bool owner);
/// One user of a search reply.
json SearchUserJson(const Service& service, const Account& a, const std::set<std::string>& extras);

}  // namespace vor::standin
