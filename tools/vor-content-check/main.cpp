// vor-content-check: checks the built-in resources and the content folder as vor would load them:
//   vor-content-check resources content
// Prints every problem on its own line ("file: record or object path: field: problem") and exits
// with 1 when there is any, 0 otherwise. The build runs it before packing the sample bundles.

#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/vor-content-check/ContentCheck.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks the built-in resources and the content folder"};
    std::string resources, content;
    app.add_option("RESOURCES", resources, "the built-in resource folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("CONTENT", content, "the content folder packed into bundles")->required()->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    const auto problems = ContentCheck::Run(resources, content);
    for (const auto& p : problems) std::cout << p.ToString() << "\n";
    if (!problems.empty()) {
        std::cerr << "vor-content-check: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << "\n";
        return 1;
    }
    return 0;
}
