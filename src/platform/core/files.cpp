#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"

namespace vornic::Files {
namespace {

namespace fs = std::filesystem;

/// The end of a draft's name, whose X's `mkstemp` replaces by letters or digits of its own choice. The word sets drafts
/// apart from a player's own copies such as "preferences.json.backup".
constexpr std::string_view kDraftMark = ".draft-";
constexpr std::string_view kDraftSuffix = ".draft-XXXXXX";

bool IsDraftOf(const std::string& name, const std::string& fileName) {
  if (name.size() != fileName.size() + kDraftSuffix.size() || !name.starts_with(fileName) ||
      name.compare(fileName.size(), kDraftMark.size(), kDraftMark) != 0) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<ptrdiff_t>(fileName.size() + kDraftMark.size()), name.end(),
                     [](unsigned char letter) { return std::isalnum(letter) != 0; });
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

struct Descriptor {
  int number = -1;
  explicit Descriptor(int opened) : number(opened) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (number >= 0) close(number);
  }
};

bool IsReadableRegularFile(const struct stat& status, size_t largest) {
  return S_ISREG(status.st_mode) && static_cast<uintmax_t>(status.st_size) <= largest;
}

/// Makes a new name in the folder last, as the bytes under it already are. A file system that cannot sync a folder
/// keeps its names as it writes them.
bool SyncFolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  const Descriptor descriptor{open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  return descriptor.number >= 0 && (fsync(descriptor.number) == 0 || errno == EINVAL);
}

/// Like rename, but fails with EEXIST rather than replace a file at the new name.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system that cannot promise it is asked first.
  if (access(to.c_str(), F_OK) == 0 || errno != ENOENT) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::optional<std::string> Read(const std::string& path, size_t largest) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !IsReadableRegularFile(status, largest)) return std::nullopt;
  // What lies at the path may have changed since: this open waits for no writer, and the file is judged again.
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.number < 0 || fstat(file.number, &status) != 0 || !IsReadableRegularFile(status, largest)) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(status.st_size), '\0');
  size_t size = 0;
  // The file may have grown meanwhile, though never past the bound.
  for (;;) {
    if (size == bytes.size()) {
      if (size == largest) break;
      bytes.resize(std::min(largest, std::max(size + 1, 2 * size)));
    }
    const ssize_t count = read(file.number, bytes.data() + size, bytes.size() - size);
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    size += static_cast<size_t>(count);
  }
  char beyond = 0;
  if (size == largest && read(file.number, &beyond, 1) != 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

void Write(const std::string& path, std::string_view bytes) {
  std::string draft = path + std::string(kDraftSuffix);
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + path);

  const File file(fdopen(descriptor, "wb"));
  if (!file) close(descriptor);
  const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                       std::fflush(file.get()) == 0 && fdatasync(descriptor) == 0 &&
                       std::rename(draft.c_str(), path.c_str()) == 0;
  if (!written) {
    const int error = errno;
    unlink(draft.c_str());
    throw std::system_error(error, std::generic_category(), "Cannot write " + path);
  }
  if (!SyncFolderOf(path)) throw std::system_error(errno, std::generic_category(), "Cannot keep the name of " + path);
}

std::string SetAside(const std::string& path) {
  for (int number = 1; number <= kKeptAside; ++number) {
    std::string aside = path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
    if (MoveWithoutReplacing(path, aside)) {
      Log::Warning("{} cannot be read and was set aside as {}", path, aside);
      return aside;
    }
    if (errno != EEXIST) {
      Log::Warning("{} cannot be read, nor set aside: {}", path, std::strerror(errno));
      return "";
    }
  }
  // The first copies are those made before the trouble began again and again.
  unlink(path.c_str());
  Log::Warning("{} cannot be read and was removed: {} copies set aside before are kept", path, kKeptAside);
  return "";
}

void Delete(const std::string& path) { fs::remove(path); }

void DeleteDrafts(const std::string& path) {
  const fs::path file(path);
  const std::string fileName = file.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
    // Only files go: a folder of that name is nobody's draft.
    if (IsDraftOf(entry->path().filename().string(), fileName)) unlink(entry->path().c_str());
  }
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  if (fs::create_directories(path, error)) fs::permissions(path, fs::perms::owner_all, error);
  if (error) throw std::system_error(error, "Cannot make the folder " + path);
}

}  // namespace vornic::Files
