/*
 * Measures, checks and escapes UTF-8 text byte by byte, without decoding it or testing that it is
 * well formed.
 */
#include "services/account/Network/RestApi/LoginText.h"

#include "engine/net/WebForm.h"

namespace VelmoraNet::Network::RestApi {

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool HasForbiddenCharacter(std::string_view utf8) {
    // Searched as a whole sequence: its bytes C2 A7 in the set below would also match other
    // letters, such as "ç" (C3 A7).
    if (utf8.find("\u00A7") != std::string_view::npos) return true;  // the one character beyond ASCII
    return utf8.find_first_of("()#|@^*%!?:;.,$~") != std::string_view::npos;
}

std::string QueryEscape(std::string_view text) {
    return engine::net::FormEscape(text);
}

std::string PathEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15. A "/" becomes "%2F" and cannot start a new
    // segment.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace VelmoraNet::Network::RestApi
