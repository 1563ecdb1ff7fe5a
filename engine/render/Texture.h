#pragma once
// Textures: a picture kept in memory (so any backend can upload it, and again after a backend
// change) plus the backend's uploaded copy. Shared by sprites, fonts and the toolkit through
// std::shared_ptr; a texture's pixels do not change after creation.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Enums.h"
#include "engine/core/Result.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };
inline constexpr assets::EnumEntry<FilterMode> kFilterModeNames[] = {{"Point", FilterMode::Point},
                                                                     {"Bilinear", FilterMode::Bilinear}};
constexpr assets::EnumTable<FilterMode> DescribeEnum(FilterMode) { return {"FilterMode", kFilterModeNames}; }

namespace detail {
/// A backend's copy of a texture; the backend that made it is `owner`.
struct TextureUpload {
    virtual ~TextureUpload() = default;
    const void* owner = nullptr;
};
}  // namespace detail

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(Image image, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// From PNG or JPEG bytes; `name` labels the texture and its errors.
    static Result<std::shared_ptr<Texture>> FromBytes(std::span<const std::uint8_t> bytes, std::string name);
    static Result<std::shared_ptr<Texture>> FromFile(const std::filesystem::path& path);
    static std::shared_ptr<Texture> FromImage(Image image, std::string name);
    /// A one-pixel texture of a colour (solid-colour sprites and panels).
    static std::shared_ptr<Texture> Solid(Color color);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    /// Unique for the process; cheap to compare when batching.
    std::uint64_t id() const { return id_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode) { filter_ = mode; }

    /// Backend use: the uploaded copy made by `owner`, or null.
    detail::TextureUpload* upload(const void* owner) const {
        return upload_ && upload_->owner == owner ? upload_.get() : nullptr;
    }
    void setUpload(std::unique_ptr<detail::TextureUpload> upload) const { upload_ = std::move(upload); }

private:
    Image image_;
    std::string name_;
    std::uint64_t id_;
    FilterMode filter_ = FilterMode::Bilinear;
    mutable std::unique_ptr<detail::TextureUpload> upload_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
