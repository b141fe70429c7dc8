#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace vornic {

/// What the command line asks for. Paths are absolute.
struct Options {
  std::string dataFolder;
  std::string contentFolder;
  std::string scene;
  /// "sqlite", "docdb" or "web".
  std::string backEnd = "sqlite";
  /// Empty for the online client's own default.
  std::string serviceUrl;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool phone = false;

  /// Set when the command line has been answered already, or refused, and the game is not to start.
  std::optional<int> exitCode;
};

/// Writes the help or the version to `out`, and one line about a bad option to `errors`.
Options ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace vornic
