// libFuzzer target for text tables: CSV rows, and the tables merged from them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/Csv.h"
#include "engine/ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::ui::ParseCsv(text);
    engine::ui::Localization::Reset();
    if (engine::ui::Localization::LoadCsv(text, "fuzz.csv")) {
        for (const std::string& language : engine::ui::Localization::knownLanguages())
            engine::ui::Localization::SetLanguage(language);
    }
    return 0;
}
