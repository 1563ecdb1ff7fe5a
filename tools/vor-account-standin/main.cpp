// vor-account-standin: the local account-service stand-in (see README.md). Prints its port, the
// pin text of its key, its CA file and its control port, one a line, then serves until SIGINT or
// SIGTERM.

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/vor-account-standin/StandIn.h"

int main(int argc, char** argv) {
    vor::standin::StandInOptions options;
    CLI::App app{"The local account-service stand-in: HTTPS on 127.0.0.1 for tests and development"};
    app.add_option("--accounts", options.accountsFile, "Accounts file (JSON)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--record", options.recordFile, "Record every request as one JSON line in this file");
    app.add_option("--port", options.port, "HTTPS port on 127.0.0.1; 0 takes any free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--control-port", options.controlPort, "Control port on 127.0.0.1; 0 takes any free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--token-lifetime", options.tokenLifetimeSeconds, "Lifetime of access tokens in seconds")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    // Wait for the stop signal on this thread only; the servers' threads inherit the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        vor::standin::AccountStandIn standIn(options);
        standIn.Start();
        std::cout << standIn.port() << '\n'
                  << standIn.pin() << '\n'
                  << standIn.caFile().string() << '\n'
                  << standIn.controlPort() << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        standIn.Stop();
    } catch (const std::exception& e) {
        std::cerr << "vor-account-standin: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
