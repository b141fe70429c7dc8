/*
 * Parses the command line, plays unless that already settled the exit code, and reports an escaped
 * exception as a failure.
 */
#include <cstdlib>
#include <iostream>

#include "main/command_line.h"
#include "main/play.h"

int main(int argc, char** argv) {
  try {
    const auto options = vornic::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (options.exitCode) return *options.exitCode;
    vornic::Play(options);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << "vornic: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
