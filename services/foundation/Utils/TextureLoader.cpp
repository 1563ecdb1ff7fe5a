/*
 * Fetches picture bytes by download or from disk, decodes them into a texture and puts it on a
 * widget, as a routine spread over several frames. Both sources fill the same byte buffer, so
 * decoding, display and the final callback share one path. The widget is held by a reference that
 * is looked up again after waiting, since it may be gone by then. The remaining helpers work on
 * paths and byte headers alone.
 */
#include "services/foundation/Utils/TextureLoader.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/net/TextureDownload.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Utils {
namespace {

using Foundation::ExtraInfo;
using Foundation::VelmLogger;

bool IsConnectionFailure(engine::net::RequestResult result) {
    using engine::net::RequestResult;
    // Other results pass on to decoding, so a reply whose body is not a picture is reported there
    // as a missing texture.
    return result == RequestResult::ConnectionError || result == RequestResult::Timeout ||
           result == RequestResult::Aborted;
}

// Shows the texture on the widget; false when the widget cannot show one.
bool Show(engine::ui::UIWidget& widget, const engine::TexturePtr& texture) {
    // The sprite case wraps the texture in a new sprite whose rectangle spans its full width and
    // height; the texture case needs no wrapper.
    if (auto* sprite = dynamic_cast<engine::ui::UISprite*>(&widget)) {
        engine::SpriteDef def;
        def.name = texture->name();
        def.texture = texture;
        def.rect = engine::Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        def.pivot = {0.0f, 0.0f};
        sprite->setSprite(engine::Sprite::Create(std::move(def)));
        return true;
    }
    if (auto* raw = dynamic_cast<engine::ui::UITexture*>(&widget)) {
        raw->setMainTexture(texture);
        return true;
    }
    return false;
}

}  // namespace

engine::Routine TextureLoader::LoadTexture(std::string url, engine::Ref<engine::ui::UIWidget> image,
                                           AfterLoading afterLoading) {
    // Capturing by reference holds across the waits because the routine's parameters live in its
    // own frame. An empty callback is allowed.
    auto finish = [&afterLoading](bool success, const std::optional<Bytes>& bytes) {
        if (afterLoading) afterLoading(success, bytes);
    };
    Bytes bytes;
    if (url.rfind("http", 0) == 0) {
        auto request = engine::net::DownloadTexture(url);
        co_await request;
        if (IsConnectionFailure(request->result())) {
            VelmLogger::Error(_kModuleName, std::string_view("Download failed"),
                              ExtraInfo{{"url", url}, {"error", request->error()}});
            finish(false, std::nullopt);
            co_return;
        }
        // Copied out of the request, because the bytes are decoded here and also handed to the
        // callback at the end.
        bytes.assign(request->bytes().begin(), request->bytes().end());
    } else {
        auto read = engine::files::ReadBytes(url);
        if (!read) {
            VelmLogger::Error(_kModuleName, std::string_view("Unable to read the file"),
                              ExtraInfo{{"url", url}, {"error", read.error().message}});
            finish(false, std::nullopt);
            co_return;
        }
        bytes = std::move(read).value();
    }

    engine::TexturePtr texture;
    // A failed decode leaves the texture null, which the check below reports together with a
    // missing widget.
    if (auto decoded = engine::Texture::FromBytes(bytes, url)) texture = std::move(decoded).value();
    // Looked up only now, after the download may have taken many frames.
    engine::ui::UIWidget* widget = image.get();
    if (!widget || !texture) {
        VelmLogger::Error(_kModuleName, std::string_view("Something was wrong with the image or the texture"),
                          ExtraInfo{{"url", url},
                                    {"image", widget ? ExtraInfo(widget->gameObject()->name()) : ExtraInfo()},
                                    {"texture", texture ? ExtraInfo(texture->name()) : ExtraInfo()}});
        // The bytes go along with the failure, so the caller can tell a picture that was read but
        // not shown from one that was never read.
        finish(false, bytes);
        co_return;
    }
    if (!Show(*widget, texture))
        VelmLogger::Error(_kModuleName, "The image " + widget->gameObject()->name() +
                                            " is neither a sprite widget nor a texture widget");
    co_await engine::NextFrame{};
    // The widget may have died during the frame just waited; it is then skipped and the callback
    // still runs.
    if (auto* w = image.get()) {
        w->setEnabled(true);
        w->gameObject()->SetActive(true);
    }
    co_await engine::NextFrame{};
    finish(true, bytes);
}

std::string TextureLoader::GetResourcePath(const std::string& path) {
    std::string unified = path;
    std::replace(unified.begin(), unified.end(), '\\', '/');
    // Directory joined with the file name without its extension.
    const auto slash = unified.rfind('/');
    const auto dot = unified.rfind('.');
    // Only a dot after the last slash starts an extension: Art.v2/icon keeps its dot, while
    // Art/icon.png loses .png.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) unified.erase(dot);
    static constexpr std::string_view kFolder = "Resources";
    const auto at = unified.find(kFolder);
    if (at == std::string::npos) return unified;
    // The extra 1 steps over the slash. The cap matters when the path ends in the folder name:
    // Art/Resources gives 4 + 9 + 1 = 14 for 13 characters, and substr would throw past the end.
    const std::size_t from = std::min(unified.size(), at + kFolder.size() + 1);
    return unified.substr(from);
}

bool TextureLoader::StartWithJPEGHeader(std::span<const std::uint8_t> bytes) {
    // The size test comes first so that the indexing stays in range. The end marker is required
    // too, so a JPEG cut short or followed by other bytes fails.
    return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
           bytes[bytes.size() - 1] == 0xD9;
}

bool TextureLoader::StartWithPNGHeader(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

}  // namespace VelmoraNet::Utils
