/*
 * Runs the program in a forked child whose stdout and stderr land in one temporary file, then
 * reads that file back once the child has ended. The exit code and the text travel together in the
 * result, and the two helpers below search that text: one gathers error lines, the other checks
 * that messages follow each other.
 */
#include "RunVor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace vor::test {

RunResult RunVor(const std::vector<std::string>& args, int terminateAfterMs) {
    char outPath[] = "/tmp/vor-run-XXXXXX";
    const int outFd = mkstemp(outPath);
    RunResult result;
    if (outFd < 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        // Both descriptors share one open file and its offset, so the two streams append after
        // each other instead of overwriting.
        dup2(outFd, 1);
        dup2(outFd, 2);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(VOR_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VOR_BINARY, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process.
        _exit(127);
    }
    if (terminateAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(terminateAfterMs));
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status: SIGTERM, 15, becomes 143.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(outFd);
    std::ifstream in(outPath);
    std::stringstream ss;
    ss << in.rdbuf();
    result.output = ss.str();
    std::remove(outPath);
    return result;
}

std::vector<std::string> UnexpectedErrors(const std::string& output) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Error: ") && line.find("[UINavigationManager] \"navigationInput\" is null.") == std::string::npos)
            errors.push_back(line);
    return errors;
}

::testing::AssertionResult InOrder(const std::string& output, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = output.find(line, at);
        if (found == std::string::npos) return ::testing::AssertionFailure() << "missing (in order): " << line << "\n" << output;
        // Continuing past the match means a line listed twice must also occur twice.
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vor::test
