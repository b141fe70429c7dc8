/*
 * Turns the arguments into `Options` with CLI11 and settles the outcome there: help, version and
 * bad options end as text on the given streams and an exit code, not as an exception for the
 * caller. Paths are made absolute last, so that they keep their meaning when `DataFolder::Enter`
 * changes the working directory.
 */
#include "main/command_line.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "main/data_folder.h"
#include "platform/core/build_info.h"
#include "platform/core/number_text.h"

namespace vornic {
namespace {

constexpr int kBadOptionExitCode = 2;

// Splits "1280x720" at the first cross. A part that is no number counts as 0, as does the height
// in "1280", so the range check refuses these too. `options` changes only once both numbers have
// passed.
void ReadWindowSize(const std::string& text, Options& options) {
  const auto cross = text.find('x');
  const int width = ParseInt(text.substr(0, cross)).value_or(0);
  const int height = cross == text.npos ? 0 : ParseInt(text.substr(cross + 1)).value_or(0);
  if (width < 320 || height < 180 || width > 8192 || height > 8192) {
    throw CLI::ValidationError("--window", "expected a size from 320x180 to 8192x8192, not " + text);
  }
  options.windowWidth = width;
  options.windowHeight = height;
}

// The fallback is returned as it is. An empty default data folder thus stays empty for
// `DataFolder` to refuse, and --help works without a home.
std::string Absolute(const std::string& path, std::string fallback) {
  return path.empty() ? std::move(fallback) : std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  Options options;
  CLI::App app("Vornic, a turn-based game of collecting heroes and leading them into battle.", "vornic");
  app.set_version_flag("--version", "Vornic " + BuildInfo::Version());
  app.add_option_function<std::string>(
         "--window", [&](const std::string& text) { ReadWindowSize(text, options); }, "Size of the window")
      ->type_name("WxH");
  app.add_flag("--phone", options.phone, "Behave as on a phone, with the mouse as a finger");
  // The empty description keeps the check's own wording out of the help, where the type name
  // already lists the choices.
  app.add_option("--backend", options.backEnd, "Play on this back end; sqlite by default")
      ->type_name("sqlite|docdb|web")
      ->check(CLI::Validator(CLI::IsMember({"sqlite", "docdb", "web"})).description(""));
  app.add_option("--service-url", options.serviceUrl, "The address of the service, for --backend web")
      ->type_name("URL");
  app.add_option("--scene", options.scene, "Start in this scene")->type_name("NAME");
  app.add_option("--data-dir", options.dataFolder, "Keep the player's files here")->type_name("DIR");
  app.add_option("--content", options.contentFolder, "Read scenes, game data, art and sound from here")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""));

  try {
    app.parse(argc, argv);
    // Waits until everything is parsed, since the two options may come in either order. Thrown
    // inside the `try`, it is reported like any other bad option.
    if (!options.serviceUrl.empty() && options.backEnd != "web") {
      throw CLI::ValidationError("--service-url", "needs --backend web");
    }
  } catch (const CLI::Success& answer) {
    // Help and version arrive as exceptions too. `Success` derives from `ParseError`, so its
    // handler must come first.
    options.exitCode = app.exit(answer, out, errors);
  } catch (const CLI::ParseError& error) {
    errors << "vornic: " << error.what() << " (see --help)\n";
    options.exitCode = kBadOptionExitCode;
  }
  options.dataFolder = Absolute(options.dataFolder, DataFolder::DefaultPath());
  options.contentFolder = Absolute(options.contentFolder, BuildInfo::ContentDir());
  return options;
}

}  // namespace vornic
