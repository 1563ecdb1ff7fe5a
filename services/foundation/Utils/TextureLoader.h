#pragma once
// Loads a picture (PNG or JPEG) from the network or from a file into an interface image, and small
// helpers about picture bytes and resource paths. Main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class UIWidget;
}

namespace VelmoraNet::Utils {

class TextureLoader {
public:
    static constexpr const char* _kModuleName = "TextureLoader";
    using Bytes = std::vector<std::uint8_t>;
    /// (success, the picture's bytes when they were read).
    using AfterLoading = std::function<void(bool success, const std::optional<Bytes>& bytes)>;

    /// A url beginning with "http" is downloaded (a connection failure logs "Download failed" with
    /// `url` and `error`, and ends with (false, none)); anything else is read as a file path (an
    /// unreadable file logs "Unable to read the file" with `url` and `error`, and ends the same
    /// way). The picture goes into `image`: a sprite widget gets a sprite covering the whole
    /// texture, pivot at the lower-left corner; a texture widget the texture itself. One frame later the widget is enabled and its object activated, one more
    /// frame later afterLoading(true, bytes). A missing image or an undecodable picture logs
    /// "Something was wrong with the image or the texture" and ends with (false, bytes).
    static engine::Routine LoadTexture(std::string url, engine::Ref<engine::ui::UIWidget> image,
                                       AfterLoading afterLoading);

    /// The resource path of a file path: directory and file name without its extension, from just
    /// after the first "Resources/", with "\" turned into "/" (Art/Resources/Icons/star.png gives
    /// Icons/star). A path without "Resources" comes back without its extension.
    static std::string GetResourcePath(const std::string& path);

    /// Longer than 4 bytes, starting with FF D8 and ending with FF D9.
    static bool StartWithJPEGHeader(std::span<const std::uint8_t> bytes);
    /// Starting with the eight bytes 89 50 4E 47 0D 0A 1A 0A.
    static bool StartWithPNGHeader(std::span<const std::uint8_t> bytes);
};

}  // namespace VelmoraNet::Utils
