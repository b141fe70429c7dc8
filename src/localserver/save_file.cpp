#include "localserver/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "localserver/storage.h"
#include "platform/core/device.h"

namespace vornic::SaveFile {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

struct stat Status(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) FailWithSystemError();
  return status;
}

}  // namespace

std::string Locate(std::string path) {
  if (!Device::IsPhone()) return path;
  if (path.starts_with("./")) path.erase(0, 1);
  return Device::DataFolder() + (path.starts_with('/') ? "" : "/") + path;
}

void CreateIfMissing(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (file >= 0) {
    close(file);
  } else if (errno != EEXIST) {
    FailWithSystemError();
  }
}

void MakeOwnerOnly(const std::string& path) { chmod(path.c_str(), Status(path).st_mode & kOwnerOnly); }

int64_t Size(const std::string& path) { return Status(path).st_size; }

void FailWithSystemError() { throw StorageError(std::strerror(errno)); }

void FailAsDamaged() { throw StorageError("the file is damaged or cut short"); }

void FailAsForeign() { throw StorageError("the file is not a saved game"); }

}  // namespace vornic::SaveFile
