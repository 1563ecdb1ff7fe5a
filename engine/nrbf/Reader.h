#pragma once
// The strict MS-NRBF reader: bytes in, a Graph or an Error with its byte offset out.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"

namespace engine::nrbf {

/// Bounds on what a stream may make the reader do. The defaults suit save files.
struct ReadLimits {
    /// Streams larger than this are refused before any parsing (bytes).
    std::size_t maxStreamSize = std::size_t{256} << 20;
    /// Records nested inline inside records; also bounds how deep the Formatter nests
    /// described records when it maps a graph to C++ structs.
    std::size_t maxDepth = 128;
    /// Array slots allowed for every byte of the stream, on top of a fixed allowance of 64 Ki.
    /// Runs of null slots cost a few bytes for any count, so without this a small stream could
    /// claim arrays of billions of slots.
    std::size_t slotsPerByte = 2;
};

/// Parses one whole stream: header, records, end record, nothing after it.
/// Every stream is treated as hostile: lengths, counts and nesting are checked against the
/// bytes left and the limits, ids must be unique, class metadata and libraries must be defined
/// before use, and every reference must resolve by the end. Never throws; no recursion on the
/// stream's nesting.
Result<Graph> parse(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
/// The same into an existing graph, which is cleared first and keeps its memory for reuse.
/// On an error the graph's content is unspecified.
Result<void> parseInto(Graph& graph, std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
