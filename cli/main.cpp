// tavrin-cli: icon libraries and modules from the command line.

#include "cli/CliCommands.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return cli::Run(args, std::cout, std::cerr, TAVRIN_VERSION);
}
