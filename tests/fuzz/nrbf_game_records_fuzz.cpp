// libFuzzer target beside the MS-NRBF reader's: any stream mapped to the game's save records (the
// root record with the game record, monster, item and tile records inside, as a downloaded save
// reaches the game) must end in a record or an Error, never a crash, a leak or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/Reader.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"

namespace {

const engine::nrbf::Formatter& GameFormatter() {
    static const engine::nrbf::Formatter* formatter = [] {
        auto* f = new engine::nrbf::Formatter();
        Vor_GameSerializer::DescribeGameRecords(f->add<Qor::Common::GameSerializer::SerializedGame>());
        return f;
    }();
    return *formatter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = engine::nrbf::parse(std::span(data, size));
    if (!graph) return 0;
    const auto& formatter = GameFormatter();
    (void)formatter.sharedFromGraph<Qor::Common::GameSerializer::SerializedGame>(*graph);
    (void)formatter.sharedFromGraph<Vor_GameSerializer::Vor_SerializedGame>(*graph);
    return 0;
}
