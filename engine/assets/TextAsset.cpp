/*
 * Keeps a file's bytes unchanged as a cached asset and gives a text view of them without the
 * byte-order mark.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/Loaders.h"
#include "engine/assets/detail/Internal.h"

namespace engine::assets {

std::string_view TextAsset::text() const {
    std::string_view t = contents_;
    // Only the view is shortened, so bytes() still includes the mark: a 10-byte file with one
    // gives 7 bytes of text.
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    return t;
}

namespace detail {

void RegisterTextLoader() {
    RegisterLoader(Loader<TextAsset>{
        .extensions = {},  // any file of that name
        .cache = true,
        .prepare = {},
        .build = [](AssetSource&& source, const AssetInfo& info) -> Result<std::shared_ptr<TextAsset>> {
            std::string contents(source.bytes.begin(), source.bytes.end());
            return std::make_shared<TextAsset>(AssetNameOf(info.file), std::move(contents));
        },
    });
}

}  // namespace detail
}  // namespace engine::assets
