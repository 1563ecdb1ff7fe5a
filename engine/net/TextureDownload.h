#pragma once
// Texture downloads: a GET whose reply is a picture (PNG or JPEG). The request hands back the
// bytes; the renderer registers the decoder that turns them into its texture type, so this
// module does not depend on it.
//
//   net::RegisterTextureDecoder<Texture>([](std::span<const std::uint8_t> bytes) { return
//   Texture::FromBytes(bytes); }); auto request = net::DownloadTexture(url); co_await request; auto texture =
//   net::DecodeTexture<Texture>(*request);   // Result<std::shared_ptr<Texture>>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>

#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"

namespace engine::net {

/// Starts the download (a plain GET; `def.url` must be set, the method is forced to GET).
std::shared_ptr<WebRequest> DownloadTexture(WebRequestDef def);
inline std::shared_ptr<WebRequest> DownloadTexture(std::string url) {
    WebRequestDef def;
    def.url = std::move(url);
    return DownloadTexture(std::move(def));
}

/// Whether the bytes start like a PNG (the 8-byte signature) or look like a JPEG (FF D8 ... FF D9).
bool LooksLikePng(std::span<const std::uint8_t> bytes);
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

namespace detail {
using ErasedDecoder = std::function<Result<std::shared_ptr<void>>(std::span<const std::uint8_t>)>;
void SetTextureDecoder(std::type_index type, ErasedDecoder decoder);
Result<std::shared_ptr<void>> DecodeErased(std::type_index type, const WebRequest& request);
}  // namespace detail

/// Main thread, at start-up: how pictures become textures of type T (one decoder a type).
template <class T>
void RegisterTextureDecoder(
    std::function<Result<std::shared_ptr<T>>(std::span<const std::uint8_t>)> decoder) {
    detail::SetTextureDecoder(
        typeid(T),
        [decoder = std::move(decoder)](std::span<const std::uint8_t> bytes) -> Result<std::shared_ptr<void>> {
            auto texture = decoder(bytes);
            if (!texture) return texture.error();
            return std::shared_ptr<void>(std::move(texture).value());
        });
}

/// The finished download as a texture; an error when the request failed, no decoder for T is
/// registered, or the bytes are not a picture it can read.
template <class T>
Result<std::shared_ptr<T>> DecodeTexture(const WebRequest& request) {
    auto texture = detail::DecodeErased(typeid(T), request);
    if (!texture) return texture.error();
    return std::static_pointer_cast<T>(std::move(texture).value());
}

}  // namespace engine::net
