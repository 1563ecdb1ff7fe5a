#include "tools/vor-account-standin/Recorder.h"

#include <stdexcept>

namespace vor::standin {

Recorder::Recorder(const std::filesystem::path& file) {
    if (file.empty()) return;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error(file.string() + ": the record cannot be written");
}

void Recorder::Write(const nlohmann::json& line) {
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    // Each line whole and on disk before the reply leaves, so a client that has its reply finds it.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace vor::standin
