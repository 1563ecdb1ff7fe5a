/*
 * Converts between PNG or JPEG bytes and the RGBA Image. Decoding reads the header for format and
 * size, hands the bytes to that format's SDL_image loader, then blits the result into the Image's
 * buffer. Encoding wraps the Image's pixels in a surface and lets SDL_image write to a stream that
 * appends to a vector. The file functions add reading or atomic writing round these two paths.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Files.h"

namespace engine {
namespace {

// Lets a unique_ptr free its surface on each return path, the error returns included.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An SDL write stream that appends to a byte vector, so encoders can write to memory.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>* out) {
    // The stream holds a bare pointer to the vector, so the vector has to outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        // PNG encoding only appends; report the end so position queries work.
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        // No position is stored: seeking to the start reports 0, yet the next write still appends.
        return whence == RW_SEEK_SET ? 0 : static_cast<Sint64>(v->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(ptr);
        v->insert(v->end(), p, p + size * num);
        // SDL expects the number of objects, not bytes: size 4 and num 3 append 12 bytes and
        // return 3.
        return num;
    };
    // Frees the stream alone; the vector belongs to the caller.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

// In an image 10 wide, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92. Coordinates are not
// checked here or in Set, so the caller must keep them inside the image.
Color32 Image::At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Image Image::Filled(int width, int height, Color32 c) {
    Image img{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.Set(x, y, c);
    return img;
}

Result<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& what) {
    if (bytes.empty()) return MakeError(what + ": no image data");
    auto header = ReadImageHeader(bytes);
    if (!header) return MakeError(what + ": " + header.error().message);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return MakeError(what + ": " + SDL_GetError());
    // The format's own decoder only: the generic one would also take every other format it knows.
    SurfacePtr loaded(header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    // The loaders leave the stream open, so it is closed here for success and failure alike,
    // before the result is tested.
    SDL_RWclose(rw);
    if (!loaded) return MakeError(what + ": not a readable PNG or JPEG image (" + std::string(IMG_GetError()) + ")");
    // The side limit was applied to the header's numbers, so it holds for the decoded picture only
    // if both sizes agree.
    if (loaded->w != header->width || loaded->h != header->height)
        return MakeError(what + ": the decoded size differs from the header's");
    // Blit the decoded pixels straight into the image's own buffer: one copy, whatever the
    // decoder's pixel format (palettes included).
    Image img;
    img.width = loaded->w;
    img.height = loaded->h;
    // The size must be final before the next step: the target surface borrows this buffer, and a
    // later resize could move it.
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
    if (!target) return MakeError(what + ": " + SDL_GetError());
    // With blending on, a picture with alpha would be mixed into the zeroed target and its colours
    // darkened; this makes the blit a plain copy.
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0)
        return MakeError(what + ": " + SDL_GetError());
    return img;
}

Result<Image> LoadImageFile(const std::filesystem::path& path) {
    auto bytes = files::ReadBytes(path);
    if (!bytes) return bytes.error();
    return DecodeImage(*bytes, path.string());
}

Result<std::vector<std::uint8_t>> EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return MakeError("cannot encode an empty image");
    // The surface borrows the pixels, so rgba must hold width × height × 4 bytes and outlive it.
    // SDL's signature takes a non-const pointer, hence the cast.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return MakeError(std::string("cannot wrap the image: ") + SDL_GetError());
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = VectorWriter(&out);
    if (!rw) return MakeError(std::string("cannot open a memory stream: ") + SDL_GetError());
    // The 1 makes SDL_image close the stream, and the close callback then frees it.
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return MakeError(std::string("PNG encoding failed: ") + IMG_GetError());
    return out;
}

Result<void> SavePng(const Image& image, const std::filesystem::path& path) {
    auto png = EncodePng(image);
    if (!png) return MakeError(path.string() + ": " + png.error().message);
    const auto& bytes = *png;
    return files::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
