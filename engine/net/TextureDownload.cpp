/*
 * Fetches pictures over the web and turns the finished bytes into a texture through a decoder
 * looked up by type. Decoders are stored with their types erased, and the type index used as the
 * key ties each one back to its texture type.
 */
#include "engine/net/TextureDownload.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Component.h"

namespace engine::net {

namespace {

std::string ReadableName(std::type_index type) { return engine::detail::DemangledName(type.name()); }

// Created on first use, so registration works even during static initialisation. The map has no
// lock.
std::map<std::type_index, detail::ErasedDecoder>& Decoders() {
    static std::map<std::type_index, detail::ErasedDecoder> decoders;
    return decoders;
}

}  // namespace

std::shared_ptr<WebRequest> DownloadTexture(WebRequestDef def) {
    // Method and body are overridden together, because a GET with a body is refused when sent.
    def.method = Method::Get;
    def.body.clear();
    return WebRequest::Send(std::move(def));
}

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    // The size test keeps the indexing in range. Bytes after the end marker make the answer false.
    return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
           bytes[bytes.size() - 1] == 0xD9;
}

namespace detail {

void SetTextureDecoder(std::type_index type, ErasedDecoder decoder) {
    // Registering a type again replaces its decoder.
    Decoders()[type] = std::move(decoder);
}

Result<std::shared_ptr<void>> DecodeErased(std::type_index type, const WebRequest& request) {
    // Tests run from the request's state to its contents, so the error names the earliest cause.
    if (!request.isDone()) return MakeError("the texture download of " + request.url() + " has not finished");
    if (request.result() != RequestResult::Success)
        return MakeError("the texture download of " + request.url() + " failed: " + request.error());
    auto it = Decoders().find(type);
    if (it == Decoders().end())
        return MakeError("no texture decoder is registered for " + ReadableName(type));
    if (!LooksLikePng(request.bytes()) && !LooksLikeJpeg(request.bytes()))
        return MakeError(request.url() + " did not answer with a PNG or JPEG picture");
    return it->second(request.bytes());
}

}  // namespace detail

}  // namespace engine::net
