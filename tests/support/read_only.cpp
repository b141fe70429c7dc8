/*
 * Runs a test body in a forked child after the folder's permissions are cut down, and restores
 * them in the parent once the child has ended. Just the exit status comes back, so a crash counts
 * as a failure too.
 */
#include "support/read_only.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vornic {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

/// The folder and its files, for `owner`, with these permissions.
void Hand(const std::string& folder, uid_t owner, fs::perms folderPermissions, fs::perms filePermissions) {
  const bool asRoot = geteuid() == 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (asRoot) lchown(entry.path().c_str(), owner, owner);
    if (entry.is_regular_file()) fs::permissions(entry.path(), filePermissions);
  }
  if (asRoot) lchown(folder.c_str(), owner, owner);
  fs::permissions(folder, folderPermissions);
}

}  // namespace

bool InReadOnlyFolder(const std::string& folder, const std::function<void()>& body, ReadOnly what) {
  using enum fs::perms;
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0) {
      // Changing the owner needs root, so this comes before root is given up; the new owner may
      // then still set the permissions below.
      Hand(folder, kNobody, owner_all, owner_read | owner_write);
      // The group goes first, because after `setuid` the process may no longer change it.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    }
    Hand(folder, kNobody, owner_read | owner_exec,
         what == ReadOnly::FolderAlone ? owner_read | owner_write : owner_read);
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  Hand(folder, 0, owner_all, owner_read | owner_write);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vornic
