/*
 * Builds textures from encoded bytes, files, ready images or a single colour; FromFile reads and
 * hands over to FromBytes, which decodes, and a failure at either step is returned as that step's
 * error with no texture made.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"

namespace engine {
namespace {
// One atomic counter serves the whole process, so textures made on different threads still get
// distinct ids; the first is 1.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {}

Result<std::shared_ptr<Texture>> Texture::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    auto image = DecodeImage(bytes, name);
    if (!image) return image.error();
    return std::make_shared<Texture>(std::move(*image), std::move(name));
}

Result<std::shared_ptr<Texture>> Texture::FromFile(const std::filesystem::path& path) {
    auto bytes = files::ReadBytes(path);
    if (!bytes) return bytes.error();
    return FromBytes(*bytes, path.string());
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(Color color) {
    auto t = std::make_shared<Texture>(Image::Filled(1, 1, ToColor32(color)), "Solid");
    t->setFilterMode(FilterMode::Point);
    return t;
}

}  // namespace engine
