// The shipped game as the bench starts it in a process of its own, drawing as the game chooses to. Once it has drawn
// what was asked for, it prints its resident memory in MiB, its threads, its libraries and how it draws, and ends:
//   vornic-bench-game login DATA_FOLDER [BACKEND]
//                                         starts as `vornic` does, up to the first frame of the login screen: on its
//                                         own back end, or on the one named as `--backend` names it
//   vornic-bench-game battle              plays into the busiest battle, in a window, and prints after five seconds
//   vornic-bench-game open SAVE           opens a document save, and prints the peak resident memory of the process
//                                         that checked it instead (0 for a new file, which is not checked)
#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "localserver/docdb/document_storage.h"
#include "main/command_line.h"
#include "main/play.h"
#include "platform/content/scenes.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_display.h"
#include "setups/setups.h"

namespace vornic {
namespace {

void Report() {
  const auto* display = dynamic_cast<const WindowDisplay*>(Screen::CurrentDisplay());
  PrintProcessReport(display ? display->Drawing() : "nothing");
}

void ShowLogin(const char* dataFolderPath, const char* backEnd) {
  std::vector<const char*> arguments = {"vornic", "--data-dir", dataFolderPath};
  if (backEnd) arguments.insert(arguments.end(), {"--backend", backEnd});
  const Options options = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), std::cout, std::cerr);
  if (options.exitCode) throw std::runtime_error("the command line was refused");
  // The frame after the one at whose end the login scene was made is the first that shows it.
  bool ready = false;
  bool shown = false;
  Play(options, [&] {
    if ((shown = ready)) Report();
    ready = Scenes::ActiveName() == "login" && !Scenes::IsLoading();
    return !shown;
  });
  if (!shown) throw std::runtime_error("the game ended before it showed the login screen");
}

void ShowBattle() {
  SdlWindow window("Vornic", 1280, 720);
  const WindowDisplay display(window.Native());
  Game game;
  game.LogInAsGuest();
  EnterBusiestBattle(game);
  game.RunSeconds(5);
  Report();
}

void OpenSave(const char* path) {
  DocumentStorage storage(path);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  std::printf("%.3f\n", static_cast<double>(usage.ru_maxrss) / 1024);
  std::fflush(stdout);
}

}  // namespace
}  // namespace vornic

int main(int argc, char** argv) {
  try {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "login" && (argc == 3 || argc == 4)) {
      vornic::ShowLogin(argv[2], argc == 4 ? argv[3] : nullptr);
    } else if (mode == "battle" && argc == 2) {
      vornic::ShowBattle();
    } else if (mode == "open" && argc == 3) {
      vornic::OpenSave(argv[2]);
    } else {
      std::cerr << "usage: vornic-bench-game login DATA_FOLDER [BACKEND] | battle | open SAVE\n";
      return 2;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vornic-bench-game: " << error.what() << '\n';
    return 1;
  }
}
