// tavrin-cli: icon libraries and modules from the command line.

#include "cli/CliCommands.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include <csignal>

#include <unistd.h>

namespace tavrin {

namespace {

// The folder of this program's file, from which the plug-in folder follows
// (never the working folder).
std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace

}  // namespace tavrin

using namespace tavrin;

int main(int argc, char** argv) {
    // Listings run to tens of thousands of lines: let the streams buffer them.
    std::ios::sync_with_stdio(false);
    // A file grown past the size limit fails its write with "File too large",
    // reported with its path like a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return cli::Run(args, std::cout, std::cerr, TAVRIN_VERSION, ProgramFolder(), isatty(STDERR_FILENO) == 1);
}
