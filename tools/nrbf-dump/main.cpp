// nrbf-dump FILE [--rewrite OUT]: prints an MS-NRBF stream (a save file) as JSON; with
// --rewrite, writes the parsed graph back as a stream. A malformed stream prints one line
// and exits with 1.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "JsonDump.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

int main(int argc, char** argv) {
    CLI::App app{"Prints an MS-NRBF stream as JSON"};
    std::string input;
    std::string rewrite;
    app.add_option("file", input, "the stream to read")->required();
    app.add_option("--rewrite", rewrite, "also write the parsed graph back to this file as a stream");
    CLI11_PARSE(app, argc, argv);

    // Refuse what the reader would refuse anyway before reading it all into memory.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(input, sizeError);
    const engine::nrbf::ReadLimits limits;
    if (!sizeError && size > limits.maxStreamSize) {
        std::cerr << "nrbf-dump: " << input << ": " << size << " bytes exceeds the limit of "
                  << limits.maxStreamSize << "\n";
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "nrbf-dump: " << input << ": cannot open: " << std::strerror(errno) << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::cerr << "nrbf-dump: " << input << ": cannot read\n";
        return 1;
    }

    auto graph = engine::nrbf::parse(bytes);
    if (!graph) {
        std::cerr << "nrbf-dump: " << input << ": " << graph.error().describe() << "\n";
        return 1;
    }
    std::cout << nrbf_dump::toJson(*graph).dump(2, ' ', false,
                                                nlohmann::ordered_json::error_handler_t::replace)
              << "\n";

    if (!rewrite.empty()) {
        const std::vector<std::uint8_t> out = engine::nrbf::serialize(*graph);
        std::ofstream file(rewrite, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        file.close();
        if (!file) {
            std::cerr << "nrbf-dump: " << rewrite << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
