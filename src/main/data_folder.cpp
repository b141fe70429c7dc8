/*
 * Finds the folder for the player's files and claims it with a lock on a file inside it, held from
 * construction to destruction. The constructor makes the folder before it opens and locks that
 * file; `Enter` is a separate step that points the process at the folder.
 */
#include "main/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/device.h"
#include "platform/core/files.h"

namespace vornic {
namespace {

[[noreturn]] void FailToUse(const std::string& path, int error) {
  throw std::system_error(error, std::generic_category(), "Cannot use the data folder " + path);
}

}  // namespace

// An XDG_DATA_HOME of "/data" gives "/data/vornic"; if it is unset, empty or relative, HOME
// decides.
std::string DataFolder::DefaultPath() {
  // The desktop's convention is to ignore a relative path here.
  if (const char* base = std::getenv("XDG_DATA_HOME"); base && *base == '/') return base + std::string("/vornic");
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home + std::string("/.local/share/vornic") : "";
}

DataFolder::DataFolder(std::string folder) : path(std::move(folder)) {
  if (path.empty()) throw std::runtime_error("HOME is not set; name a data folder with --data-dir");
  Files::MakeFolder(path);

  // Without O_CLOEXEC a program started by the game would inherit the descriptor and could keep
  // the lock after the game has ended.
  lock = open((path + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (lock < 0) FailToUse(path, errno);
  // The system drops the lock with the process, so a crash leaves nothing to clear away.
  if (flock(lock, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first because `close` may change `errno`. The descriptor is closed here because a
  // constructor that throws runs no destructor.
  const int error = errno;
  close(lock);
  if (error == EWOULDBLOCK) throw std::runtime_error("The game is already running on the data folder " + path);
  FailToUse(path, error);
}

DataFolder::~DataFolder() { close(lock); }

void DataFolder::Enter() const {
  if (chdir(path.c_str()) != 0) FailToUse(path, errno);
  umask(S_IRWXG | S_IRWXO);
  Device::SetDataFolder(path);
}

}  // namespace vornic
