#pragma once
// Runs the built `vor` as a child process with offscreen video and dummy audio.

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vor::test {

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs `vor` with `args` and waits for it. With `terminateAfterMs` > 0 the process is sent
/// SIGTERM (as a desktop does when the window is closed) after that many milliseconds.
RunResult RunVor(const std::vector<std::string>& args, int terminateAfterMs = 0);

/// The error lines of a run, but for the one the services library writes at every start by design
/// (no focus-navigation input source is installed).
std::vector<std::string> UnexpectedErrors(const std::string& output);

/// Whether `lines` appear in `output` in that order.
::testing::AssertionResult InOrder(const std::string& output, const std::vector<std::string>& lines);

}  // namespace vor::test
