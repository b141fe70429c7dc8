#include "platform/core/files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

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

}  // namespace

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::optional<std::string> Read(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes;
  char block[16384];
  while (const auto size = std::fread(block, 1, sizeof block, file.get())) bytes.append(block, size);
  if (std::ferror(file.get())) return std::nullopt;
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
  if (written) return;
  const int error = errno;
  unlink(draft.c_str());
  throw std::system_error(error, std::generic_category(), "Cannot write " + path);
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
