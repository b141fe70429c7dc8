/*
 * Places, creates and examines the save file through POSIX calls, and reports failures as
 * `StorageError` with a cause that separates a full disk, an unwritable file and an unwritable
 * folder. The failure helpers depend on `errno`, so they must follow the failed call directly.
 */
#include "localserver/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/device.h"

namespace vornic::SaveFile {
namespace {

// Serves both as the mode of a new file and as the mask for an existing one.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

struct stat Status(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) FailWithSystemError();
  return status;
}

/// Whether the system refused to write, rather than failed to find or do it.
bool IsRefusal(int number) { return number == EACCES || number == EPERM || number == EROFS; }

/// The folder's own failure to be written in, if any.
void RequireWritableFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent, which means the working directory. `AT_EACCESS` tests
  // the effective user, as opening a file does.
  if (faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return;
  if (IsRefusal(errno)) throw StorageError(StorageError::Cause::UnwritableFolder, std::strerror(errno));
  FailWithSystemError();
}

}  // namespace

std::string Locate(std::string path) {
  if (!Device::IsPhone()) return path;
  // Only the dot goes, so "./a.db", "/a.db" and "a.db" all end up as "/a.db" under the data
  // folder.
  if (path.starts_with("./")) path.erase(0, 1);
  return Device::DataFolder() + (path.starts_with('/') ? "" : "/") + path;
}

void CreateIfMissing(const std::string& path) {
  // `O_EXCL` makes the test and the creation one step, so a file that is already there is never
  // opened or changed here.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (file >= 0) {
    close(file);
  } else if (errno != EEXIST) {
    FailToOpenForWriting(path);
  }
}

void RequireWritable(const std::string& path) {
  // Without `O_CREAT`, a missing file is a failure here and is not created.
  const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (file < 0) FailToOpenForWriting(path);
  close(file);
  RequireWritableFolder(path);
}

// Masking only takes permissions away: 0644 becomes 0600, but 0400 stays 0400.
void MakeOwnerOnly(const std::string& path) { chmod(path.c_str(), Status(path).st_mode & kOwnerOnly); }

int64_t Size(const std::string& path) { return Status(path).st_size; }

bool IsOnFullDisk(const std::string& path) {
  struct statvfs disk {};
  // `f_bavail` leaves out blocks reserved for privileged users. If the query itself fails, the
  // disk is not called full.
  return statvfs(path.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

bool IsStillAt(const std::string& path, int descriptor) {
  struct stat open {};
  struct stat named {};
  // A deleted file stays usable through its descriptor, so the link count is tested, and device
  // and inode show whether the name now leads to another file.
  return fstat(descriptor, &open) == 0 && open.st_nlink > 0 && stat(path.c_str(), &named) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

StorageError SystemError(int number) {
  // An exhausted quota counts as a full disk.
  const bool isFull = number == ENOSPC || number == EDQUOT;
  return StorageError(isFull ? StorageError::Cause::DiskFull : StorageError::Cause::Other, std::strerror(number));
}

void FailWithSystemError(int number) { throw SystemError(number); }

void FailToOpenForWriting(const std::string& path) {
  // Saved first, because the `stat` below may overwrite it.
  const int number = errno;
  if (!IsRefusal(number)) FailWithSystemError(number);
  // Where the file is missing, it was the folder that refused to take it.
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  throw StorageError(exists ? StorageError::Cause::Unwritable : StorageError::Cause::UnwritableFolder,
                     std::strerror(number));
}

void FailAsDamaged() { throw StorageError(StorageError::Cause::Damaged); }

void FailAsForeign() { throw StorageError(StorageError::Cause::Foreign); }

void FailAsInUse() { throw StorageError(StorageError::Cause::InUse); }

void FailAsGone() { throw StorageError(StorageError::Cause::Gone); }

}  // namespace vornic::SaveFile
