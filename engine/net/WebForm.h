#pragma once
// A form post: fields in the order added, sent as "application/x-www-form-urlencoded".
//
//   net::WebForm form;
//   form.AddField("grant_type", "password");
//   def.SetForm(form);

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class WebForm {
public:
    /// Names may repeat; both names and values may be empty.
    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    /// "name=value&name=value" with both sides escaped by FormEscape.
    std::string Encode() const;

    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

/// Form escaping of UTF-8 text: letters, digits and "*-._" stay, a space becomes "+", every other
/// byte becomes "%XX" (upper-case hexadecimal).
std::string FormEscape(std::string_view text);

}  // namespace engine::net
