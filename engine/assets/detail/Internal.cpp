/*
 * Holds the assets module's helpers for parsing JSON text, logging load errors and reading files.
 * Parsing and reading report failure through their Result, with a message for the user.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/assets/detail/Internal.h"
#include "engine/core/JsonError.h"
#include "engine/core/Log.h"

namespace engine::assets {
namespace detail {

// The library reports bad syntax by throwing; the exception is turned into an error here, with the
// file name in front.
Result<Json> ParseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        return MakeError(file + ": " + JsonParseErrorText(e));
    }
}

void LogErrors(const std::vector<LoadError>& errors) {
    for (const LoadError& e : errors) Log::Error(e.ToString());
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    // One read of the known size: scene files run to megabytes.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return MakeError(std::string("cannot open: ") + std::strerror(errno));
    std::vector<std::uint8_t> data;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) data.resize(static_cast<std::size_t>(size));
    // An empty file skips the read, because data() of an empty vector may be null.
    const std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
    // The error flag belongs to the stream and must be read before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A file that shrank after it was measured gives fewer bytes than asked for, without a stream
    // error, so the count is compared too.
    if (failed || got != data.size()) return MakeError("cannot read the whole file");
    return data;
}

}  // namespace detail

}  // namespace engine::assets
