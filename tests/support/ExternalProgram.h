#pragma once
// Running another program from a test (mono's compiler and runtime for the interop tests): finding
// it on PATH, running it without a shell with its output in a file, and a scratch folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vor::test {

inline std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

/// Runs `args[0]` with the arguments, its standard output into `output` (standard error stays the
/// test's, so it shows in the test log); gives the exit code, or -1 when it could not run or did
/// not exit normally.
inline int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A fresh folder under the temporary folder, removed on every way out of the test.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix = "vor-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

/// mono's C# compiler and runtime (Debian's mono-devel), when both are installed.
struct MonoTools {
    std::filesystem::path mcs;
    std::filesystem::path mono;

    static std::optional<MonoTools> Find() {
        auto mcs = FindProgram("mcs");
        auto mono = FindProgram("mono");
        if (!mcs || !mono) return std::nullopt;
        return MonoTools{*mcs, *mono};
    }
    /// Compiles the sources into `exe`; the compiler's messages go to `log`.
    int Compile(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& exe,
                const std::filesystem::path& log) const {
        std::vector<std::string> args{mcs.string(), "-nologo", "-out:" + exe.string()};
        for (const auto& s : sources) args.push_back(s.string());
        return RunProgram(args, log);
    }
    /// Runs a compiled program with mono; its output goes to `log`.
    int Run(const std::filesystem::path& exe, std::vector<std::string> args, const std::filesystem::path& log) const {
        args.insert(args.begin(), {mono.string(), exe.string()});
        return RunProgram(args, log);
    }
};

}  // namespace vor::test
