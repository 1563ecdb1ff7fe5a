#pragma once
// The record of every request, one JSON line each: method, path and query, header names, the
// bearer token's kind and whether it had expired, form field names (never a value of a header
// or a form field), the status answered and the fault met.

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

namespace vor::standin {

class Recorder {
public:
    /// Starts a fresh record in `file`; an empty path records nothing. Throws when it cannot write.
    explicit Recorder(const std::filesystem::path& file);
    void Write(const nlohmann::json& line);

private:
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace vor::standin
