/*
 * Runs a helper program as a child process and turns the first line of its standard output into
 * numbers, and picks percentiles from lists of measured values. The clock runs from just before
 * the spawn to the end of that line, and only then is the child waited for, so its shutdown is not
 * in the time.
 */
#include "measure/measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/core/files.h"
#include "setups/setups.h"
#include "support/temp_folder.h"

extern char** environ;

namespace vornic {

ChildAnswer RunBeside(const std::string& program, const std::vector<std::string>& arguments) {
  DrawOffTheScreenWithoutDisplay();
  const std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string();
  // These pointers lead into `path` and `arguments`, which must stay unchanged until the spawn has
  // returned.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // What it says besides goes to a file, to be shown only when it fails.
  const TempFolder folder;
  const std::string said = folder.Path("stderr");
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  const Stopwatch stopwatch;
  pid_t child = 0;
  const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, a child that died without a newline would leave the read
  // below waiting forever.
  close(ends[1]);
  if (failed) {
    close(ends[0]);
    throw std::runtime_error("cannot start " + path);
  }
  std::string line;
  char byte = 0;
  while (read(ends[0], &byte, 1) == 1 && byte != '\n') line += byte;
  ChildAnswer answer{.seconds = stopwatch.Seconds()};
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::istringstream report(line);
  // The rest of the line is left out by a program built before the bench counted it.
  const bool read = static_cast<bool>(report >> answer.residentMiB);
  // The `open` mode prints one number, so there the counts stay 0 and `drawing` stays empty.
  if (report >> answer.threads >> answer.libraries >> answer.peakMiB) std::getline(report >> std::ws, answer.drawing);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program + " failed:\n" + Files::Read(said).value_or(""));
  }
  return answer;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  // Of 9 values a share of 0.5 gives ceil(4.5) = 5, the fifth smallest, at index 4. A share of 0
  // gives rank 0, which the clamp raises to 1.
  const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace vornic
