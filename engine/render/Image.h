#pragma once
// Decoded pictures in memory: RGBA, 8 bits a channel, rows top first. PNG and JPEG are read
// through SDL_image; PNG is written for screenshots.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Color32.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes

    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    static Image Filled(int width, int height, Color32 c);
};

enum class ImageFormat { Png, Jpeg };

/// What an image file's header says, read before anything is decoded.
struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

/// Pictures wider or taller than this are refused before decoding (a small compressed file can
/// claim a picture of gigabytes).
inline constexpr int kMaxImageSide = 8192;

/// The format and size from the first bytes of a PNG or JPEG file; an error for any other format,
/// a damaged header, or a side of 0 or past kMaxImageSide.
Result<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

/// Decodes PNG or JPEG bytes (the format is read from the bytes), after ReadImageHeader accepts
/// them. `what` names the source in errors.
Result<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& what);
Result<Image> LoadImageFile(const std::filesystem::path& path);
/// Encodes as PNG.
Result<std::vector<std::uint8_t>> EncodePng(const Image& image);
/// Writes a PNG file atomically (temporary file, then rename).
Result<void> SavePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine
