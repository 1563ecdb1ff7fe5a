// libFuzzer target beside the MS-NRBF reader's: any stream mapped to the game's own save records
// (the game record, with the mythos deck, rooms and puzzles inside it, and the monster, item and
// tile records), as a downloaded save reaches the game, must end in a record or an Error, never
// a crash, a leak or a sanitizer report. (The reader's target maps to copies of the records; these
// are the game's.)

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/Reader.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"

namespace {

const engine::nrbf::Formatter& GameFormatter() {
    static const auto* formatter = [] {
        auto* f = new engine::nrbf::Formatter();
        Vor_GameSerializer::DescribeGameRecords(*f);
        return f;
    }();
    return *formatter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = engine::nrbf::parse(std::span(data, size));
    if (!graph) return 0;
    const auto& formatter = GameFormatter();
    (void)formatter.sharedFromGraph<Vor_GameSerializer::Vor_SerializedGame>(*graph);
    (void)formatter.sharedFromGraph<Qor::Vor::Vor_SavedNodeMonster>(*graph);
    (void)formatter.sharedFromGraph<Qor::Vor::Vor_SavedNodeItem>(*graph);
    (void)formatter.sharedFromGraph<Qor::Vor::Vor_SavedTile>(*graph);
    return 0;
}
