/*
 * Turns form fields into a single escaped string and installs it as a request's body along with
 * its content type.
 */
#include "engine/net/WebForm.h"

#include "engine/net/WebRequest.h"

namespace engine::net {

std::string FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that bytes above 127 give a valid index into kHex.
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                           b == '*' || b == '-' || b == '.' || b == '_';
        if (plain) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            // Works byte by byte: "é" is C3 A9 in UTF-8 and becomes "%C3%A9".
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even a field with an empty name and value writes "=", so later fields still get their
        // separator.
        if (!out.empty()) out += '&';
        out += FormEscape(name);
        out += '=';
        out += FormEscape(value);
    }
    return out;
}

void WebRequestDef::SetForm(const WebForm& form) {
    SetBody(form.Encode(), WebForm::kContentType);
}

}  // namespace engine::net
