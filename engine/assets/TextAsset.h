#pragma once
// TextAsset: a file's contents as text and as bytes ("_version", text tables, XLIFF files).
// Any extension: "Texts/Main" finds "Texts/Main.csv".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::assets {

class TextAsset {
public:
    TextAsset(std::string name, std::string contents) : name_(std::move(name)), contents_(std::move(contents)) {}

    /// The file name without folder and extension ("Main").
    const std::string& name() const { return name_; }
    /// The contents as UTF-8 text (a leading byte-order mark is dropped).
    std::string_view text() const;
    /// The contents exactly as stored.
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(contents_.data()), contents_.size()};
    }

private:
    std::string name_;
    std::string contents_;
};

}  // namespace engine::assets
