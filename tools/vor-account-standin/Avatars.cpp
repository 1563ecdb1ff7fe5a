/*
 * Draws a user's picture pixel by pixel into an SDL surface, lets SDL_image encode it into a
 * scratch file, then reads that file back and deletes it, so that the caller gets only the bytes.
 */
#include "tools/vor-account-standin/Avatars.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace vor::standin {

std::string DrawAvatar(int userId, const std::filesystem::path& scratch) {
    constexpr int kSize = 64;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    // The neutral avatar is grey; a user's hue follows from the id.
    const unsigned hash = static_cast<unsigned>(userId) * 2654435761u;
    // Each channel of a user's ground lies from 60 to 199. For id 1 the product wraps to
    // 0x9E3779B1, whose shifts give 158, 40503 and 10368889, so the ground is 78, 103, 129.
    const Uint8 ground[3] = {static_cast<Uint8>(userId == 0 ? 150 : 60 + (hash >> 24) % 140),
                             static_cast<Uint8>(userId == 0 ? 150 : 60 + (hash >> 16) % 140),
                             static_cast<Uint8>(userId == 0 ? 150 : 60 + (hash >> 8) % 140)};
    SDL_LockSurface(surface.get());
    for (int y = 0; y < kSize; ++y) {
        // SDL may pad a row, so the step between rows is the pitch and not 64 * 3 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSize; ++x) {
            // The disc is centred at x 32, y 26. The shape below it widens by a pixel a side each
            // row, from |dx| < 15 at y 45 to the full width at y 63.
            const int dx = x - kSize / 2, dy = y - kSize / 2 + 6;
            const bool disc = dx * dx + dy * dy < 15 * 15 || (y > 44 && dx * dx < (y - 30) * (y - 30));
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = disc ? static_cast<Uint8>(255 - ground[c] / 3) : ground[c];
        }
    }
    SDL_UnlockSurface(surface.get());

    IMG_Init(IMG_INIT_JPG);
    const std::filesystem::path file = scratch / ("avatar-" + std::to_string(userId) + ".jpg");
    if (IMG_SaveJPG(surface.get(), file.c_str(), 90) != 0)
        throw std::runtime_error(std::string("cannot encode a JPEG picture: ") + IMG_GetError());
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    // A file that could not be opened also reads as empty, so that case ends here too.
    if (bytes.empty()) throw std::runtime_error("the JPEG encoder wrote nothing");
    return bytes;
}

}  // namespace vor::standin
