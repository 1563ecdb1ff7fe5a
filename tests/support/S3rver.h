#pragma once
// s3rver (tests/support/s3rver, installed from its lock file by scripts/install-deps.sh), the
// independent object store of the cloud-storage tests and benchmark: started on 127.0.0.1 and a
// free port with a fresh folder and the buckets made at start, stopped when this goes. When
// VOR_S3RVER_ADDRESS names a running one ("http://127.0.0.1:4568"), that one is used instead; it
// must already hold the buckets.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ExternalProgram.h"

namespace vor::test {

class S3rver {
public:
    explicit S3rver(const std::vector<std::string>& buckets) {
        if (const char* given = std::getenv("VOR_S3RVER_ADDRESS"); given != nullptr && *given != '\0') {
            address_ = given;
            return;
        }
        const std::filesystem::path program = VOR_SOURCE_DIR "/tests/support/s3rver/node_modules/.bin/s3rver";
        const auto node = FindProgram("node");
        if (!node || !std::filesystem::exists(program))
            throw std::runtime_error("s3rver is not installed: run scripts/install-deps.sh");
        std::vector<std::string> args{
            node->string(), program.string(),    "--directory", folder_.path.string(),
            "--address",    "127.0.0.1",         "--port",      "0",
            "--silent",     "--no-vhost-buckets"};
        for (const std::string& b : buckets) args.insert(args.end(), {"--configure-bucket", b});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe for s3rver");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        if (spawned != 0) throw std::runtime_error("s3rver could not be started");

        // It prints "S3rver listening on 127.0.0.1:PORT" once the buckets are made.
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto listening = [&text] {
            const auto at = text.find("listening on ");
            return at != std::string::npos && text.find('\n', at) != std::string::npos;
        };
        while (!listening() && std::chrono::steady_clock::now() < deadline) {
            pollfd p{output_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(output_, buffer, sizeof(buffer));
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        const auto at = text.find("listening on ");
        if (!listening()) {
            Stop();
            throw std::runtime_error("s3rver did not start: '" + text + "'");
        }
        address_ = "http://" + text.substr(at + 13, text.find_first_of("\r\n", at) - at - 13);
    }
    ~S3rver() { Stop(); }
    S3rver(const S3rver&) = delete;
    S3rver& operator=(const S3rver&) = delete;

    /// "http://127.0.0.1:PORT"
    const std::string& address() const { return address_; }
    /// Where it keeps the buckets' objects, one folder a bucket.
    const std::filesystem::path& folder() const { return folder_.path; }

    /// Ends the server: later requests to it fail to connect.
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        if (output_ >= 0) ::close(output_);
        output_ = -1;
    }

private:
    ScratchFolder folder_{"vor-s3rver"};
    std::string address_;
    pid_t pid_ = 0;
    int output_ = -1;
};

}  // namespace vor::test
