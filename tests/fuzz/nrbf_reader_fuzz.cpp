// libFuzzer target for the MS-NRBF reader: any input must end in a graph or an Error, never a
// crash, a leak or a sanitizer report; a graph must survive a rewrite; mapping it to the save's
// record classes must end cleanly too.

#include <cstddef>
#include <cstdint>
#include <span>

#include "TestRecords.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = engine::nrbf::parse(std::span(data, size));
    if (!graph) return 0;
    // What we parse we can write, and what we write we can parse.
    if (!engine::nrbf::parse(engine::nrbf::serialize(*graph))) __builtin_trap();
    auto& formatter = nrbf_test::formatter();
    if (auto game = formatter.fromGraph<Qor::Common::GameSerializer::SerializedGame>(*graph))
        nrbf_test::release(*game);
    (void)formatter.fromGraph<GameDataModel>(*graph);
    return 0;
}
