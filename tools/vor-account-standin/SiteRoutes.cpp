// The account web site: the profile hand-over code, the pages a browser is sent to, and the
// avatar pictures.

#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

namespace {

// Both names found and exactly two fields in the form leave no room for an extra or repeated
// field: client_id, client_secret and a second client_id make three and give 400. The code in the
// reply is random and is not kept here, so the token page below has nothing to compare it with.
void HandOverCode(Call& call) {
    const std::string* id = FindField(call.form, "client_id");
    const std::string* secret = FindField(call.form, "client_secret");
    if (id == nullptr || secret == nullptr || call.form.size() != 2)
        return ErrorReply(Family::Site, call.res, 400, "invalid_request",
                          "The form holds client_id and client_secret");
    if (!call.service.ClientAccepted(*id, *secret))
        return ErrorReply(Family::Site, call.res, 401, "invalid_client",
                          "The client id or the client secret is wrong");
    JsonReply(call.res, 200, {{"code", RandomHex(16)}});
}

// The title goes into the markup twice as it stands, so callers pass plain literals.
void Page(Call& call, const char* title) {
    call.res.status = 200;
    call.res.set_content(std::string("<!DOCTYPE html><html><head><title>") + title +
                             "</title></head><body><h1>" + title +
                             "</h1><p>The local account-service stand-in.</p></body></html>",
                         "text/html; charset=utf-8");
}

// Reads the map that Start fills before the listener's thread exists.
void Picture(Call& call, int userId) {
    auto it = call.service.avatars.find(userId);
    if (it == call.service.avatars.end()) {
        call.res.status = 404;
        call.res.set_content("no such picture", "text/plain");
        return;
    }
    call.res.status = 200;
    call.res.set_content(it->second, "image/jpeg");
}

// Accepts only decimal digits followed by one final ".jpg". "7.jpg" has its dot at 1 and 1 + 4
// equals the size 5, while "7.jpg.jpg" has size 9 and is refused. Nine digits at most keep
// std::stoi within int. Id 0 is refused because the neutral picture has its own path.
void UserPicture(Call& call) {
    const std::string& file = call.args[0];
    const auto dot = file.find(".jpg");
    const std::string id = file.substr(0, dot);
    if (dot == std::string::npos || dot + 4 != file.size() || id.empty() || id.size() > 9 ||
        id.find_first_not_of("0123456789") != std::string::npos || std::stoi(id) == 0)
        return Picture(call, -1);
    Picture(call, std::stoi(id));
}

}  // namespace

// Appends to the table, keeping the routes of other families.
void AddSiteRoutes(std::vector<Route>& routes) {
    const auto S = Family::Site;
    const auto O = Access::Open;
    routes.insert(
        routes.end(),
        {
            {"POST", "/main/v2/oauth/cl2is/code", S, O, Body::Form, HandOverCode},
            {"GET", "/main/v2/oauth/cl2is/token", S, O, Body::None, [](Call& c) { Page(c, "Your profile"); }},
            {"GET", "/profile", S, O, Body::None, [](Call& c) { Page(c, "Your profile"); }},
            {"GET", "/en/signin", S, O, Body::None, [](Call& c) { Page(c, "Create an account"); }},
            {"GET", "/builtin/avatar-neutral.jpg", S, O, Body::None, [](Call& c) { Picture(c, 0); }},
            {"GET", "/avatars/{file}", S, O, Body::None, UserPicture},
        });
}

}  // namespace vor::standin
