// libFuzzer target for the message log's line reader: every line of the input parsed and, when it
// parses, rebuilt into its text (the log file comes back from the cloud copy).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/Localization.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool texts = [] {
        return engine::ui::Localization::LoadCsv("KEY,English\nMSG,{0} and {1} at {2}\nALT,{0}\nMSG_ALT,{0} or {4}\n",
                                                 "fuzz.csv")
            .ok();
    }();
    (void)texts;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        if (!line.empty())
            if (auto entry = Qor::Common::MasterMessageCache::DecompressMessage(line)) (void)entry->ResolveLocalization();
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
