#include "engine/core/JsonError.h"

namespace engine {

std::string JsonParseErrorText(const std::exception& error) {
    std::string text = error.what();
    if (auto tag = text.find("] "); text.starts_with("[json.exception") && tag != std::string::npos)
        text.erase(0, tag + 2);
    // Everything from the quote on: what follows it ("; expected ...") could not be told apart
    // from quoted input that looks the same.
    if (auto quote = text.find("; last read:"); quote != std::string::npos) text.erase(quote);
    return text;
}

}  // namespace engine
