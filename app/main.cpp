// vor: the companion app of the board game.

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    auto parsed = vor::app::ParseCommandLine(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    return vor::app::Run(std::get<vor::app::Options>(parsed));
}
